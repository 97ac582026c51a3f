// The airport list of the open data set made into the reference files and
// the alias file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "demo-data/airport-list.h"
#include "main-program/airport-lookup.h"
#include "testsupport/temp-work-dir.h"

namespace {

// Airports are written by hand, either as tab-separated list lines or as ListedAirport values, and
// put through parsing, record encoding and database building. The results are then checked
// directly or read back with the main program's own decoding and look-up, so that writer and
// reader are held to the same format. Line and Listed supply the input, and CodeOf strips the
// padding from a finished record's code. The look-up test has to write VORN, VURK and CODES before
// it calls LookupAirportCode, which is given nothing but the code.
std::string Line(const std::string& ident, const std::string& gps, const std::string& iata,
                 const std::string& name, const std::string& city, const std::string& lat,
                 const std::string& lon, const std::string& elevation, const std::string& scheduled) {
  return ident + "\t" + gps + "\t" + iata + "\t" + name + "\t" + city + "\t" + lat + "\t" + lon + "\t" +
         elevation + "\t" + scheduled + "\n";
}

TEST(AirportList, ParsesTheConvertersLines) {
  const std::string text = "# ident\tgps\tiata\tname\tcity\tlatitude\tlongitude\televation_ft\tscheduled\n" +
                           Line("EGLL", "EGLL", "LHR", "London Heathrow Airport", "London", "51.4706",
                                "-0.461941", "83", "yes") +
                           "\r\n" + Line("5A8", "", "", "  Aleknagik  ", "", "59.28", "-158.61", "", "no");
  // The heading starting with "#" and the bare CR LF between the airports yield no entries, hence
  // two results from four lines. The second airport shows that spaces around a name are trimmed
  // and that an empty elevation reads as 0.
  const auto list = demo::ParseAirportList(text);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].ident, "EGLL");
  EXPECT_EQ(list[0].iata, "LHR");
  EXPECT_EQ(list[0].city, "London");
  EXPECT_DOUBLE_EQ(list[0].longitude, -0.461941);
  EXPECT_EQ(list[0].elevationFeet, 83);
  EXPECT_TRUE(list[0].scheduled);
  EXPECT_EQ(list[1].name, "Aleknagik");
  EXPECT_EQ(list[1].elevationFeet, 0);
  EXPECT_FALSE(list[1].scheduled);
}

