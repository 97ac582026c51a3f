// The route builder: datadump line by line for whole flights, the climb and
// descent fall-backs, sub-leg counts, east longitudes, the screen, and the
// flights it refuses rather than write an unsound route.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "main-program/route-builder.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"
#include "route-reference.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace mainprog {
namespace {

using Knots = std::vector<std::pair<double, double>>;

// Builds whole flights through BuildRoute, reads datadump back and compares it with a route worked
// out in double precision. A climb takes 2.1 nautical miles per thousand feet and a descent 2.7,
// each written as 11 rows; the rest is shared among the en-route levels by their minutes. The
// fixture holds the depth table, the way points that BuildRoute fills and a temporary directory
// for datadump. Flights that cannot be built must return code 6 and leave an earlier datadump as
// it was.
const Knots kKnots = {{0, 1033},   {10, 696.8}, {20, 465.6}, {30, 301.6}, {40, 190.0},
                      {50, 118.0}, {60, 73.0},  {70, 45.0},  {80, 28.0},  {90, 17.5}};

// Gives the builder the knots as floats, while the reference spline uses the same knots in double
// precision.
AltitudeDepthTable Table() {
  AltitudeDepthTable table;
  for (const auto& [altitude, depth] : kKnots) {
    table.ft.push_back(static_cast<float>(altitude));
    table.gm.push_back(static_cast<float>(depth));
  }
  return table;
}

// Latitude is in degrees north, longitude in degrees west, so places east of Greenwich are
// negative, and elevation is in thousands of feet: 0.083 is 83 feet.
AirportLookupResult Airport(float latitude, float longitude, float elevation) {
  AirportLookupResult airport;
  airport.latitude = latitude;
  airport.longitude = longitude;
  airport.elevation = elevation;
  return airport;
}

struct Level {
  float feet;
  float minutes;
};

// Levels are stored from index 1 and converted from feet to thousands of feet, so 35000 becomes
// 35. The count n comes from the list given, not from the number of levels stored.
AltitudeProfile Profile(float climb, const std::vector<Level>& levels, float descent) {
  AltitudeProfile profile;
  profile.n = static_cast<float>(levels.size());
  profile.climbMinutes = climb;
  profile.descentMinutes = descent;
  float sum = 0;
  // The bound is one less than the array size because level i is stored at i + 1.
  for (std::size_t i = 0; i < levels.size() && i < profile.alt.size() - 1; ++i) {
    profile.alt[i + 1] = levels[i].feet / 1000;
    profile.minutes[i + 1] = levels[i].minutes;
    sum += levels[i].minutes;
  }
  profile.sumMin = sum;
  return profile;
}

// The lines of a text file written with CR LF.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      // Text after the last CR LF is reported as a failure, but the lines found so far are still
      // returned.
      ADD_FAILURE() << "line without CR LF: " << bytes.substr(start);
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Text that is already as wide as the column is returned unchanged, never cut.
std::string Padded(std::string text, std::size_t width = 14) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

struct Row {
  double latitude, longitude, depth, distance, minutes;
};

// A route row: five numbers in the print format, at columns 1, 15, 29, 43
// and 57. Checks the layout and gives the values.
Row ParseRow(const std::string& line) {
  double v[5];
  for (int i = 0; i < 5; ++i) {
    const std::size_t from = static_cast<std::size_t>(14 * i);
    // The last field is not padded, so it takes whatever is left of the line.
    std::string field = i < 4 ? line.substr(from, 14) : line.substr(from);
    // The search starts at 1 because a positive number is printed with a leading blank, which
    // would otherwise end the field at once.
    const std::size_t end = field.find(' ', 1);
    const std::string number = field.substr(0, end);
    v[i] = std::stod(number);
    // Printing the value again and comparing the whole field checks the number format and the
    // padding together.
    const std::string printed = platform::PrintNumber(static_cast<float>(v[i]));
    EXPECT_EQ(field, i < 4 ? Padded(printed) : printed)
        << "field " << i + 1 << " of [" << line << "]";
  }
  return {v[0], v[1], v[2], v[3], v[4]};
}

// 73.7789 west becomes 286.2211 and -35.4 becomes 35.4. Zero stays zero and does not turn into
// 360.
double EastOf(double west) { return west > 0 ? 360 - west : -west; }

class RouteBuilder : public ::testing::Test {
 protected:
  // The screen and its colours outlive a single test, so each one starts from a known state.
  void SetUp() override {
    platform::ViewPrintAll();
    platform::Color(7, 0);
    platform::Cls();
  }

