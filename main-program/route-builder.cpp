#include "main-program/route-builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dose-engine/route-files.h"
#include "platform/console.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"

namespace mainprog {
namespace {

using LD = long double;
using platform::StoreSingle;

constexpr float kClimbFactor = 2.1f;  // nautical miles per thousand feet
constexpr float kDescentFactor = 2.7f;
constexpr float kFallbackClimbFactor = 2.0f;
constexpr float kFallbackLegLength = 1.0f;  // nautical miles
constexpr int kSteps = 10;                  // climb and descent: 11 rows each
constexpr float kSubLegLength = 200.0f;     // nautical miles
constexpr float kElevationFloor = 0.0001f;  // thousands of feet
constexpr char kHeart = '\x03';

// One line of datadump after the headings (longitude east, 0 to 360).
using RouteRow = dose::RouteDumpPoint;

// West-positive longitude to the dose engine's east longitude, 0 to 360.
float EastLongitude(float west) {
  if (west > 0) return StoreSingle(360 - LD(west));
  if (west < 0) return StoreSingle(-LD(west));
  return 0;
}

// One block of rows: points from `from` to `to` with `legs` legs of
// `legLength`, the other columns given per row.
void AddBlock(std::vector<RouteRow>& rows, const PointRow& from, const PointRow& to, int legs,
              float legLength, float total, const std::vector<float>& depths, float rowZeroDistance,
              float distance, float minutes) {
  const std::vector<float> lengths(static_cast<std::size_t>(legs), legLength);
  PointTable block;
  GreatCirclePoints(from.latitude, from.longitude, to.latitude, to.longitude,
                    static_cast<float>(legs), lengths, total, block);
  for (int s = 0; s <= legs; ++s) {
    RouteRow row;
    row.latitude = block[s].latitude;
    row.longitude = EastLongitude(block[s].longitude);
    row.depth = depths[static_cast<std::size_t>(s)];
    row.distance = s == 0 ? rowZeroDistance : distance;
    row.minutes = s == 0 ? 0.0f : minutes;
    rows.push_back(row);
  }
}

BuildRouteResult Refused(std::string reason, float flooredOrigin) {
  BuildRouteResult result;
  result.errorCode = 6;
  result.reason = std::move(reason);
  result.flooredOriginElevation = flooredOrigin;
  return result;
}

bool AllFinite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

void ShowHearts(int foreground) {
  platform::Color(foreground, 0);
  for (int s = 0; s <= kSteps; ++s) platform::Print(std::string(1, kHeart));
  platform::EndLine();
}

}  // namespace

BuildRouteResult BuildRoute(RouteFlight& flight, PointTable& wayPoints,
                            const AltitudeDepthTable& table) {
  const AltitudeProfile& profile = flight.profile;
  AirportLookupResult& destination = flight.destination;
  const AirportLookupResult& origin = flight.origin;

  // Elevations: the destination's and a floored copy of the origin's.
  if (destination.elevation <= 0) destination.elevation = kElevationFloor;
  const float flooredOrigin = origin.elevation <= 0 ? kElevationFloor : origin.elevation;

  // The altitude and minute tables hold entries 1 to 20.
  const long long wholeN = platform::RoundEven(profile.n);
  if (!(static_cast<LD>(wholeN) == profile.n) || wholeN < 1 || wholeN > kMaxEnRouteAltitudes) {
    return Refused("the number of en-route altitudes is not a whole number from 1 to 20",
                   flooredOrigin);
  }
  const int N = static_cast<int>(wholeN);
  if (!AllFinite({flight.distance, flight.potential, origin.latitude, origin.longitude,
                  origin.elevation, destination.latitude, destination.longitude,
                  destination.elevation, profile.climbMinutes, profile.descentMinutes,
                  profile.sumMin})) {
    return Refused("a value of the flight is not a number", flooredOrigin);
  }
  for (int i = 1; i <= N; ++i) {
    if (!AllFinite({profile.alt[i], profile.minutes[i]})) {
      return Refused("an en-route altitude or its minutes are not a number", flooredOrigin);
    }
    if (profile.minutes[i] < 0) return Refused("negative en-route minutes", flooredOrigin);
  }
  if (profile.climbMinutes < 0 || profile.descentMinutes < 0) {
    return Refused("negative climb or descent minutes", flooredOrigin);
  }
  // The leg lengths divide by SUMMIN.
  if (!(profile.sumMin > 0)) return Refused("all en-route minutes are 0", flooredOrigin);
  // A leg of no minutes has no length, and a route point at a way point
  // counted twice is no flight anyone flew.
  for (int i = 1; i <= N; ++i) {
    if (profile.minutes[i] == 0) return Refused("an en-route leg of 0 minutes", flooredOrigin);
  }

  // Climb and descent distances, shortened for a flight too short for them.
  const float alt1 = profile.alt[1];
  const float altN = profile.alt[N];
  float descent = StoreSingle((LD(altN) - destination.elevation) * kDescentFactor);
  float climb = StoreSingle((LD(alt1) - origin.elevation) * kClimbFactor);
  if (LD(climb) + descent > flight.distance) climb = StoreSingle(LD(alt1) * kFallbackClimbFactor);
  if (LD(climb) + descent > flight.distance) {
    climb = kFallbackLegLength;
    descent = kFallbackLegLength;
  }
  const float cruise = StoreSingle(LD(flight.distance) - (LD(climb) + descent));
  // A climb below the origin, a descent below the destination or a flight
  // shorter than both would send the route backwards.
  if (climb < 0) return Refused("the first altitude lies below the origin airport", flooredOrigin);
  if (descent < 0) {
    return Refused("the last altitude lies below the destination airport", flooredOrigin);
  }
  if (cruise < 0) return Refused("the flight is shorter than its climb and descent", flooredOrigin);

  // Leg lengths D(1..N+2) and the way points at their ends.
  std::vector<float> D(static_cast<std::size_t>(N) + 2);
  D[0] = climb;
  for (int i = 1; i <= N; ++i) {
    D[static_cast<std::size_t>(i)] = StoreSingle(LD(profile.minutes[i]) * cruise / profile.sumMin);
  }
  D[static_cast<std::size_t>(N) + 1] = descent;
  GreatCirclePoints(origin.latitude, origin.longitude, destination.latitude, destination.longitude,
                    static_cast<float>(N + 2), D, flight.distance, wayPoints);

  std::vector<RouteRow> rows;
  std::vector<float> depths(kSteps + 1);

  // Climb block.
  const float climbStep = StoreSingle((LD(alt1) - flooredOrigin) / kSteps);
  for (int s = 0; s <= kSteps; ++s) {
    const float altitude = StoreSingle(LD(flooredOrigin) + s * LD(climbStep));
    SplineAltToDepth(table, depths[static_cast<std::size_t>(s)], altitude);
  }
  const float climbRowDistance = StoreSingle(LD(climb) / kSteps);
  const PointRow originPoint{origin.latitude, origin.longitude};
  AddBlock(rows, originPoint, wayPoints[1], kSteps, climbRowDistance, climb, depths,
           climbRowDistance, climbRowDistance, StoreSingle(LD(profile.climbMinutes) / kSteps));

  // En-route legs, a sub-leg for every 200 nautical miles begun.
  for (int i = 1; i <= N; ++i) {
    const float legLength = D[static_cast<std::size_t>(i)];
    float legDepth = 0;
    SplineAltToDepth(table, legDepth, profile.alt[i]);
    const int subLegs =
        std::max(1, static_cast<int>(std::floor(LD(legLength) / kSubLegLength)) + 1);
    const float subLegLength = StoreSingle(LD(legLength) / subLegs);
    const std::vector<float> legDepths(static_cast<std::size_t>(subLegs) + 1, legDepth);
    // The first row of a block repeats the point before it; its distance
    // is the one the climb left, which the dose engine does not read.
    AddBlock(rows, wayPoints[static_cast<std::size_t>(i)],
             wayPoints[static_cast<std::size_t>(i) + 1], subLegs, subLegLength, legLength,
             legDepths, climbRowDistance, subLegLength,
             StoreSingle(LD(profile.minutes[i]) / subLegs));
  }

  // Descent block.
  const float descentStep = StoreSingle((LD(altN) - destination.elevation) / kSteps);
  for (int s = 0; s <= kSteps; ++s) {
    const float altitude = StoreSingle(LD(altN) - s * LD(descentStep));
    SplineAltToDepth(table, depths[static_cast<std::size_t>(s)], altitude);
  }
  const float descentRowDistance = StoreSingle(LD(descent) / kSteps);
  const PointRow destinationPoint{destination.latitude, destination.longitude};
  AddBlock(rows, wayPoints[static_cast<std::size_t>(N) + 1], destinationPoint, kSteps,
           descentRowDistance, descent, depths, descentRowDistance, descentRowDistance,
           StoreSingle(LD(profile.descentMinutes) / kSteps));

  // Nothing the dose engine cannot use reaches datadump.
  const auto [lowest, highest] = std::minmax_element(table.gm.begin(), table.gm.end());
  for (const RouteRow& row : rows) {
    if (!AllFinite({row.latitude, row.longitude, row.depth, row.distance, row.minutes})) {
      return Refused("a route point is not a number", flooredOrigin);
    }
    if (row.depth < *lowest || row.depth > *highest) {
      return Refused("an altitude lies outside the altitude-to-depth table", flooredOrigin);
    }
  }

  // Screen: the F5 banner, then a heart per climb row and per descent row.
  platform::ViewPrintAll();
  platform::ArmKeyEvent(platform::EventKey::kF5);
  platform::Color(15, 4);
  platform::Locate(1, 50);
  platform::Print(" Press <F5> to abort program ");
  platform::Color(15, 0);
  platform::Locate(2, 1);
  ShowHearts(14);
  ShowHearts(11);
  platform::Color(15, 0);

  dose::WriteRouteDump(dose::kRouteFile, flight.potential, flight.flightDate, rows);

  BuildRouteResult result;
  result.routePoints = rows.size();
  result.flooredOriginElevation = flooredOrigin;
  return result;
}

}  // namespace mainprog
