// The second half of a flight record (N, climb, the altitude lines, descent,
// separator) as both dose runs read it, and the route the route builder
// makes of every profile they accept: what reaches datadump must be a route
// the dose engine takes.
#include <cmath>
#include <string>

#include "demo-data/standard-atmosphere.h"
#include "dose-engine/dose-run.h"
#include "dose-engine/route-files.h"
#include "fuzz/fuzz-support.h"
#include "main-program/altitude-depth.h"
#include "main-program/altitude-profile.h"
#include "main-program/distance.h"
#include "main-program/route-builder.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "tools/inverse-exchange.h"

namespace {

struct Airport {
  float latitude;   // north positive
  float longitude;  // west positive
  float elevation;  // thousands of feet
};

struct Pair {
  Airport origin, destination;
};

// Long and short flights, across the date line, over a pole, and one
// shorter than its climb and descent.
constexpr Pair kPairs[] = {
    {{40.6398f, 73.7789f, 0.013f}, {51.4706f, 0.4619f, 0.083f}},
    {{33.9425f, 118.408f, 0.125f}, {35.7647f, -140.386f, 0.141f}},
    {{-33.9461f, -151.177f, 0.021f}, {33.9425f, 118.408f, 0.125f}},
    {{37.6189f, 122.375f, 0.013f}, {33.9425f, 118.408f, 0.125f}},
    {{78.2461f, -15.4656f, 0.088f}, {-77.8463f, -166.668f, 0.0f}},
    {{50.0379f, -8.5622f, 0.364f}, {50.2f, -8.7f, -0.02f}},
};

// Written and read once, on the first call. The file goes to the current directory, so Prepare
// must have run before.
const mainprog::AltitudeDepthTable& Table() {
  static const mainprog::AltitudeDepthTable table = [] {
    fuzzsupport::WriteFile("FT-GM.DAT", demo::AltitudeDepthTableText());
    return mainprog::ReadAltitudeDepthTable("FT-GM.DAT");
  }();
  return table;
}

// The product is formed in long double and rounded to a single only at the end.
float DistanceOf(const Pair& pair) {
  tools::InverseRequest request;
  request.first = {pair.origin.latitude, pair.origin.longitude};
  request.second = {pair.destination.latitude, pair.destination.longitude};
  return platform::StoreSingle(tools::SolveInverse(request).metres *
                               static_cast<long double>(mainprog::kNauticalMilesPerMetre));
}

constexpr std::string_view kOldDump = "an earlier flight's route\r\n";

// k picks the pair modulo the length of kPairs, so with six pairs k = 7 takes pair 1, and
// successive profiles of one input meet different flights.
void BuildAndCheck(const mainprog::AltitudeProfile& profile, std::size_t k) {
  const Pair& pair = kPairs[k % std::size(kPairs)];
  mainprog::AirportLookupResult origin, destination;
  origin.latitude = pair.origin.latitude;
  origin.longitude = pair.origin.longitude;
  origin.elevation = pair.origin.elevation;
  destination.latitude = pair.destination.latitude;
  destination.longitude = pair.destination.longitude;
  destination.elevation = pair.destination.elevation;
  // The last two values are fixed, so only the pair and the profile vary between calls.
  mainprog::RouteFlight flight{origin, destination, DistanceOf(pair), profile, 500.0f, "07/1999"};
  mainprog::PointTable wayPoints;

  // Put back before each build; otherwise a route left by the previous profile would make the
  // comparison below meaningless.
  fuzzsupport::WriteFile("datadump", kOldDump);
  const mainprog::BuildRouteResult built = mainprog::BuildRoute(flight, wayPoints, Table());
  // Code 6 is an allowed refusal, provided the old text is still there byte for byte.
  if (built.errorCode == 6) {
    if (platform::ReadWholeFile("datadump") != kOldDump) {
      fuzzsupport::Broken("a refused route changed datadump");
    }
    return;
  }
  if (built.errorCode != 0) fuzzsupport::Broken("BuildRoute gave an unknown error code");

  // The route is read back with the dose engine's own reader, so the file itself is tested and not
  // just the values in memory.
  platform::TextInput dump = platform::TextInput::Open("datadump");
  dose::DoseEngine engine;
  dose::ReadRouteDump(dump, engine);
  if (engine.points.size() != built.routePoints) {
    fuzzsupport::Broken("datadump holds another number of points than BuildRoute wrote");
  }
  try {
    // A BasicError here is a finding, because BuildRoute has already returned 0 for this route.
    dose::CheckRoute(engine);
  } catch (const platform::BasicError& e) {
    fuzzsupport::Broken("the dose engine refuses a route BuildRoute accepted: " + e.detail());
  }
  for (const dose::DosePoint& p : engine.points) {
    // The negated test also catches a NaN, for which "minutes < 0" would be false.
    if (!(p.minutes >= 0)) fuzzsupport::Broken("a route point with negative minutes");
  }
}

// The loop allows one read more than there are bytes: a text of 5 bytes gets at most 6 reads, and
// an empty one still gets the read that must report the end.
void ReadAll(std::string_view text, const mainprog::AltitudeProfileRules& rules) {
  platform::TextInput in = platform::TextInput::FromBytes(std::string(text));
  // Every profile read consumes its N and climb items at least.
  for (std::size_t k = 0; k <= text.size(); ++k) {
    mainprog::AltitudeProfile profile;
    mainprog::AltitudeProfileRead read;
    try {
      read = mainprog::ReadAltitudeProfile(in, profile, rules);
    } catch (const platform::BasicError& e) {
      // Only the batch passes errors on, and only number overflows occur.
      if (rules.continueAfterError || e.number() != platform::kOverflow) throw;
      // An overflow ends this text; the records after it are not tried under these rules.
      return;
    }
    if (read.errorCode != 0 && read.errorCode != 6 && read.errorCode != 7) {
      fuzzsupport::Broken("ReadAltitudeProfile gave an unknown error code");
    }
    // Code 6 also occurs without endOfFile. Then, as after code 7, no route is built and the loop
    // goes on to the next record.
    if (read.endOfFile) {
      if (read.errorCode != 6) fuzzsupport::Broken("the end of the file without code 6");
      if (!in.AtEnd()) fuzzsupport::Broken("the end of the file reported before it");
      return;
    }
    if (read.errorCode == 0) {
      // The last comparison rejects a fractional N: an n of 2.5 with a Count of 2 would be
      // reported.
      if (profile.Count() < 1 || profile.Count() > mainprog::kMaxEnRouteAltitudes ||
          static_cast<float>(profile.Count()) != profile.n) {
        fuzzsupport::Broken("a profile accepted with an N the tables cannot hold");
      }
      BuildAndCheck(profile, k);
    }
  }
  fuzzsupport::Broken("the profile reader did not come to the end of the file");
}

}  // namespace

// The same bytes are read once under each set of rules, each time from a new TextInput, so the
// first pass leaves no read position behind for the second.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Prepare();
  (void)Table();
  const std::string_view text = fuzzsupport::AsText(data, size);
  ReadAll(text, mainprog::kKovamainProfileRules);
  ReadAll(text, mainprog::kTripdoseProfileRules);
  return 0;
}