  // The destination is taken by non-const reference because the builder may raise its elevation,
  // and tests look at the result. The default potential and date are the ones expected in the
  // header line.
  BuildRouteResult Build(const AirportLookupResult& origin, AirportLookupResult& destination,
                         float distance, const AltitudeProfile& profile, float potential = 764,
                         std::string_view date = "07/1995") {
    RouteFlight flight{origin, destination, distance, profile, potential, date};
    return BuildRoute(flight, wayPoints_, table_);
  }

  std::vector<std::string> DumpLines() { return Lines(platform::ReadWholeFile("datadump")); }

  testsupport::ScriptedKeys keys_;
  testsupport::TempWorkDir dir_;
  AltitudeDepthTable table_ = Table();
  PointTable wayPoints_;
};

// The rows a flight must give, from the flight's own numbers.
struct Expected {
  routeref::LatLon at;
  double altitude;  // thousands of feet
  double distance;
  double minutes;
};

TEST_F(RouteBuilder, TwoAirportFlightIsWrittenLineByLine) {
  const AirportLookupResult origin = Airport(51.4706f, 0.461941f, 0.083f);
  AirportLookupResult destination = Airport(40.6398f, 73.7789f, 0.013f);
  const routeref::LatLon from{origin.latitude, origin.longitude};
  const routeref::LatLon to{destination.latitude, destination.longitude};
  // One nautical mile is one minute of arc, hence the factor 60.
  const double distance = routeref::ArcDegrees(from, to) * 60;
  const AltitudeProfile profile = Profile(20, {{35000, 200}, {39000, 150}}, 25);

  const BuildRouteResult result = Build(origin, destination, static_cast<float>(distance), profile);
  ASSERT_EQ(result.errorCode, 0) << result.reason;

  // The flight as the route builder defines it, in double precision.
  const double climb = (35 - 0.083) * 2.1;
  // The climb comes to 34.917 * 2.1 = 73.33 nautical miles and the descent to 38.987 * 2.7 =
  // 105.26.
  const double descent = (39 - 0.013) * 2.7;
  const double cruise = distance - climb - descent;
  // The cruise distance is divided by minutes, 200 and 150 out of 350, which amounts to one speed
  // for both levels.
  const double legs[2] = {200 * cruise / 350, 150 * cruise / 350};
  std::vector<Expected> expected;
  auto at = [&](double along) { return routeref::Slerp(from, to, along / distance); };
  // Eleven rows bound ten equal steps. The first has 0 minutes but the same distance as the
  // others, and 2.0 is a tenth of the 20 climb minutes.
  for (int s = 0; s <= 10; ++s) {
    expected.push_back(
        {at(s * climb / 10), 0.083 + s * (35 - 0.083) / 10, climb / 10, s == 0 ? 0 : 2.0});
  }
  double along = climb;
  const double levels[2] = {35, 39};
  const double minutes[2] = {200, 150};
  for (int i = 0; i < 2; ++i) {
    // A leg of 450 miles gives 2 + 1 = 3 sub-legs of 150, written as four rows.
    const int n = static_cast<int>(legs[i] / 200) + 1;
    for (int j = 0; j <= n; ++j) {
      // The first row of a level repeats the point where the block before it ended. Its distance
      // column holds a tenth of the climb, not a sub-leg length, and its minutes are 0.
      expected.push_back({at(along + j * legs[i] / n), levels[i], j == 0 ? climb / 10 : legs[i] / n,
                          j == 0 ? 0 : minutes[i] / n});
    }
    along += legs[i];
  }
  for (int s = 0; s <= 10; ++s) {
    expected.push_back({at(distance - descent + s * descent / 10), 39 - s * (39 - 0.013) / 10,
                        descent / 10, s == 0 ? 0 : 2.5});
  }

  const std::vector<std::string> lines = DumpLines();
  // The two extra lines are the headers. A mismatch has to stop the test here because the loop
  // below indexes both lists together.
  ASSERT_EQ(lines.size(), expected.size() + 2);
  EXPECT_EQ(result.routePoints, expected.size());
  EXPECT_EQ(lines[0], " 764  MV      Date of flight: 07/1995");
  EXPECT_EQ(lines[1],
            Padded("LAT") + Padded("LONG") + Padded("GCM2") + Padded("NAUT. MILES") + "MINUTES");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Row row = ParseRow(lines[i + 2]);
    const Expected& e = expected[i];
    const std::string where = "route point " + std::to_string(i) + ": " + lines[i + 2];
    EXPECT_NEAR(row.latitude, e.at.latitude, 1e-4) << where;
    // The difference is taken around the circle, so values just either side of 0 and 360 count as
    // close.
    EXPECT_NEAR(routeref::LongitudeDifference(row.longitude, EastOf(e.at.longitude)), 0, 1e-4)
        << where;
    EXPECT_GE(row.longitude, 0) << where;
    EXPECT_LT(row.longitude, 360) << where;
    const double depth = routeref::NaturalSpline(kKnots, e.altitude);
    EXPECT_NEAR(row.depth, depth, 2e-6 * depth + 1e-4) << where;
    EXPECT_NEAR(row.distance, e.distance, 1e-6 * e.distance) << where;
    // Where 0 minutes are expected the tolerance is 0 as well, so the value must be exactly 0.
    EXPECT_NEAR(row.minutes, e.minutes, 1e-6 * e.minutes) << where;
  }
  // The first row of every block is written with the whole number 0.
  EXPECT_EQ(lines[2].substr(56), " 0 ");
}

