// ADDAPORT with scripted keys: FILE-1.V4 byte for byte after a first airport,
// a correction of a code held twice, both alias cases, the screens of a known
// airport, F10 and F1 in the dialogue, reindex after every change and only
// then, and saves that fail.
#include <filesystem>

#include <gtest/gtest.h>

#include "airport-editor/tests/hubedit-fixture.h"
#include "platform/console.h"
#include "platform/errors.h"

namespace {

namespace fs = std::filesystem;
using namespace hubedit_test;
using testsupport::Airport;
using testsupport::ColoursAre;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::FileIsThere;
using testsupport::ReadFileBytes;
using testsupport::ScreenRow;
using testsupport::TextIs;
using testsupport::WriteAirportFile;

// The keys of a whole airport after its code: name, city, 45 30 N, 73 W,
// 100 feet, confirmed.
const std::string kMyField = "my field\rhometown\rn\r45\r30\rw\r73\r0\r100\ry";

mainprog::AirportRecord MyField(std::string_view code) {
  return Airport(code, "HOMETOWN", "MY FIELD", "45300000", "073000000", "001000");
}

const mainprog::AirportRecord kEgll = Airport("EGLL", "LONDON", "HEATHROW");
const mainprog::AirportRecord kKjfkVorn = Airport("KJFK", "NEW YORK", "JOHN F KENNEDY INTL");

using AddAirportTest = HubeditTest;

TEST_F(AddAirportTest, TheFirstAirportCreatesFileOneAndNothingElse) {
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ADDAPORT(); }));
  EXPECT_EQ(ScreenRow(1), Col(2, " To return to previous menu, press <F1>"));
  EXPECT_TRUE(ColoursAre(1, 2, 40, 15, 12));
  EXPECT_TRUE(TextIs(4, 10, "Airport code (ICAO or other, up to 6 characters) ? "));
  EXPECT_TRUE(testsupport::CursorIs(4, 61, true));

  keys_.Type("zzzz\r" + kMyField + "n");
  hubedit::ADDAPORT();
  // Without records there is no search, so neither codes nor VORN nor VURK
  // is needed, and none is made.
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), MyField("ZZZZ").Encode());
  EXPECT_EQ(DirectoryNames(dir_.path()), std::vector<std::string>{"FILE-1.V4"});
  EXPECT_EQ(runner_.Programs(), std::vector<std::string>{"reindex"});
  EXPECT_TRUE(runner_.calls()[0].args.empty());
}

TEST_F(AddAirportTest, TheScreensOfANewAirport) {
  keys_.Type("zzzz\r" "my field\rhometown\r" "n\r45\r30\r" "w\r73\r0\r" "100\r");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ADDAPORT(); }));
  EXPECT_EQ(ScreenRow(1), RowWith({{2, " To return to previous menu, press <F1>"}}))
      << "the F10 banner is blanked for the question";
  EXPECT_EQ(ScreenRow(15), Col(20, "Elevation <feet> ? 100"));
  EXPECT_TRUE(TextIs(18, 34, "   Is this information correct <Y/N> ?  "));

  keys_.Type("zzzz\r" "my field\r");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ADDAPORT(); }));
  EXPECT_EQ(ScreenRow(4), Col(10, "Airport code (ICAO or other, up to 6 characters) ? ZZZZ"));
  EXPECT_EQ(ScreenRow(6), Col(20, "Airport name ? MY FIELD"));
  EXPECT_TRUE(TextIs(7, 20, "City, State and/or Country ? "));
  EXPECT_TRUE(testsupport::CursorIs(7, 49, true));

  // A name that begins with a blank is blanked and asked again.
  keys_.Type("zzzz\r" " x\r");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ADDAPORT(); }));
  EXPECT_EQ(ScreenRow(6), Col(20, "Airport name ?"));
  EXPECT_TRUE(testsupport::CursorIs(6, 35, true));
}

TEST_F(AddAirportTest, ACodeHeldTwiceIsCorrectedInItsFirstRecord) {
  const auto one = Airport("KJFK", "ONE"), two = Airport("KJFK", "TWO");
  const auto zzzz = Airport("ZZZZ");
  WriteAirportFile("FILE-1.V4", {one, two, zzzz});
  testsupport::WriteFileBytes("codes", "LHR,EGLL\r\n");
  // The bisection shows record 2; the save overwrites record 1.
  keys_.Type("kjfk\r");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ADDAPORT(); }));
  EXPECT_EQ(ScreenRow(14), RowWith({{18, "\xBA"}, {23, "Location  TWO"}, {66, "\xBA"}}));

  keys_.Type("kjfk\ry" + kMyField + "n" + "x");
  hubedit::ADDAPORT();
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), Bytes({MyField("KJFK"), two, zzzz}));
  // The code is still held twice: reported with a beep, then reindex.
  EXPECT_EQ(platform::BellCount(), 1);
  EXPECT_EQ(runner_.Programs(), std::vector<std::string>{"reindex"});
}

