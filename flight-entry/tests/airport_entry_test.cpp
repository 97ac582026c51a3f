// Airport entry: the airport shown for confirmation, the two small menus,
// the look-up through CODES and the data files, the great-circle distance
// and the check of identical or close airports.
#include "flight-entry/airport-entry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flight-entry/tests/tripedit-fixture.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keyevents.h"

namespace {

using namespace tripeditfixture;
using flightentry::EnteredAirport;
using flightentry::EnterAirportCode;
using flightentry::GreatCircleDistance;
using flightentry::LookupAirport;
using testsupport::BlankFrom;
using testsupport::CursorIs;
using testsupport::F;
using testsupport::FileIsThere;
using testsupport::ReadFileBytes;
using testsupport::ScreenDump;
using testsupport::ScreenRow;
using testsupport::TextIs;
using testsupport::WriteFileBytes;

// Runs one airport entry against scripted keys. Enter gives "(waiting)" when the keys run out at a
// question, "(returned)" when the entry came back, or the name of the program handed over to, such
// as "hubedit". A test can therefore stop at a screen and read it.
class AirportEntry : public TripeditTest {
 protected:
  EnteredAirport airport_;
  std::string Enter(std::string_view title = flightentry::kOriginTitle) {
    return RunToHandOver([&] { EnterAirportCode(flightentry::kAirportRow, title, airport_); });
  }
};

// A row as ScreenRow gives it, with column - 1 blanks in front and none behind. Comparing the
// whole row also proves that nothing else stands in it.
std::string At(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }

TEST_F(AirportEntry, TheCodeScreen) {
  EXPECT_EQ(Enter(flightentry::kDestinationTitle), "(waiting)");
  EXPECT_TRUE(TextIs(1, 1, kBanner));
  EXPECT_EQ(ScreenRow(7), At(15, "DESTINATION AIRPORT"));
  EXPECT_EQ(ScreenRow(9), At(15, "Airport ICAO code ?"));
  EXPECT_EQ(ScreenRow(12), At(15, "To search for airport code, press <F5>"));
  // The prompt has 19 characters from column 15, and two blanks follow: 15 + 19 + 2 = 36.
  EXPECT_TRUE(CursorIs(9, 36, true));
}

// Runs the entry twice for each airport: first without an answer, to read the confirmation screen,
// then with "y", to check what is stored.
TEST_F(AirportEntry, ShowsTheAirportWithItsPositionForEachHemisphere) {
  struct Case {
    const char* typed;
    std::string nameLine, city, latitude, longitude, elevation;
    float lat, lon, feet;
  };
  // The cases cover each hemisphere and both zero positions, where the direction word is missing.
  // West is stored as 360 minus the degrees: 73 degrees 46.67 minutes is 73.7778, so 286.2222.
  // South is stored as a negative latitude. In "Elevation -11 feet" the minus sign takes the place
  // of the blank seen before 13. "syd" is an alias in lower case, and its name line shows both
  // codes.
  const std::vector<Case> cases = {
      {"KJFK", "JOHN F KENNEDY INTL (KJFK)", "NEW YORK",
       "Latitude 40  degrees 38.39 minutes North", "Longitude 73  degrees 46.67 minutes West",
       "Elevation  13 feet", 40.63986f, 286.2222f, 13},
      {"syd", "KINGSFORD SMITH (YSSY/SYD)", "SYDNEY",
       "Latitude 33  degrees 56.77 minutes South", "Longitude 151  degrees 10.63 minutes East",
       "Elevation  21 feet", -33.94611f, 151.1772f, 21},
      {"SEQU", "EQUATOR FIELD (SEQU)", "QUITO", "Latitude 0  degrees  0.00 minutes",
       "Longitude 78  degrees 30.00 minutes West", "Elevation  9500 feet", 0, 281.5f, 9500},
      {"GMER", "MERIDIAN FIELD (GMER)", "GREENWICH", "Latitude 51  degrees 28.65 minutes North",
       "Longitude 0  degrees  0.00 minutes", "Elevation  10 feet", 51.4775f, 0, 10},
      {"WEST", "WEST FIELD (WEST)", "WESTON", "Latitude 40  degrees  0.00 minutes North",
       "Longitude 73  degrees 30.00 minutes West", "Elevation -11 feet", 40, 286.5f, -11},
      {"XUSR", "MY OWN STRIP (XUSR)", "MY TOWN", "Latitude 45  degrees 30.00 minutes North",
       "Longitude 93  degrees  0.00 minutes East", "Elevation  100 feet", 45.5f, 93, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    testsupport::ScriptedKeys keys;
    TypeField(keys, c.typed);
    EXPECT_EQ(Enter(), "(waiting)");
    EXPECT_EQ(ScreenRow(11), At(20, "ORIGIN AIRPORT:"));
    EXPECT_EQ(ScreenRow(12), "");
    EXPECT_EQ(ScreenRow(13), At(20, c.nameLine));
    EXPECT_EQ(ScreenRow(14), At(20, c.city));
    EXPECT_EQ(ScreenRow(15), "");
    EXPECT_EQ(ScreenRow(16), At(20, c.latitude));
    EXPECT_EQ(ScreenRow(17), At(20, c.longitude));
    EXPECT_EQ(ScreenRow(18), At(20, c.elevation));
    EXPECT_EQ(ScreenRow(19), "");
    EXPECT_EQ(ScreenRow(20), "");
    EXPECT_EQ(ScreenRow(21), At(40, "Is this the correct airport ?  <Y/N>"));
    EXPECT_EQ(ScreenRow(1), "");  // the banner is cleared with the screen

    // A fresh script, as the first was used up at the question; the code has to be typed again.
    testsupport::ScriptedKeys yes;
    TypeField(yes, c.typed);
    yes.Type("y");
    EXPECT_EQ(Enter(), "(returned)");
    EXPECT_NEAR(airport_.latitude, c.lat, 1e-4);
    // The tolerance is wider than for the latitude because singles near 286 lie about 0.00003
    // apart.
    EXPECT_NEAR(airport_.longitude, c.lon, 1e-3);
    EXPECT_EQ(airport_.elevation, c.feet);
    // The entry hands F1 back armed for the questions that follow and F5 disarmed.
    EXPECT_TRUE(platform::KeyEventArmed(platform::EventKey::kF1));
    EXPECT_FALSE(platform::KeyEventArmed(platform::EventKey::kF5));
  }
}

TEST_F(AirportEntry, AWesternLongitudeIsCountedEastFromGreenwich) {
  flightentry::AirportPosition p = flightentry::PositionOf(RecordOf(kVorn[6]));  // WEST
  // 360 - 73.5 = 286.5 is held exactly in single precision, so plain equality is enough here.
  EXPECT_EQ(p.longitude, 286.5f);
  EXPECT_EQ(p.longitudeWord, "West");
  p = flightentry::PositionOf(RecordOf(kVorn[5]));  // GMER, 0 degrees
  // Zero must stay 0 and not turn into 360 by the subtraction used for west.
  EXPECT_EQ(p.longitude, 0.0f);
  EXPECT_EQ(p.longitudeWord, "");
}

// The stored code goes into the flight record, so it has to be the database code and not the text
// typed.
TEST_F(AirportEntry, AnAliasIsReplacedByItsDatabaseCode) {
  TypeField(keys_, "lhr");
  keys_.Type("y");
  EXPECT_EQ(Enter(), "(returned)");
  EXPECT_EQ(airport_.code, "EGLL");

  // Without CODES, and with an empty one, an alias is no code; database
  // codes are still found.
  for (const char* codes : std::initializer_list<const char*>{"", nullptr}) {
    SCOPED_TRACE(codes ? "empty CODES" : "no CODES");
    // The empty text writes a CODES file without content, the null pointer removes the file.
    if (codes) {
      WriteFileBytes("CODES", codes);
    } else {
      std::filesystem::remove("CODES");
    }
    EXPECT_FALSE(LookupAirport("LHR").found);
    // EGLL stands in the airport data itself, so its look-up does not depend on CODES.
    EXPECT_TRUE(LookupAirport("EGLL").found);
  }
}

TEST_F(AirportEntry, LooksInTheUserFileFirstAndFindsNoEmptyCode) {
  EXPECT_EQ(LookupAirport("XUSR").record.name.substr(0, 12), "MY OWN STRIP");
  // An empty or blank code finds nothing, while the blanks around " KJFK " do no harm.
  EXPECT_FALSE(LookupAirport("").found);
  EXPECT_FALSE(LookupAirport("   ").found);
  EXPECT_TRUE(LookupAirport(" KJFK ").found);
  std::filesystem::remove("VORN");
  std::filesystem::remove("FILE-1.V4");
  // With both data files gone the look-up reports not found instead of failing, and the next check
  // shows that it did not create an empty VORN on the way.
  EXPECT_FALSE(LookupAirport("KJFK").found);
  EXPECT_FALSE(FileIsThere("VORN"));
}

// Reads the menu shown for an unknown code, then takes its three items one by one, with a fresh
// script for each that types the unknown code again to get there.
TEST_F(AirportEntry, TheNotFoundMenu) {
  TypeField(keys_, "nowhere");
  EXPECT_EQ(Enter(), "(waiting)");
  TypeField(keys_, "NOWH");
  EXPECT_EQ(Enter(), "(waiting)");
  EXPECT_EQ(ScreenRow(6), At(20, "NOWH is not in database"));
  EXPECT_EQ(ScreenRow(7), "");
  EXPECT_EQ(ScreenRow(8), "");
  EXPECT_EQ(ScreenRow(9), At(20, "You may"));
  EXPECT_EQ(ScreenRow(10), "");
  EXPECT_EQ(ScreenRow(11), At(25, "<1> Enter another ICAO code"));
  EXPECT_EQ(ScreenRow(12), At(25, "<2> Add or change airport data"));
  EXPECT_EQ(ScreenRow(13), At(25, "<3> Return to MAIN MENU"));
  EXPECT_EQ(ScreenRow(14), "");
  EXPECT_EQ(ScreenRow(15), At(25, "Press 1, 2, or 3 and <ENTER>"));
  // 25 + 28 characters + one blank = column 54.
  EXPECT_TRUE(CursorIs(15, 54, true));
  // F1 is out of action while this menu waits; item 3 is the way to the main menu.
  EXPECT_FALSE(platform::KeyEventArmed(platform::EventKey::kF1));

  // 1: the code again; 3: GoMain and back.
  testsupport::ScriptedKeys one;
  TypeField(one, "NOWH");
  TypeField(one, "1");
  EXPECT_EQ(Enter(), "(waiting)");
  EXPECT_EQ(ScreenRow(9), At(15, "Airport ICAO code ?"));

  testsupport::ScriptedKeys three;
  TypeField(three, "NOWH");
  // The press comes while F1 is disarmed, so the "3" after it is still needed to leave.
  three.Press(F(1));
  TypeField(three, "3");
  EXPECT_EQ(Enter(), "(returned)");
  EXPECT_EQ(mainprog::GoMain, mainprog::kTrue);
  EXPECT_TRUE(platform::KeyEventArmed(platform::EventKey::kF1));

  // 2: HUBEDIT, without goback.
  mainprog::GoMain = mainprog::kFalse;
  // GoMain had to be set back first, because item 3 left it TRUE.
  testsupport::ScriptedKeys two;
  TypeField(two, "NOWH");
  TypeField(two, "2");
  EXPECT_EQ(Enter(), "hubedit");
  // An unknown code leads to HUBEDIT without a goback file; the menu after "N" does write one, as
  // the next test checks.
  EXPECT_FALSE(FileIsThere("goback"));
}

// The menu after a refused airport starts at row 3, without a "not in database" line, and writes
// "Main Menu" in mixed case where the other menu has capitals.
TEST_F(AirportEntry, TheMenuAfterNo) {
  TypeField(keys_, "KJFK");
  keys_.Type("n");
  EXPECT_EQ(Enter(), "(waiting)");
  EXPECT_EQ(ScreenRow(1), "");
  EXPECT_EQ(ScreenRow(2), "");
  EXPECT_EQ(ScreenRow(3), At(20, "You may"));
  EXPECT_EQ(ScreenRow(5), At(25, "<1> Enter another ICAO code"));
  EXPECT_EQ(ScreenRow(6), At(25, "<2> Add or change airport data"));
  EXPECT_EQ(ScreenRow(7), At(25, "<3> Return to Main Menu"));
  EXPECT_EQ(ScreenRow(9), At(25, "Press 1, 2, or 3 and <ENTER>"));

  // 1: the code again for the same airport.
  testsupport::ScriptedKeys one;
  TypeField(one, "KJFK");
  one.Type("n");
  // After "1" the code question comes back, and the airport confirmed next replaces the refused
  // one.
  TypeField(one, "1");
  TypeField(one, "EGLL");
  one.Type("y");
  EXPECT_EQ(Enter(), "(returned)");
  EXPECT_EQ(airport_.code, "EGLL");

  // 2: goback holds "TRIPEDIT", then HUBEDIT.
  testsupport::ScriptedKeys two;
  TypeField(two, "KJFK");
  two.Type("n");
  TypeField(two, "2");
  EXPECT_EQ(Enter(), "hubedit");
  // One line with the program name and its line end is the whole content of the file.
  EXPECT_EQ(ReadFileBytes("GOBACK"), "TRIPEDIT\r\n");

  // 3: GoMain.
  mainprog::GoMain = mainprog::kFalse;
  testsupport::ScriptedKeys three;
  TypeField(three, "KJFK");
  three.Type("n");
  TypeField(three, "3");
  EXPECT_EQ(Enter(), "(returned)");
  EXPECT_EQ(mainprog::GoMain, mainprog::kTrue);
}

// sameCode and samePlace separate the two reasons for a refusal: the first shares the code, the
// second has another code at the same position and so depends on the distance alone.
TEST_F(AirportEntry, SameCodeOrSamePlaceIsRefused) {
  EnteredAirport a{"KJFK", 40.63986f, 286.2222f, 13};
  EnteredAirport sameCode = a;
  EnteredAirport samePlace = a;
  samePlace.code = "KJF2";
  EnteredAirport far{"EGLL", 51.47750f, 359.5386f, 83};
  EXPECT_TRUE(flightentry::AirportsTooClose(a, sameCode));
  EXPECT_TRUE(flightentry::AirportsTooClose(a, samePlace));
  EXPECT_EQ(GreatCircleDistance(a.latitude, a.latitude, a.longitude, a.longitude), 0.0f);
  EXPECT_FALSE(flightentry::AirportsTooClose(a, far));
  // The same code is refused before any distance: even where the positions
  // would be far apart.
  sameCode.latitude = -30;
  EXPECT_TRUE(flightentry::AirportsTooClose(a, sameCode));
}

// Pins the limit from both sides: a distance below 10 is refused, and 10 or more is accepted.
TEST_F(AirportEntry, NineNineMilesAreRefusedTenAccepted) {
  // Positions come from the fixture records through PositionOf, so they carry the same rounding as
  // those of a real entry.
  auto entered = [](const FixtureAirport& f) {
    const flightentry::AirportPosition p = flightentry::PositionOf(RecordOf(f));
    return EnteredAirport{f.code, p.latitude, p.longitude, 10};
  };
  const EnteredAirport south = entered(kVorn[8]);
  const EnteredAirport nine = entered(kVorn[9]);
  const EnteredAirport ten = entered(kVorn[10]);
  EXPECT_TRUE(flightentry::AirportsTooClose(south, nine));
  EXPECT_FALSE(flightentry::AirportsTooClose(south, ten));
  // These two checks confirm that the fixture fields really lie on either side of 10; without them
  // the answers above could be right for the wrong distances.
  EXPECT_LT(GreatCircleDistance(south.latitude, nine.latitude, south.longitude, nine.longitude), 10);
  EXPECT_GE(GreatCircleDistance(south.latitude, ten.latitude, south.longitude, ten.longitude), 10);
}

// Letters and Enter must not end this screen. The first part shows it still waiting after both,
// the second that F1 ends it.
TEST_F(AirportEntry, TheIdenticalAirportsScreenWaitsForFOne) {
  keys_.Type("x").Press(testsupport::kEnter);
  EXPECT_TRUE(testsupport::ExpectStillWaiting([] { flightentry::ShowIdenticalAirports(); }));
  EXPECT_EQ(ScreenRow(10), At(10, "Origin and destination airports are identical"));
  EXPECT_EQ(ScreenRow(11), At(10, "or too close to calculate the radiation dose."));
  EXPECT_TRUE(TextIs(14, 30, "to enter new data, press <F1>"));
  EXPECT_TRUE(testsupport::ColoursAre(14, 30, 29, 15, 12));
  // The line is ended: the hidden cursor waits at the start of the next row.
  EXPECT_TRUE(CursorIs(15, 1, false));

  testsupport::ScriptedKeys keys;
  keys.Type("x").Press(F(1));
  flightentry::ShowIdenticalAirports();
  EXPECT_TRUE(platform::KeyEventArmed(platform::EventKey::kF1));
  // F1 serves as a plain acknowledgement here. Were GoMain left TRUE, EnterFlightProfile would
  // leave for the main menu instead of starting the flight again.
  EXPECT_EQ(mainprog::GoMain, mainprog::kFalse);
}

// An independent reference: the haversine formula in double precision on
// the same sphere.
double Haversine(double lat1, double lat2, double lon1, double lon2) {
  // Degrees to radians; acos(-1) is pi.
  const double r = std::acos(-1.0) / 180;
  const double dLat = (lat2 - lat1) * r, dLon = (lon2 - lon1) * r;
  // For short arcs h is a small number held with full precision, so the reference stays good where
  // a formula through the cosine loses digits.
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1 * r) * std::cos(lat2 * r) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // With this radius one degree of arc is about 60.04 miles and half the circle about 10807.
  return 2 * 3440.0372 * std::asin(std::sqrt(h));
}

TEST(GreatCircleDistance, AgreesWithTheHaversineFormula) {
  struct Pair {
    float lat1, lat2, lon1, lon2;
  };
  // Chosen for the places where a distance formula tends to break: longitudes on both sides of 0,
  // arcs near half the circle, and very short ones. From 359.5 to 0.5 the difference is -359
  // degrees, yet the true angle is one degree; the squared sine of the half angle is the same for
  // both.
  const std::vector<Pair> pairs = {
      {40.63986f, 51.4775f, 286.2222f, 359.5386f},  // New York - London
      {33.9425f, 35.7647f, 241.592f, 140.386f},     // Los Angeles - Tokyo, across 180
      {-33.9461f, 33.9425f, 151.177f, 241.592f},    // Sydney - Los Angeles
      {0, 0, 0, 90},                                // a quarter of the equator
      {0, 0, 10, 190},                              // antipodes on the equator
      {89.5f, -89.5f, 0, 180},                      // nearly pole to pole
      {50, 51, 10, 10},                             // one degree of meridian
      {50, 50.1666667f, 10, 10},                    // ten minutes
      {60, 60, 5, 6},                               // along a parallel
      {10, -10, 359.5f, 0.5f},                      // across Greenwich
      {45, 45.5f, 90, 93},
  };
  for (const Pair& p : pairs) {
    // Up to 5000 miles the fixed 0.1 is the larger tolerance; for the antipodes, about 10807
    // miles, it is 0.22.
    const double reference = Haversine(p.lat1, p.lat2, p.lon1, p.lon2);
    const float d = GreatCircleDistance(p.lat1, p.lat2, p.lon1, p.lon2);
    // Single precision: a few parts in a million of a long arc, and about
    // a tenth of a mile for the shortest, where 1 - u*u loses its digits.
    EXPECT_NEAR(d, reference, std::max(0.1, reference * 2e-5))
        << p.lat1 << " " << p.lat2 << " " << p.lon1 << " " << p.lon2;
  }
}

// Rounding can lift the cosine of a zero arc just above 1, where 1 - u*u turns negative and its
// root is no number. Twenty positions are tried because the rounding differs from one to the next.
TEST(GreatCircleDistance, OnePositionTwiceIsZeroNeverNoNumber) {
  for (float lat : {0.0f, 40.63986f, -33.9461f, 89.99f, 51.4775f}) {
    for (float lon : {0.0f, 286.2222f, 151.177f, 359.99f}) {
      const float d = GreatCircleDistance(lat, lat, lon, lon);
      EXPECT_FALSE(std::isnan(d)) << lat << " " << lon;
      EXPECT_EQ(d, 0.0f) << lat << " " << lon;
    }
  }
}

}  // namespace