TEST_F(RouteBuilder, WayPointsEndTheClimbEachLegAndStartTheDescent) {
  const AirportLookupResult origin = Airport(10, 20, 0);
  AirportLookupResult destination = Airport(40, 20, 0);
  const AltitudeProfile profile = Profile(10, {{30000, 60}, {35000, 120}}, 10);
  ASSERT_EQ(Build(origin, destination, 1800, profile).errorCode, 0);
  // Two levels give six way points: the origin, the end of the climb, the end of each leg, and the
  // destination twice.
  ASSERT_EQ(wayPoints_.size(), 6u);
  // Along a meridian one nautical mile is a minute of latitude.
  const double climb = 30 * 2.1;
  // The descent ends at the elevation floor of 0.0001, while the climb above is reckoned from the
  // real elevation 0.
  const double descent = (35 - 0.0001) * 2.7;
  const double cruise = 1800 - climb - descent;
  // The first level has 60 of the 180 minutes, so its leg is a third of the cruise, about 547.5
  // miles, and ends about 610.5 miles from the origin.
  const double ends[] = {0, climb, climb + cruise / 3, 1800 - descent, 1800, 1800};
  for (std::size_t row = 0; row < 6; ++row) {
    EXPECT_NEAR(wayPoints_[row].latitude, 10 + ends[row] / 60, 1e-4) << "way point " << row;
    EXPECT_EQ(wayPoints_[row].longitude, 20.f) << "way point " << row;
  }
}

struct LegCase {
  float distance;  // climb 2.1 + descent 2.7 taken off leaves the leg
  std::size_t rows;
};

TEST_F(RouteBuilder, EnRouteLegsGetASubLegForEvery200NauticalMilesBegun) {
  // Climb and descent of one thousand feet: exactly 2.1 and 2.7 miles.
  const AirportLookupResult origin = Airport(10, 20, 0.5f);
  // Less the 4.8 miles of climb and descent, the legs are 199, 200, 350 and 1000 miles. They give
  // 1, 2, 2 and 6 sub-legs, and one row more than that each. Exactly 200 miles already begins a
  // second sub-leg.
  const LegCase cases[] = {
      {203.8f, 11 + 2 + 11}, {204.8f, 11 + 3 + 11}, {354.8f, 11 + 3 + 11}, {1004.8f, 11 + 7 + 11}};
  for (const LegCase& c : cases) {
    // The distance passed in does not match these coordinates, so the test checks row counts and
    // no positions.
    AirportLookupResult destination = Airport(10, 30, 0.5f);
    const AltitudeProfile profile = Profile(5, {{1500, 60}}, 5);
    const BuildRouteResult result = Build(origin, destination, c.distance, profile);
    ASSERT_EQ(result.errorCode, 0) << result.reason;
    EXPECT_EQ(result.routePoints, c.rows) << "distance " << c.distance;
    EXPECT_EQ(DumpLines().size(), c.rows + 2) << "distance " << c.distance;
  }
}