TEST_F(AddAirportTest, AKnownAirportIsShownFramedAndAskedAbout) {
  const auto longName = Airport("KJFK", "NEW YORK", "JOHN F KENNEDY INTERNATIONAL A");
  ASSERT_EQ(longName.name.size(), 30u);
  WriteAirportFile("FILE-1.V4", {kEgll, longName});
  testsupport::WriteFileBytes("codes", "JFK,KJFK\r\n");
  keys_.Type("jfk\r");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ADDAPORT(); }));
  EXPECT_EQ(ScreenRow(9), Col(18, "\xC9" + std::string(47, '\xCD') + "\xBB"));
  EXPECT_EQ(ScreenRow(10), RowWith({{18, "\xBA"}, {22, " This airport is already in database"},
                                    {66, "\xBA"}}));
  EXPECT_EQ(ScreenRow(11), RowWith({{18, "\xBA"}, {66, "\xBA"}}));
  EXPECT_EQ(ScreenRow(12), RowWith({{18, "\xBA"}, {23, "ICAO code  JFK/KJFK"}, {66, "\xBA"}}));
  // The frame stands over the name's 30th character.
  EXPECT_EQ(ScreenRow(13),
            RowWith({{18, "\xBA"}, {23, "Airport name  JOHN F KENNEDY INTERNATIONAL \xBA"}}));
  EXPECT_EQ(ScreenRow(17), RowWith({{18, "\xBA"}, {23, "Elevation  13 feet"}, {66, "\xBA"}}));
  EXPECT_EQ(ScreenRow(18), Col(18, "\xC8" + std::string(47, '\xCD') + "\xBC"));
  EXPECT_EQ(ScreenRow(22), Col(23, "Do you wish to make corrections <Y/N> ?"));
  EXPECT_FALSE(platform::CursorVisible());

  // A correction keeps the typed code on its screen.
  keys_.Type("jfk\ry");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ADDAPORT(); }));
  EXPECT_EQ(ScreenRow(1), Col(2, " To return to previous menu, press <F1>"));
  EXPECT_EQ(ScreenRow(5), Col(20, "Airport code:  JFK"));
  EXPECT_EQ(ScreenRow(7), Col(20, "Airport name ?"));

  // No correction: the more-airports question at column 20, nothing written.
  const std::string before = ReadFileBytes("FILE-1.V4");
  keys_.Type("jfk\rn");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ADDAPORT(); }));
  EXPECT_EQ(ScreenRow(10), Col(20, "More airports to add or changes to make <Y/N> ?"));
  EXPECT_TRUE(testsupport::CursorIs(11, 1, false));
  keys_.Type("jfk\rnn");
  hubedit::ADDAPORT();
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), before);
  EXPECT_TRUE(runner_.calls().empty()) << "no change, no reindex";
}

TEST_F(AddAirportTest, AnAliasCorrectsTheAirportUnderItsDatabaseCode) {
  WriteAirportFile("VORN", {kEgll, kKjfkVorn});
  const std::string vorn = ReadFileBytes("VORN");
  testsupport::WriteFileBytes("codes", "LAX,KLAX\r\nJFK,KJFK\r\n");

  // In FILE-1.V4: corrected in place.
  WriteAirportFile("FILE-1.V4", {kEgll, Airport("KJFK", "OLD CITY")});
  keys_.Type("jfk\ry" + kMyField + "n");
  hubedit::ADDAPORT();
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), Bytes({kEgll, MyField("KJFK")}));

  // Only in VORN: copied into FILE-1.V4 under KJFK, VORN untouched; the
  // screen after the save asks at column 18.
  WriteAirportFile("FILE-1.V4", {Airport("ZZZZ")});
  keys_.Type("jfk\ry" + kMyField);
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ADDAPORT(); }));
  EXPECT_EQ(ScreenRow(10), Col(18, "More airports to add or changes to make <Y/N> ?"));
  EXPECT_TRUE(testsupport::CursorIs(10, 67, false));
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), Bytes({Airport("ZZZZ"), MyField("KJFK")}))
      << "appended; sorted when the dialogue is left";
  WriteAirportFile("FILE-1.V4", {Airport("ZZZZ")});
  keys_.Type("jfk\ry" + kMyField + "n");
  hubedit::ADDAPORT();
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), Bytes({MyField("KJFK"), Airport("ZZZZ")}));
  EXPECT_EQ(ReadFileBytes("VORN"), vorn);
  EXPECT_FALSE(FileIsThere("VURK"));

  // FILE-1.V4 empty: no search, still stored under KJFK; a missing codes
  // file then is no error.
  fs::remove("FILE-1.V4");
  keys_.Type("jfk\r" + kMyField + "n");
  hubedit::ADDAPORT();
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), MyField("KJFK").Encode());
  fs::remove("FILE-1.V4");
  fs::remove("codes");
  keys_.Type("jfk\r" + kMyField + "n");
  hubedit::ADDAPORT();
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), MyField("JFK").Encode());
  EXPECT_EQ(runner_.CountOf("reindex"), 4);
}

