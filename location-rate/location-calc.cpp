#include "location-rate/location-calc.h"

#include <cmath>
#include <optional>

#include "dose-engine/dose-run.h"
#include "dose-engine/segment-dose.h"
#include "main-program/altitude-depth.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace locationrate {

using platform::StoreSingle;

namespace {

dose::Grids g_grids;

constexpr const char* kNoRate = "Error:  no dose rate, ";

// The epoch's three tables, read record by record as needed; a missing or
// short one is named in `why` instead.
std::optional<dose::EpochTables> OpenTables(dose::GeomagneticEpoch epoch, std::string& why) {
  try {
    return dose::OpenEpochTables(epoch, dose::TableAccess::kOnDemand);
  } catch (const platform::BasicError&) {
    const dose::EpochInfo& info = dose::InfoOf(epoch);
    struct Table {
      const char* name;
      std::uintmax_t bytes;
    };
    const Table tables[] = {
        {info.cutoffGrid, dose::kCutoffGridRecordLength * dose::kCutoffGridRecords},
        {info.cutoffDose, dose::kDoseRecordLength * dose::kCutoffDoseRecords},
        {info.geoDose, dose::kDoseRecordLength * dose::kGeoDoseRecords},
    };
    // Named as stored (EFF-D-41.L99, not as the engine spells it); a
    // missing one as a new file would be.
    for (const Table& t : tables) {
      if (!platform::FileExists(t.name)) {
        why = platform::ResolveName(t.name) + " not found";
        return std::nullopt;
      }
    }
    for (const Table& t : tables) {
      if (platform::FileLength(t.name) < t.bytes) {
        why = platform::ResolveName(t.name) + " is short";
        return std::nullopt;
      }
    }
    throw;
  }
}

// The dose tables hold no depth below 2 g/cm2 on the cutoff path and none
// of 5 g/cm2 or less on the mid-latitude one.
bool DepthInTables(float latitude, float depth) {
  return dose::PathAt(latitude) == dose::DosePath::kCutoff ? depth >= 2 : depth > 5;
}

}  // namespace

void LoadTables() {
  dose::ReadGrids(g_grids);
  mainprog::LoadTables(/*clearScreen=*/false);
}

const dose::Grids& LoadedGrids() { return g_grids; }

std::vector<std::string> ValidateLocation(const LocationRecord& r) {
  std::vector<std::string> failed;
  if (r.northSouth != "N" && r.northSouth != "S") failed.emplace_back(" latitude must be N or S");
  if (r.eastWest != "E" && r.eastWest != "W") failed.emplace_back(" longitude must be E or W");
  if (r.latitude < 0 || r.latitude > 90) failed.emplace_back(" latitude must be 0 to 90 degrees   ");
  if (r.longitude < 0 || r.longitude > 180) failed.emplace_back(" longitude must be 0 to 180 degrees");
  if (r.potentialLabel != "MV" || r.potential > 2000 || r.potential < 0) {
    failed.emplace_back("Error in file DATAIN:  Heliocentric potential must be 0 to 2000");
  }
  if (r.altitudeUnit != "G" && r.altitudeUnit != "F") {
    failed.emplace_back("Error in file DATAIN:  altitude label must be G or F");
  }
  if (r.altitudeUnit == "G" && (r.altitude < 73 || r.altitude > 1033)) {
    failed.emplace_back(" Error in file DATAIN:  must be 1033 to 73 G ");
  }
  if (r.altitudeUnit == "F" && (r.altitude < 0 || r.altitude > 60000)) {
    failed.emplace_back(" Error in file DATAIN:  must be 0 to 60000 F ");
  }
  return failed;
}

float CalcRate(const LocationRecord& r, PlaceValues& place, dose::EpochTables& tables) {
  if (r.northSouth == "S") place.latitude = StoreSingle(-1.0L * place.latitude);
  if (r.eastWest == "W" && place.longitude <= 180) place.longitude = StoreSingle(360.0L - place.longitude);
  // QuadDoseRate raises only its own copy of a depth above 1000 g/cm2: the
  // corrections take the place's depth.
  dose::BeltPlace shared{place.latitude, place.longitude, place.depth, place.potential};
  const float rate =
      dose::PointDoseRate(tables, g_grids, shared, dose::CutoffCorrectionDepth::kOwnDepth);
  place.longitude = shared.longitude;
  place.depth = shared.depth;
  place.potential = shared.potential;
  tables.Close();
  return rate;
}

PlaceResult ComputePlace(const LocationRecord& r) {
  PlaceResult result;
  result.lines = ValidateLocation(r);
  if (!result.lines.empty()) return result;

  PlaceValues place{r.latitude, r.longitude, 0, r.potential};
  if (r.altitudeUnit == "F") {
    const float feet = r.altitude <= 0 ? 1.0f : r.altitude;
    mainprog::SplineAltToDepth(mainprog::LoadedAltitudeDepthTable(), place.depth,
                               StoreSingle(static_cast<long double>(feet) / 1000));
  } else {
    place.depth = r.altitude;
  }

  const std::string_view date = r.date;
  const std::string_view year = date.size() >= 4 ? date.substr(date.size() - 4) : date;
  const float m = dose::MonthIndexOf(platform::ValueOf(year), platform::ValueOf(date));
  const dose::EpochChoice choice = dose::ChooseEpochs(m);
  if (choice.runs == 0) {
    result.noEpoch = true;
    return result;
  }
  const float northLatitude = r.northSouth == "S" ? -r.latitude : r.latitude;
  if (!DepthInTables(northLatitude, place.depth)) {
    result.lines.push_back(std::string(kNoRate) + "depth outside the tables");
    return result;
  }

  std::string why;
  auto run = [&](dose::GeomagneticEpoch epoch) -> std::optional<float> {
    std::optional<dose::EpochTables> tables = OpenTables(epoch, why);
    if (!tables) return std::nullopt;
    return CalcRate(r, place, *tables);
  };
  std::optional<float> rate = run(choice.first);
  if (rate && choice.runs == 2) {
    const float d1 = *rate;
    // The second run starts from the latitude as read.
    if (r.northSouth == "S") place.latitude = StoreSingle(-1.0L * place.latitude);
    const std::optional<float> d2 = run(choice.second);
    rate = d2 ? std::optional<float>(dose::EpochInterpolation(
                    m, d1, static_cast<float>(dose::InfoOf(choice.first).anchor), *d2,
                    static_cast<float>(dose::InfoOf(choice.second).anchor),
                    dose::InterpolationRounding::kOneFormula))
              : std::nullopt;
  }
  if (!rate) {
    result.lines.push_back(kNoRate + why);
    return result;
  }
  // A damaged table gives a rate that is no number: never printed as one.
  if (!std::isfinite(*rate)) {
    result.lines.push_back(std::string(kNoRate) + "the dose tables give no finite dose rate");
    return result;
  }
  result.lines.push_back(FormatRateLine(r, place.latitude, place.longitude, *rate));
  return result;
}

void CalculateDatain() {
  platform::TextInput in = platform::TextInput::Open(kDatain);
  // The first record is read before the end is tested.
  do {
    const PlaceResult result = ComputePlace(ReadLocationRecord(in));
    for (const std::string& line : result.lines) WriteDataoutLine(line);
    if (result.noEpoch) {
      platform::Print(kNoEpochLine);
      platform::EndLine();
    }
  } while (!in.AtEndOfItems());
}

}  // namespace locationrate