TEST_F(RouteBuilder, RoutesLongerThanNinetyOnePointsAreWrittenWhole) {
  const AirportLookupResult origin = Airport(40.6398f, 73.7789f, 0.013f);
  AirportLookupResult destination = Airport(-33.9461f, -151.177f, 0.021f);
  // Twenty levels is the most a profile may have. Each leg here is about 423 miles, so it takes 3
  // sub-legs and 4 rows; with 22 rows for climb and descent that makes 102 points.
  std::vector<Level> levels(20, Level{37000, 40});
  const AltitudeProfile profile = Profile(25, levels, 30);
  const BuildRouteResult result = Build(origin, destination, 8640, profile);
  ASSERT_EQ(result.errorCode, 0) << result.reason;
  EXPECT_GT(result.routePoints, 91u);
  EXPECT_EQ(DumpLines().size(), result.routePoints + 2);
  // The twenty levels add to the same four points as in the two-level flight: origin, end of climb
  // and the destination twice.
  EXPECT_EQ(wayPoints_.size(), 24u);
}

TEST_F(RouteBuilder, LongitudesAreWrittenEastFrom0To360) {
  // From the Greenwich meridian to 75 degrees west along the equator.
  const AirportLookupResult origin = Airport(0, 0, 0);
  AirportLookupResult destination = Airport(0, 75, 0);
  ASSERT_EQ(Build(origin, destination, 4500, Profile(20, {{33000, 500}}, 20)).errorCode, 0);
  const std::vector<std::string> lines = DumpLines();
  // The origin on the meridian has to be written as 0, not as 360.
  EXPECT_EQ(lines[2].substr(14, 14), Padded(" 0 "));
  EXPECT_EQ(lines.back().substr(14, 14), Padded(" 285 "));
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const Row row = ParseRow(lines[i]);
    // West of Greenwich the values run down from just under 360 to 285, so nothing may fall
    // between 0 and 285.
    EXPECT_TRUE(row.longitude == 0 || (row.longitude >= 285 && row.longitude < 360)) << lines[i];
  }
}

struct ShortFlight {
  float distance;
  double climbRow;    // climb / 10
  double descentRow;  // descent / 10
};

TEST_F(RouteBuilder, ShortFlightsFallBackToShorterClimbAndDescent) {
  const AirportLookupResult origin = Airport(10, 20, 0);
  // The full climb of 21 and descent of 26.99973 miles need about 48. They fit into 60 but not
  // into 47, where a climb of 2 * 10 = 20 brings the sum to 46.99973 and just fits. At 30 miles
  // that is still too long, so both become 1 mile, or 0.1 per row.
  const ShortFlight cases[] = {
      {60.f, 2.1, (10 - 0.0001) * 2.7 / 10},  // as the profile gives them
      {47.f, 2.0, (10 - 0.0001) * 2.7 / 10},  // climb twice the first altitude
      {30.f, 0.1, 0.1}};                      // both 1 nautical mile
  for (const ShortFlight& c : cases) {
    AirportLookupResult destination = Airport(10, 21, 0);
    ASSERT_EQ(Build(origin, destination, c.distance, Profile(5, {{10000, 10}}, 5)).errorCode, 0);
    const std::vector<std::string> lines = DumpLines();
    // Index 3 is the second climb row, after the two header lines and the row at the origin.
    EXPECT_NEAR(ParseRow(lines[3]).distance, c.climbRow, 1e-6) << "distance " << c.distance;
    EXPECT_NEAR(ParseRow(lines.back()).distance, c.descentRow, 1e-6) << "distance " << c.distance;
  }
}

