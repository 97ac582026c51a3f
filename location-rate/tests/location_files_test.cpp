// The location files' formats: LocationRecord written and read, RateLine
// built from a place's converted values.
#include "location-rate/location-files.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/numbers.h"

namespace {

using locationrate::FormatLocationRecord;
using locationrate::FormatRateLine;
using locationrate::LocationRecord;
using locationrate::ReadLocationRecord;

// Leaves potentialLabel as LocationRecord sets it; the expected records show it as MV.
LocationRecord Place(const char* ns, float lat, const char* ew, float lon, const char* unit, float alt,
                     float potential, const char* date) {
  LocationRecord r;
  r.northSouth = ns;
  r.latitude = lat;
  r.eastWest = ew;
  r.longitude = lon;
  r.altitudeUnit = unit;
  r.altitude = alt;
  r.potential = potential;
  r.date = date;
  return r;
}

TEST(LocationRecordFormat, TheTwoExamplesByteForByte) {
  EXPECT_EQ(FormatLocationRecord(Place("N", 45.5f, "E", 120.25f, "F", 35000, 457, "03/1990")),
            "N,45.5000,  E,120.2500,   F,35000 , MV,   457 ,03/1990       ");
  // The altitude zone depends on the unit: four characters for G (" 250"), five for F ("35000", "
  // 0").
  EXPECT_EQ(FormatLocationRecord(Place("S", 33.25f, "W", 70.5f, "G", 250, 1200, "00/1995")),
            "S,33.2500,  W, 70.5000,   G, 250 , MV,  1200 ,00/1995       ");
  // Minutes of a third: four decimals, rounded.
  EXPECT_EQ(FormatLocationRecord(Place("N", 90, "W", 179.508333f, "F", 0, 0, "12/1958")),
            "N,90.0000,  W,179.5083,   F,    0 , MV,     0 ,12/1958       ");
}

// A record is nine items taken in order, and a line end separates items as a comma does. Letters
// come back in upper case, without the quotes, tabs or blanks around them, so the three spellings
// must give equal records.
TEST(LocationRecordRead, FieldsInOrderWhateverTheSpacingAndLines) {
  struct Case {
    const char* what;
    const char* bytes;
  };
  const Case cases[] = {
      {"as written", "N,45.5000,  E,120.2500,   F,35000 , MV,   457 ,03/1990       \r\n"},
      {"split over lines", "N,45.5\r\nE, 120.25\r\n F,35000 ,\r\nmv,457,03/1990\r\n"},
      {"lower case, tabs, quotes", "n,\t45.5,e,120.25,f,35000,\"mV\",457 ,\"03/1990\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::TextInput in = platform::TextInput::FromBytes(c.bytes);
    const LocationRecord r = ReadLocationRecord(in);
    EXPECT_EQ(r.northSouth, "N");
    EXPECT_EQ(r.latitude, 45.5f);
    EXPECT_EQ(r.eastWest, "E");
    EXPECT_EQ(r.longitude, 120.25f);
    EXPECT_EQ(r.altitudeUnit, "F");
    EXPECT_EQ(r.altitude, 35000);
    EXPECT_EQ(r.potentialLabel, "MV");
    EXPECT_EQ(r.potential, 457);
    EXPECT_EQ(r.date, "03/1990");
    // The blanks and line end after the date must not count as a further item; otherwise a loop
    // that reads places until the items run out would start on a record that is not there.
    EXPECT_TRUE(in.AtEndOfItems());
  }
  // Seven of the nine items: potential and date are absent, so the read has to raise the standard
  // error rather than return a half-filled record.
  platform::TextInput cut = platform::TextInput::FromBytes("S,33.25,W,70.5,G,250,MV\r\n");
  try {
    ReadLocationRecord(cut);
    ADD_FAILURE() << "a record cut short was read";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kInputPastEndOfFile);
  }
}

// The rate passed in is a hundred times the printed one: 41.27 prints as 0.413.
TEST(RateLineFormat, TheExampleAndThePicturesBySize) {
  const LocationRecord first = Place("N", 45.5f, "E", 120.25f, "F", 35000, 457, "03/1990");
  EXPECT_EQ(FormatRateLine(first, 45.5f, 120.25f, 41.27f),
            "45 deg, 30.00 min, N, 120 deg, 15.00 min, E, 35000 F, 03/1990,  0.413 uSv/hr");
  struct Case {
    float rate;
    const char* field;
  };
  // The picture follows the rate after division by 100: below 0.1 it has four decimals (9.99 gives
  // 0.0999), below 1 three (10 gives 0.100), and from 1 on two (100 gives 1.00). 100000 becomes
  // 1000, too wide for "###.##", so it prints in full behind a percent sign.
  for (const Case& c : {Case{9.99f, "0.0999"}, Case{10, " 0.100"}, Case{99.9f, " 0.999"},
                        Case{100, "  1.00"}, Case{4127, " 41.27"}, Case{99999, "999.99"},
                        Case{100000, "%1000.00"}, Case{0, "0.0000"}}) {
    const std::string line = FormatRateLine(first, 45.5f, 120.25f, c.rate);
    // The last comma and blank stand before the rate, so what follows is the padded field; its
    // leading blanks are compared too.
    EXPECT_EQ(line.substr(line.rfind(", ") + 2), std::string(c.field) + " uSv/hr") << c.rate;
  }
}

// The record supplies the letters, the altitude and the date, while the converted values arrive
// separately, as they do after a calculation. The sign and the 0 to 360 form must not show in the
// line: -33.25 prints as 33 deg, 15.00 min, S.
TEST(RateLineFormat, DegreesAndMinutesFromTheConvertedValues) {
  struct Case {
    LocationRecord place;
    float latitude, longitude;  // as the calculation left them
    const char* start;
  };
  // Minutes are the fraction times 60. For 45.9833 that is 58.998, printed as 59.00; for 10.9997
  // it is 59.982, which carries into 11 deg, 0.00 min, so that 60 minutes never appear.
  const Case cases[] = {
      // 59 minutes are stored as .9833; 59.98 minutes make the next degree.
      {Place("N", 45.9833f, "E", 10.9997f, "G", 250, 0, "03/1990"), 45.9833f, 10.9997f,
       "45 deg, 59.00 min, N,  11 deg,  0.00 min, E,   250 G, 03/1990,"},
      // South negative, west turned into east 0 to 360.
      {Place("S", 33.25f, "W", 70.5f, "G", 250, 0, "00/1995"), -33.25f, 289.5f,
       "33 deg, 15.00 min, S,  70 deg, 30.00 min, W,   250 G, 00/1995,"},
      // West 0 became 360, and 0 where the mid-latitude look-up changed it.
      {Place("N", 30, "W", 0, "G", 250, 0, "03/1990"), 30, 360,
       "30 deg,  0.00 min, N,   0 deg,  0.00 min, W,"},
      {Place("N", 30, "W", 0, "G", 250, 0, "03/1990"), 30, 0,
       "30 deg,  0.00 min, N,   0 deg,  0.00 min, W,"},
      {Place("S", 60, "W", 180, "F", 0, 0, "03/1990"), -60, 180,
       "60 deg,  0.00 min, S, 180 deg,  0.00 min, W,     0 F, 03/1990,"},
      // West as entered: 1.356 minutes. Turned back from 327.9774 east, the
      // single's last digit would make them 1.35.
      {Place("N", 30, "W", 32.0226f, "G", 250, 0, "03/1990"), 30,
       platform::StoreSingle(360.0L - 32.0226f), "30 deg,  0.00 min, N,  32 deg,  1.36 min, W,"},
      {Place("N", 89.9999f, "E", 179.9999f, "G", 73, 0, "03/1990"), 89.9999f, 179.9999f,
       "90 deg,  0.00 min, N, 180 deg,  0.00 min, E,    73 G,"},
      // Either side of 59.95 minutes, both hemispheres: 59.946 print as
      // 59.95 and stay; 59.952 make the next degree.
      {Place("S", 45.9991f, "W", 10.9991f, "G", 250, 0, "03/1990"), -45.9991f,
       platform::StoreSingle(360.0L - 10.9991f), "45 deg, 59.95 min, S,  10 deg, 59.95 min, W,"},
      {Place("S", 45.9992f, "W", 10.9992f, "G", 250, 0, "03/1990"), -45.9992f,
       platform::StoreSingle(360.0L - 10.9992f), "46 deg,  0.00 min, S,  11 deg,  0.00 min, W,"},
      {Place("N", 45.9991f, "E", 10.9992f, "F", 60000, 0, "03/1990"), 45.9991f, 10.9992f,
       "45 deg, 59.95 min, N,  11 deg,  0.00 min, E, 60000 F,"},
  };
  // Only the beginning is compared, up to the length of the expected text, so the rate of 1000 has
  // no influence on the result.
  for (const Case& c : cases) {
    const std::string line = FormatRateLine(c.place, c.latitude, c.longitude, 1000);
    EXPECT_EQ(line.substr(0, std::string(c.start).size()), c.start) << line;
  }
}

}  // namespace
