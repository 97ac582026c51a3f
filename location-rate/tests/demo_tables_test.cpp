// On the demo directory's tables, the rate of a place is SUMDOSE's total
// for an hour flown at it (a two-point route: 0 and 60 minutes), to every
// printed digit: the two programs share one rate of a point.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo-data/demo-directory.h"
#include "demo-data/tests/demo-airports.h"
#include "dose-engine/route-files.h"
#include "location-rate/location-calc.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "testsupport/program-run.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

namespace fs = std::filesystem;
using locationrate::LocationRecord;

// Each place is worked out twice from the same directory: in this process by ComputePlace, then by
// the sumdose executable from a route dump. The two meet only as printed text, so a difference
// counts as soon as it changes a printed digit.
TEST(DemoTables, APlacesRateIsSumdosesTotalForAnHourThere) {
  const std::string sumdose = std::string(SUITE_BIN_DIR) + "/sumdose";
  ASSERT_TRUE(fs::exists(sumdose)) << sumdose;
  testsupport::TempWorkDir dir;
  demo::WriteDemoDirectory(demotest::kDemoFlightAirports, dir.path().string());
  testsupport::ScriptedKeys keys;
  // Has to follow WriteDemoDirectory, which puts the tables in place.
  locationrate::LoadTables();

  struct Place {
    const char* ns;
    float latitude;
    const char* ew;
    float longitude;
    float depth;
    float potential;
    const char* date;
  };
  // Places lie on both sides of 45 N and 55 S, where the look-up changes between the mid-latitude
  // grid and the cutoff table. West 0 and west 180, month 00, and potentials of 0 and 2000 are the
  // edge values.
  const Place places[] = {
      {"N", 60, "E", 10, 250, 457, "03/1990"},   {"N", 30, "E", 100, 1000, 1200, "00/1995"},
      {"S", 30, "W", 60, 500, 800, "06/1980"},   {"S", 70, "W", 150, 900, 300, "05/1960"},
      {"N", 50.5f, "W", 0, 73, 2000, "11/2005"}, {"S", 20, "E", 170, 950, 0, "00/1990"},
      {"N", 45, "W", 180, 1000, 1999, "01/1980"}, {"S", 55.5f, "E", 0, 120, 640, "12/1965"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(testing::Message() << p.ns << p.latitude << p.ew << p.longitude << " " << p.date);
    LocationRecord r;
    r.northSouth = p.ns;
    r.latitude = p.latitude;
    r.eastWest = p.ew;
    r.longitude = p.longitude;
    r.altitudeUnit.assign(1, 'G');  // GCC 12 misreads assigning "G" (-Wrestrict)
    r.altitude = p.depth;
    r.potential = p.potential;
    r.date = p.date;
    const locationrate::PlaceResult result = locationrate::ComputePlace(r);
    ASSERT_EQ(result.lines.size(), 1u);
    const std::string& line = result.lines[0];

    // A route point takes south as negative and longitude as degrees east: W 60 becomes 300, W 180
    // stays 180 and W 0 becomes 360.
    const float north = *p.ns == 'S' ? -p.latitude : p.latitude;
    const float east = *p.ew == 'W' && p.longitude <= 180 ? 360 - p.longitude : p.longitude;
    const dose::RouteDumpPoint point{north, east, p.depth, 0, 0};
    dose::RouteDumpPoint later = point;
    later.minutes = 60;
    dose::WriteRouteDump(dose::kRouteFile, p.potential, std::string("Date of flight: ") + p.date,
                         {point, later});
    const testsupport::ProgramRun run = testsupport::RunProgram(sumdose, {});
    ASSERT_EQ(run.status, 0) << run.err;
    platform::TextInput answer = platform::TextInput::Open(dose::kAnswerFile);
    const float total = answer.ReadItemNumber();
    // The rate line prints a hundredth of the total. It is rounded to a single before the picture
    // is chosen: a total of 41.27 gives 0.4127, picture "##.###", printed as " 0.413".
    const float x = platform::StoreSingle(total / 100.0L);
    const char* picture = x < 0.1f ? "#.####" : x < 1 ? "##.###" : "###.##";
    const std::string field = platform::FormatPicture(picture, {double(x)}) + " uSv/hr";
    EXPECT_EQ(line.substr(line.size() - field.size()), field) << line << " / total " << total;
  }
}

}  // namespace