TEST_F(RouteBuilder, OriginBelowSeaLevelClimbsFromTheElevationFloor) {
  // The origin is 30 feet and the destination 200 feet below sea level, so both elevations have to
  // be raised to the floor.
  const AirportLookupResult origin = Airport(31.7f, -35.4f, -0.03f);
  AirportLookupResult destination = Airport(33.0f, -35.0f, -0.2f);
  const BuildRouteResult result = Build(origin, destination, 400, Profile(10, {{20000, 30}}, 10));
  ASSERT_EQ(result.errorCode, 0) << result.reason;
  EXPECT_EQ(result.flooredOriginElevation, 0.0001f);
  EXPECT_EQ(destination.elevation, 0.0001f);  // raised for the rest of the flight
  EXPECT_EQ(origin.elevation, -0.03f);        // the looked-up value is left alone

  const std::vector<std::string> lines = DumpLines();
  float floorDepth = 0;
  // The depth table begins at altitude 0, so the first row's depth is taken at the floor, not at
  // the real -0.03.
  SplineAltToDepth(table_, floorDepth, 0.0001f);
  EXPECT_EQ(lines[2].substr(28, 14), Padded(platform::PrintNumber(floorDepth)));
  const Row first = ParseRow(lines[2]);
  // The climb distance is formed with the real elevation.
  EXPECT_NEAR(first.distance, (20 + 0.03) * 2.1 / 10, 1e-6);
}

TEST_F(RouteBuilder, ShowsTheAbortBannerAndAHeartPerClimbAndDescentRow) {
  const AirportLookupResult origin = Airport(10, 20, 0);
  AirportLookupResult destination = Airport(12, 22, 0);
  // Disarmed beforehand, so that finding F5 armed afterwards shows the build did it.
  platform::DisarmKeyEvent(platform::EventKey::kF5);
  ASSERT_EQ(Build(origin, destination, 170, Profile(10, {{20000, 10}}, 10)).errorCode, 0);

  EXPECT_TRUE(platform::KeyEventArmed(platform::EventKey::kF5));
  EXPECT_EQ(platform::TextAt(1, 50, 29), " Press <F5> to abort program ");
  EXPECT_EQ(platform::CellAt(1, 50).fg, 15);
  EXPECT_EQ(platform::CellAt(1, 50).bg, 4);
  // Eleven hearts match the eleven rows of a block, and the blank in the twelfth cell shows there
  // are no more. Row 2 is the climb and row 3 the descent.
  EXPECT_EQ(platform::TextAt(2, 1, 12), std::string(11, '\x03') + " ");
  EXPECT_EQ(platform::TextAt(3, 1, 12), std::string(11, '\x03') + " ");
  EXPECT_EQ(platform::CellAt(2, 1).fg, 14);
  EXPECT_EQ(platform::CellAt(3, 11).fg, 11);
  EXPECT_EQ(platform::CurrentForeground(), 15);
  EXPECT_EQ(platform::CurrentBackground(), 0);
  // Key events stay armed beyond the test, so this one is taken back for the tests that follow.
  platform::DisarmKeyEvent(platform::EventKey::kF5);
}

TEST_F(RouteBuilder, F5WhileTheRouteIsBuiltEndsTheProgramAndLeavesTheOldDatadump) {
  testsupport::WriteFileBytes("DATADUMP", "an earlier flight\r\n");
  // The handler throws out of the build itself, so the route is abandoned at the point where the
  // key is noticed.
  platform::RouteKeyEvent(platform::EventKey::kF5, [] { throw platform::ProgramEnd{0}; });
  keys_.PressAtPollPoint(testsupport::F(5), 8);
  const AirportLookupResult origin = Airport(10, 20, 0);
  AirportLookupResult destination = Airport(12, 22, 0);
  EXPECT_THROW(Build(origin, destination, 170, Profile(10, {{20000, 10}}, 10)),
               platform::ProgramEnd);
  // The earlier contents must survive in full, which means an abandoned route may not have touched
  // the file.
  EXPECT_EQ(platform::ReadWholeFile("datadump"), "an earlier flight\r\n");
}

struct Refusal {
  std::string name;
  AirportLookupResult origin;
  AirportLookupResult destination;
  float distance;
  AltitudeProfile profile;
  std::string reason;  // part of the reason given
};

// The test framework finds this by the type of its argument, so it has to stay in the namespace of
// Refusal. Failures then show the case name.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedFlights : public RouteBuilder, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedFlights, GetCode6AndLeaveDatadumpAlone) {
  // A copy is needed because GetParam gives a const reference and Build takes the destination as
  // modifiable.
  Refusal c = GetParam();
  testsupport::WriteFileBytes("DATADUMP", "an earlier flight\r\n");
  const BuildRouteResult result = Build(c.origin, c.destination, c.distance, c.profile);
  EXPECT_EQ(result.errorCode, 6);
  EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
  EXPECT_EQ(platform::ReadWholeFile("datadump"), "an earlier flight\r\n");
}

