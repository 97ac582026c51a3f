// The route builder: one flight's climb, en-route legs and descent as route
// points along the great circle, each with its atmospheric depth, written
// to the route file datadump that the dose engine reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "main-program/airport-lookup.h"
#include "main-program/altitude-depth.h"
#include "main-program/altitude-profile.h"
#include "main-program/great-circle.h"

namespace mainprog {

// What the flight-dose run holds for the flight being built.
struct RouteFlight {
  const AirportLookupResult& origin;  // position and elevation as looked up
  AirportLookupResult& destination;   // an elevation of 0 or below is raised to 0.0001
  float distance;                     // nautical miles, from RouteDistance
  const AltitudeProfile& profile;     // from ReadAltitudeProfile
  float potential;                    // CurrentPotential, MV
  std::string_view flightDate;        // FlightDate, MM/YYYY
};

struct BuildRouteResult {
  // FlightErrorCode: 0 when datadump was written; 6 when the flight cannot
  // be built into a sound route (a climb or descent that would run
  // backwards, all en-route minutes 0, a depth outside the table, a value
  // that is not a number); datadump is then left as it was.
  std::int16_t errorCode = 0;
  std::string reason;           // why the flight was refused
  std::size_t routePoints = 0;  // rows written after the two heading lines
  float flooredOriginElevation = 0;
};

// Shows the F5 banner and the progress hearts, arms F5 (routed by the
// caller to its abort handler), fills `wayPoints` (rows 0 to N + 3: the
// origin, the ends of the climb and of each en-route leg, the destination)
// and writes datadump. `table` is the altitude-to-depth table (the one
// LoadTables loaded, by default). A failure to write datadump ends the
// program with its standard message; the old file is then left whole.
BuildRouteResult BuildRoute(RouteFlight& flight, PointTable& wayPoints,
                            const AltitudeDepthTable& table = LoadedAltitudeDepthTable());

}  // namespace mainprog
