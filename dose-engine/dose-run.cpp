#include "dose-engine/dose-run.h"

#include <cmath>
#include <string>

#include "dose-engine/route-files.h"
#include "dose-engine/segment-dose.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"

namespace dose {

using platform::StoreSingle;

float MonthIndexOf(double year, double month) {
  if (month == 0) month = 7;
  return StoreSingle(year * 12 - 23496 + month);
}

float MonthIndex(std::string_view dateText) {
  const std::size_t n = dateText.size();
  const std::string_view yearText = n >= 4 ? dateText.substr(n - 4) : dateText;
  // The month stands before the slash of MM/YYYY; a shorter text holds what
  // it holds of those two places.
  std::string_view monthText;
  if (n >= 7) {
    monthText = dateText.substr(n - 7, 2);
  } else if (n >= 6) {
    monthText = dateText.substr(0, 1);
  }
  return MonthIndexOf(platform::ValueOf(yearText), platform::ValueOf(monthText));
}

EpochChoice ChooseEpochs(float m) {
  using E = GeomagneticEpoch;
  if (m >= 265 && m <= 276) return {1, E::k1980, E::k1980};
  if (m >= 385 && m <= 396) return {1, E::k1990, E::k1990};
  if (m > 444) return {1, E::k1995, E::k1995};
  if (m >= 1 && m <= 96) return {1, E::k1965, E::k1965};
  if (m >= 85 && m <= 265) return {2, E::k1965, E::k1980};
  if (m >= 265 && m <= 385) return {2, E::k1980, E::k1990};
  if (m >= 385 && m <= 445) return {2, E::k1990, E::k1995};
  return {};
}

float EpochInterpolation(float m, float d1, float t1, float d2, float t2,
                         InterpolationRounding rounding) {
  using L = long double;
  if (rounding == InterpolationRounding::kOneFormula) {
    return StoreSingle(L(d2) - (L(t2) - m) * (L(d2) - d1) / (L(t2) - t1));
  }
  const float g = StoreSingle((L(t2) - m) * (L(d2) - d1) / (L(t2) - t1));
  return StoreSingle(L(d2) - g);
}

namespace {

[[noreturn]] void RefusePoint(std::size_t index, const std::string& what) {
  platform::Fail(platform::kIllegalFunctionCall,
                 "datadump, route point " + std::to_string(index + 1) + ": " + what);
}

void RunEpoch(DoseEngine& engine, GeomagneticEpoch epoch) {
  EpochTables tables = OpenEpochTables(epoch, engine.access);
  SegmentDoseLoop(engine, tables);
}

// Damaged tables (NaN or infinite values) give no dose: refused, so the
// answer file is never written with a total that is no number, which a
// caller would read as 0.
void CheckFinite(const DoseEngine& engine) {
  for (std::size_t k = 0; k < engine.points.size(); ++k) {
    const DosePoint& p = engine.points[k];
    if (!std::isfinite(p.rate) || !std::isfinite(p.segmentDose)) {
      RefusePoint(k, "the dose tables give no finite dose rate (" + platform::NumberText(p.rate) + ")");
    }
  }
  if (!std::isfinite(engine.totalDose)) {
    platform::Fail(platform::kOverflow, "datadump: the dose of the route is no finite number (" +
                                            platform::NumberText(engine.totalDose) + ")");
  }
}

// F5 is disarmed however the job ends: the message of a failure passes poll
// points on its way to the screen, and F5 there would write an abort answer
// for a run that failed.
struct F5Armed {
  F5Armed() {
    platform::RouteKeyEvent(platform::EventKey::kF5, AbortOnF5);
    platform::ArmKeyEvent(platform::EventKey::kF5);
  }
  ~F5Armed() { platform::DisarmKeyEvent(platform::EventKey::kF5); }
  F5Armed(const F5Armed&) = delete;
  F5Armed& operator=(const F5Armed&) = delete;
};

}  // namespace

void CheckRoute(const DoseEngine& engine) {
  const float h = engine.potential;
  if (!(h >= 0 && h <= 2000)) {
    platform::Fail(platform::kIllegalFunctionCall,
                   "datadump: heliocentric potential " + platform::NumberText(h) + " MV is outside 0 to 2000");
  }
  for (std::size_t k = 0; k < engine.points.size(); ++k) {
    const DosePoint& p = engine.points[k];
    if (!(p.latitude >= -90 && p.latitude <= 90)) {
      RefusePoint(k, "latitude " + platform::NumberText(p.latitude) + " is outside -90 to 90");
    }
    if (!(p.longitude >= 0 && p.longitude <= 360)) {
      RefusePoint(k, "longitude " + platform::NumberText(p.longitude) + " is outside 0 to 360 east");
    }
    if (PathAt(p.latitude) == DosePath::kCutoff ? !(p.depth >= 2) : !(p.depth > 5)) {
      RefusePoint(k, "depth " + platform::NumberText(p.depth) + " g/cm2 lies below the dose tables");
    }
  }
}

bool ComputeFlightDose(DoseEngine& engine) {
  engine.totalDose = 0;
  engine.previousRate = 0;
  for (DosePoint& p : engine.points) p.rate = p.segmentDose = 0;
  engine.monthIndex = MonthIndex(engine.dateText);
  const EpochChoice choice = ChooseEpochs(engine.monthIndex);
  if (choice.runs == 0) return false;
  CheckRoute(engine);
  RunEpoch(engine, choice.first);
  CheckFinite(engine);
  if (choice.runs == 1) return true;
  // The previous rate carries into the second run; the first point's 0
  // minutes make that harmless.
  const float d1 = engine.totalDose;
  const float t1 = static_cast<float>(InfoOf(choice.first).anchor);
  engine.totalDose = 0;
  RunEpoch(engine, choice.second);
  const float d2 = engine.totalDose;
  const float t2 = static_cast<float>(InfoOf(choice.second).anchor);
  CheckFinite(engine);
  engine.totalDose = EpochInterpolation(engine.monthIndex, d1, t1, d2, t2);
  CheckFinite(engine);
  return true;
}

namespace {

// `refused` is set when the epoch runs fail: a table file or a value of the
// route that the tables cannot serve.
int DoseJobBody(TableAccess access, bool& refused) {
  // An answer left by an earlier flight must never be read as this one's.
  platform::RemoveIfExists(kAnswerFile);
  DoseEngine engine;
  engine.access = access;
  const F5Armed f5;
  platform::Locate(1, 50);
  platform::Color(15, 4);
  platform::Print(" Press <F5> to abort program ");
  platform::Color(15, 0);
  ReadGrids(engine.grids);
  {
    platform::TextInput in = platform::TextInput::Open(kRouteFile);
    ReadRouteDump(in, engine);
  }
  bool computed = false;
  try {
    computed = ComputeFlightDose(engine);
  } catch (const platform::BasicError&) {
    refused = true;
    throw;
  }
  if (!computed) platform::Print("  WHAT HO !");
  WriteDoseAnswer(engine);
  return 0;
}

}  // namespace

int RunDoseJob(TableAccess access) {
  bool refused = false;
  try {
    return DoseJobBody(access, refused);
  } catch (const platform::BasicError& e) {
    // The standard message alone ("Illegal function call") does not say
    // which file or route point is at fault; the screen gets that first.
    // A missing or short datadump and a failed answer end with the standard
    // message alone, as users know them (standard error has the detail).
    if (refused && !e.detail().empty()) {
      if (platform::CursorColumn() != 1) platform::EndLine();
      platform::Print(e.detail());
      platform::EndLine();
    }
    throw;
  }
}

void AbortOnF5() {
  platform::DisarmKeyEvent(platform::EventKey::kF5);
  WriteAbortAnswer();
  platform::Cls();
  throw platform::ProgramEnd{0};
}

}  // namespace dose