// Changes the count alone, so it can contradict the levels stored in the profile.
AltitudeProfile WithN(AltitudeProfile profile, float n) {
  profile.n = n;
  return profile;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// Each flight is meant to meet one refusal. With minutes 30 and -5 the sum is still positive, and
// with 30 and 0 the total is not 0, so neither is the case of no en-route time. At 1.5 miles even
// the shortest climb and descent of 1 mile each do not fit. 900 miles leaves room for the 576
// needed at 120000 feet, so the altitude, above the table's top of 90, is what is refused. The
// names become test names, so they hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Flights, RefusedFlights,
    ::testing::Values(
        Refusal{"first_altitude_below_the_origin", Airport(39.8f, 104.7f, 5.4f),
                Airport(41.f, 100.f, 1.f), 300, Profile(10, {{3000, 30}}, 10), "below the origin"},
        Refusal{"last_altitude_below_the_destination", Airport(41.f, 100.f, 1.f),
                Airport(39.8f, 104.7f, 5.4f), 300, Profile(10, {{20000, 30}, {4000, 10}}, 10),
                "below the destination"},
        Refusal{"all_en_route_minutes_0", Airport(10, 20, 0), Airport(12, 22, 0), 170,
                Profile(10, {{20000, 0}}, 10), "all en-route minutes are 0"},
        Refusal{"en_route_leg_of_0_minutes", Airport(10, 20, 0.5f), Airport(10, 21.8f, 0.5f), 104.8f,
                Profile(5, {{1500, 30}, {1500, 0}}, 5), "an en-route leg of 0 minutes"},
        Refusal{"negative_en_route_minutes", Airport(10, 20, 0), Airport(12, 22, 0), 170,
                Profile(10, {{20000, 30}, {25000, -5}}, 10), "negative en-route minutes"},
        Refusal{"negative_descent_minutes", Airport(10, 20, 0), Airport(12, 22, 0), 170,
                Profile(10, {{20000, 30}}, -10), "negative climb or descent"},
        Refusal{"distance_not_a_number", Airport(10, 20, 0), Airport(12, 22, 0), kNaN,
                Profile(10, {{20000, 30}}, 10), "not a number"},
        Refusal{"distance_infinite", Airport(10, 20, 0), Airport(12, 22, 0), kInfinity,
                Profile(10, {{20000, 30}}, 10), "not a number"},
        Refusal{"shorter_than_climb_and_descent", Airport(10, 20, 0), Airport(10, 20.01f, 0), 1.5f,
                Profile(10, {{20000, 30}}, 10), "shorter than its climb"},
        Refusal{"altitude_above_the_table", Airport(10, 20, 0), Airport(12, 22, 0), 900,
                Profile(10, {{120000, 30}}, 10), "outside the altitude-to-depth table"},
        Refusal{"no_en_route_altitude", Airport(10, 20, 0), Airport(12, 22, 0), 170,
                WithN(Profile(10, {{20000, 30}}, 10), 0), "whole number from 1 to 20"},
        Refusal{"more_than_20_altitudes", Airport(10, 20, 0), Airport(12, 22, 0), 170,
                WithN(Profile(10, {{20000, 30}}, 10), 21), "whole number from 1 to 20"},
        Refusal{"altitude_count_not_whole", Airport(10, 20, 0), Airport(12, 22, 0), 170,
                WithN(Profile(10, {{20000, 30}, {21000, 30}}, 10), 1.5f),
                "whole number from 1 to 20"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(RouteBuilder, DatadumpThatCannotBeWrittenEndsWithTheStandardMessage) {
  // A directory of that name stands in the way of the file. The flight itself is valid, so the
  // failure comes from the writing and arrives as an exception, not as code 6.
  std::filesystem::create_directory("DATADUMP");
  const AirportLookupResult origin = Airport(10, 20, 0);
  AirportLookupResult destination = Airport(12, 22, 0);
  EXPECT_THROW(Build(origin, destination, 170, Profile(10, {{20000, 30}}, 10)),
               platform::BasicError);
}

}  // namespace
}  // namespace mainprog