TEST(AirportList, RefusesMalformedLinesNamingThem) {
  const std::string good = Line("EGLL", "", "LHR", "Heathrow", "London", "51.47", "-0.46", "83", "yes");
  const std::string cases[] = {
      "EGLL\tLHR\tHeathrow\n",
      Line("EGLL", "", "", "Heathrow", "London", "north", "-0.46", "83", "yes"),
      Line("EGLL", "", "", "Heathrow", "London", "91", "-0.46", "83", "yes"),
      Line("EGLL", "", "", "Heathrow", "London", "51.47", "181", "83", "yes"),
      Line("EGLL", "", "", "Heathrow", "London", "51.47", "-0.46", "high", "yes"),
      Line("EGLL", "", "", "Heathrow", "London", "51.47", "-0.46", "83", "maybe"),
  };
  for (const std::string& bad : cases) {
    SCOPED_TRACE(bad);
    try {
      demo::ParseAirportList(good + bad);
      // ADD_FAILURE records the failure without leaving the loop, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const demo::BadAirportList& e) {
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
  }
}

TEST(AirportList, RecordCarriesThePositionToTheSecondOfArc) {
  struct Case {
    double latitude, longitude;
    long feet;
  };
  // The cases take in both hemispheres, the 180 degree limit and a field below sea level. 89.99999
  // degrees is 89 degrees 59 minutes 59.964 seconds, so rounding to whole seconds has to carry
  // through the minutes into the degrees.
  for (const Case c : {Case{51.4706, -0.461941, 83}, Case{-33.946098, 151.177002, 21},
                       Case{0.0, 180.0, 0}, Case{31.5, -35.25, -1266}, Case{89.99999, -179.99999, 14000}}) {
    SCOPED_TRACE(c.latitude);
    demo::ListedAirport a;
    a.name = "A very long airport name that does not fit";
    a.city = "";
    a.latitude = c.latitude;
    a.longitude = c.longitude;
    a.elevationFeet = c.feet;
    const mainprog::AirportRecord r = demo::ToAirportRecord(a, "ABCD");
    const std::string bytes = r.Encode();
    // A record is 89 bytes of fields and a CR LF. The name is cut to 30 characters, which here
    // leaves the blank after "that" as the last one.
    ASSERT_EQ(bytes.size(), 91u);
    EXPECT_EQ(bytes.substr(89), "\r\n");
    EXPECT_EQ(r.name, "A very long airport name that ");
    EXPECT_EQ(r.city, r.name) << "the name stands in for a missing city";
    // The look-up reads degrees, minutes and whole seconds; west is positive there.
    EXPECT_NEAR(mainprog::DecodeCoordField(r.latitude), c.latitude, 1.0 / 3600);
    EXPECT_NEAR(mainprog::DecodeCoordField(r.longitude), -c.longitude, 1.0 / 3600);
    // The decoded elevation is in thousands of feet: -1266 ft comes back as -1.266.
    EXPECT_NEAR(mainprog::DecodeElevation(r.elevation), c.feet / 1000.0, 1e-6);
  }
}

TEST(AirportList, CodeIsTheIdentOrTheGpsCodeWhenItFits) {
  const auto code = [](const char* ident, const char* gps) {
    demo::ListedAirport a;
    a.ident = ident;
    a.gpsCode = gps;
    return demo::DatabaseCode(a);
  };
  // The ident is preferred and the GPS code is the fallback. When neither can serve the result is
  // empty, which also happens to a single letter.
  EXPECT_EQ(code("EGLL", "EGLL"), "EGLL");
  EXPECT_EQ(code("5A8", ""), "5A8");
  EXPECT_EQ(code("AF-0005", "OAKS"), "OAKS");
  EXPECT_EQ(code("US-1234", "ABCDEFG"), "");
  EXPECT_EQ(code("X", ""), "");
}

demo::ListedAirport Listed(const char* ident, const char* iata, bool scheduled, const char* name = "Field") {
  demo::ListedAirport a;
  a.ident = ident;
  a.iata = iata;
  a.name = name;
  a.city = "Town";
  a.scheduled = scheduled;
  return a;
}

// The code is padded with blanks in the record. If there is no blank, find gives npos and substr
// returns the whole field.
std::string CodeOf(const mainprog::AirportRecord& r) { return r.code.substr(0, r.code.find(' ')); }

TEST(AirportList, SplitsByScheduledIcaoServiceSortsByCodeAndMakesAliases) {
  // The order of this input matters, because the first airport to claim a code or an alias keeps
  // it: LHR stays with the first EGLL, and LAX goes to KLAX and not to KLAY.
  const demo::AirportDatabase db = demo::BuildAirportDatabase({
      Listed("KJFK", "JFK", true),
      Listed("EGLL", "LHR", true),
      Listed("EGLC", "LCY", false),        // no scheduled service: VURK
      Listed("5A8", "WKK", true),          // not an ICAO code: VURK
      Listed("EGLL", "XXX", true, "Twin"), // code taken: left out
      Listed("AF-0005", "", false),        // no usable code: left out
      Listed("KLAX", "LAX", true),
      Listed("KLAY", "LAX", true),         // the alias is taken already
      Listed("KSFO", "KJFK", true),        // an alias may not shadow a code
      Listed("KBOS", "KBOS", true),        // same as its code: no alias
  });
  std::vector<std::string> vorn, vurk;
  for (const auto& r : db.vorn) vorn.push_back(CodeOf(r));
  for (const auto& r : db.vurk) vurk.push_back(CodeOf(r));
  EXPECT_EQ(vorn, (std::vector<std::string>{"EGLL", "KBOS", "KJFK", "KLAX", "KLAY", "KSFO"}));
  EXPECT_EQ(vurk, (std::vector<std::string>{"5A8", "EGLC"}));
  // Only the second EGLL and AF-0005 count as left out. KLAY, KSFO and KBOS lose their alias but
  // keep their record.
  EXPECT_EQ(db.leftOut, 2);
  EXPECT_EQ(demo::CodeAliasText(db.aliases), "JFK,KJFK\r\nLAX,KLAX\r\nLCY,EGLC\r\nLHR,EGLL\r\nWKK,5A8\r\n");
  // An alias resolves to its code, a code to itself, and an unknown text to an empty string.
  EXPECT_EQ(demo::ResolveCode(db, "LHR"), "EGLL");
  EXPECT_EQ(demo::ResolveCode(db, "5A8"), "5A8");
  EXPECT_EQ(demo::ResolveCode(db, "ZZZZ"), "");
}

TEST(AirportList, FilesAreFoundByTheSuitesLookUp) {
  testsupport::TempWorkDir dir;
  demo::ListedAirport heathrow = Listed("EGLL", "LHR", true, "London Heathrow Airport");
  heathrow.latitude = 51.4706;
  heathrow.longitude = -0.461941;
  heathrow.elevationFeet = 83;
  demo::ListedAirport gatwick = Listed("EGKK", "LGW", false, "London Gatwick Airport");
  gatwick.latitude = 51.148102;
  gatwick.longitude = -0.190278;
  // Gatwick is listed without scheduled service and so goes to VURK. The two look-ups below
  // therefore cover both files, LHR by way of its alias in CODES and EGKK by its own code.
  const demo::AirportDatabase db = demo::BuildAirportDatabase({heathrow, gatwick, Listed("KJFK", "JFK", true)});
  testsupport::WriteFileBytes("VORN", demo::AirportFileBytes(db.vorn));
  testsupport::WriteFileBytes("VURK", demo::AirportFileBytes(db.vurk));
  testsupport::WriteFileBytes("CODES", demo::CodeAliasText(db.aliases));
  const mainprog::AirportLookupResult lhr = mainprog::LookupAirportCode("LHR");
  ASSERT_FALSE(lhr.notFound);
  EXPECT_EQ(lhr.codeText, "LHR/EGLL");
  EXPECT_NEAR(lhr.latitude, 51.4706, 1.0 / 3600);
  EXPECT_NEAR(lhr.longitude, 0.461941, 1.0 / 3600);
  EXPECT_NEAR(lhr.elevation, 0.083, 1e-6);
  const mainprog::AirportLookupResult lgw = mainprog::LookupAirportCode("EGKK");
  ASSERT_FALSE(lgw.notFound);
  EXPECT_NEAR(lgw.latitude, 51.148102, 1.0 / 3600);
}

TEST(AirportList, RefusesAReferenceFileTooLargeToIndex) {
  std::vector<demo::ListedAirport> many;
  // The codes are all different and none is scheduled, so every airport would land in VURK and
  // none drops out as a duplicate. 32768 is one more than a signed 16-bit number can hold.
  for (int i = 0; i < 32768; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "Z%05d", i);
    many.push_back(Listed(code, "", false));
  }
  EXPECT_THROW(demo::BuildAirportDatabase(many), demo::BadAirportList);
  // Taking one airport away leaves 32767, which must still be accepted, so the limit is tested
  // from both sides.
  many.pop_back();
  EXPECT_EQ(demo::BuildAirportDatabase(many).vurk.size(), 32767u);
}

}  // namespace