TEST_F(AddAirportTest, RecordsInFileOneAndNoCodesFileIsFileNotFound) {
  WriteAirportFile("FILE-1.V4", {kEgll});
  keys_.Type("kjfk\r");
  try {
    hubedit::ADDAPORT();
    ADD_FAILURE() << "no codes file went unnoticed";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
  }
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), kEgll.Encode());
}

TEST_F(AddAirportTest, F10RestartsTheCoordinateBlockKeepingNameAndCity) {
  keys_.Type("zzzz\rmy field\rhometown\r" "s\r1").Press(F(10));
  keys_.Type("n\r45\r30\rw\r7").Press(F(10));
  keys_.Type("n\r45\r30\rw\r73\r0\r1").Press(F(10));
  keys_.Type("n\r45\r30\rw\r73\r0\r100\ryn");
  hubedit::ADDAPORT();
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), MyField("ZZZZ").Encode());

  // Each restart is the latitude screen afresh.
  fs::remove("FILE-1.V4");
  keys_.Type("zzzz\rmy field\rhometown\r" "s\r1").Press(F(10));
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ADDAPORT(); }));
  EXPECT_EQ(ScreenRow(5), Col(20, "Geographic latitude:"));
  EXPECT_EQ(ScreenRow(6), Col(23, "North or South <N/S> ?"));
  EXPECT_EQ(ScreenRow(7), "");
  EXPECT_EQ(hubedit::F10Flag, "");
}

TEST_F(AddAirportTest, F1DropsTheAirportTypedButAnEarlierSaveIsSortedAndIndexed) {
  WriteAirportFile("FILE-1.V4", {Airport("ZZZZ")});
  testsupport::WriteFileBytes("codes", "");
  keys_.Type("aaaa\r" + kMyField + "y" + "bbbb\rsecond\r").Press(F(1));
  hubedit::ADDAPORT();
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), Bytes({MyField("AAAA"), Airport("ZZZZ")}));
  EXPECT_EQ(runner_.Programs(), std::vector<std::string>{"reindex"});
  EXPECT_EQ(hubedit::F1Flag, "F1");

  // Refused at the confirmation, then F1: nothing written, no reindex.
  runner_.Clear();
  hubedit::F1Flag.clear();
  const std::string before = ReadFileBytes("FILE-1.V4");
  keys_.Type("cccc\rmy field\rhometown\rn\r45\r30\rw\r73\r0\r100\rn").Press(F(1));
  hubedit::ADDAPORT();
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), before);
  EXPECT_TRUE(runner_.calls().empty());
}

TEST_F(AddAirportTest, AFailedSaveLeavesFileOneAsItWasAndNoStrayFile) {
  WriteAirportFile("FILE-1.V4", {Airport("AAAA"), Airport("BBBB"), Airport("CCCC")});
  testsupport::WriteFileBytes("codes", "");
  const std::string before = ReadFileBytes("FILE-1.V4");
  keys_.Type("zzzz\r" + kMyField);
  EXPECT_TRUE(FailsWithDiskFull(300, [] { hubedit::ADDAPORT(); }));
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), before) << "the append is cut back";
  EXPECT_EQ(DirectoryNames(dir_.path()), (std::vector<std::string>{"FILE-1.V4", "codes"}));

  // The first save of all, failing, leaves no FILE-1.V4.
  fs::remove("FILE-1.V4");
  keys_.Type("zzzz\r" + kMyField);
  EXPECT_TRUE(FailsWithDiskFull(50, [] { hubedit::ADDAPORT(); }));
  EXPECT_EQ(DirectoryNames(dir_.path()), std::vector<std::string>{"codes"});
  EXPECT_TRUE(runner_.calls().empty());
}

}  // namespace
