// The whole dialogue with scripted keys: what reaches the BIG file, byte
// for byte; duplicates; F1 at every armed wait; F5 only at the code field;
// the screen for a month without a potential.
#include <gtest/gtest.h>

#include <filesystem>

#include "flight-entry/airport-entry.h"
#include "flight-entry/big-file-menu.h"
#include "flight-entry/flight-entry.h"
#include "flight-entry/tests/tripedit-fixture.h"
#include "main-program/potentials.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "testsupport/file-size-limit.h"

namespace {

namespace fs = std::filesystem;
using namespace tripeditfixture;
using testsupport::ColoursAre;
using testsupport::F;
using testsupport::FileIsThere;
using testsupport::kEnter;
using testsupport::ReadFileBytes;
using testsupport::ScreenDump;
using testsupport::TextIs;
using testsupport::WriteFileBytes;

// A test scripts the keys of a session, runs the whole program and checks how it ended: "kovamain"
// for the hand-over, "(waiting)" for a script that ran out. Then it reads the BIG file or the
// screen.
class Dialogue : public TripeditTest {};

// Needed because ScreenRow drops trailing blanks while some expected lines end in one. The result
// points into the caller's text, which must outlive it.
std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

TEST_F(Dialogue, FirstFlightCreatesTheNewBigFileInUpperCase) {
  TypeField(keys_, "test.big");
  TypeFlight(keys_, FlightKeys{});
  // The answer to "More flights", which ends the session and leads to the hand-over.
  keys_.Type("n");
  EXPECT_EQ(RunProgram(), "kovamain") << ScreenDump();
  // The defaults of FlightKeys and BigRecord describe the same flight. The date is typed first,
  // but the identification is the first line of the record.
  EXPECT_EQ(ReadFileBytes("TEST.BIG"), BigRecord("AB 1"));
  // Where the file system ignores case, both names find the one file. The check fails only if the
  // lower-case name exists alone.
  EXPECT_FALSE(FileIsThere("test.big") && !FileIsThere("TEST.BIG"));
  EXPECT_FALSE(FileIsThere("GOBACK"));
  EXPECT_EQ(runner_.Programs(), std::vector<std::string>{"kovamain"});
}

TEST_F(Dialogue, ValuesAreWrittenAsTypedAndAnAliasAsItsDatabaseCode) {
  WriteFileBytes("DEMO.BIG", BigRecord("OLD 1"));
  TypeField(keys_, "1");
  FlightKeys f;
  f.identification = "  Lax-1 (b) ";
  f.date = "00/1990";
  f.origin = "jfk";
  f.destination = "lhr";
  f.n = "02";
  f.climb = "05";
  // Leading zeros must reach the file, which shows that the typed text is written and not a number
  // formatted anew: 09000 and 0030 become "09000,  0030".
  f.legs = {{"09000", "0030"}, {"35000", "0400"}};
  f.descent = "09";
  TypeFlight(keys_, f);
  keys_.Type("n");
  EXPECT_EQ(RunProgram(), "kovamain") << ScreenDump();
  // The field makes letters upper case; blanks stay as typed.
  EXPECT_EQ(ReadFileBytes("DEMO.BIG"),
            BigRecord("OLD 1") +
                "  LAX-1 (B) \r\n00/1990\r\nKJFK\r\nEGLL\r\n02\r\n05\r\n09000,  0030\r\n"
                "35000,  0400\r\n09\r\n___________\r\n");
}

// A Ctrl-Z left in place would hide the new record, since reading stops there. A missing line end
// would join the new identification to the underscores before it.
TEST_F(Dialogue, AppendsAfterAFinalCtrlZOrAMissingLineEnd) {
  struct Case {
    const char* name;
    std::string before;
    std::string kept;
  };
  const std::string old = BigRecord("OLD 1");
  // In the second case the last two bytes, CR LF, are cut off, and the append must put them back,
  // so the file begins with the whole old record again. Lines ending in LF stay as they are, and
  // only the new record gets CR LF.
  const std::vector<Case> cases = {
      {"Ctrl-Z", old + "\x1a", old},
      {"no final CR LF", old.substr(0, old.size() - 2), old},
      {"LF lines", "OLD 1\n03/1990\nKJFK\nEGLL\n1\n20\n35000,  300\n25\n___________\n",
       "OLD 1\n03/1990\nKJFK\nEGLL\n1\n20\n35000,  300\n25\n___________\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScriptedKeys keys;
    // Written anew for each case: the run before has added AB 1, which would now be refused as a
    // duplicate.
    WriteFileBytes("DEMO.BIG", c.before);
    TypeField(keys, "1");
    TypeFlight(keys, FlightKeys{});
    keys.Type("n");
    EXPECT_EQ(RunProgram(), "kovamain") << ScreenDump();
    EXPECT_EQ(ReadFileBytes("DEMO.BIG"), c.kept + BigRecord("AB 1"));
  }
}

TEST_F(Dialogue, NoAtTheReviewThenYesWritesOnlyTheSecondAltitudes) {
  TypeField(keys_, "new.big");
  FlightKeys f;
  TypeFlightStart(keys_, f);
  TypeAltitudes(keys_, f);
  // No at the review leads back to the number of altitudes. The date, identification and airports
  // are kept, so only the altitude part is typed again.
  keys_.Type("n");
  f.n = "1";
  f.legs = {{"41000", "380"}};
  TypeAltitudes(keys_, f);
  keys_.Type("y").Type("n");
  EXPECT_EQ(RunProgram(), "kovamain") << ScreenDump();
  // One altitude line shows that the first two were dropped and not added to.
  EXPECT_EQ(ReadFileBytes("NEW.BIG"),
            "AB 1\r\n03/1990\r\nKJFK\r\nEGLL\r\n1\r\n20\r\n41000,  380\r\n25\r\n___________\r\n");
}

TEST_F(Dialogue, TwoFlightsInOneSessionAndTheSecondIdentificationChecked) {
  TypeField(keys_, "new.big");
  TypeFlight(keys_, FlightKeys{});
  keys_.Type("y");  // more flights
  // The same identification in another case is refused; then a new one.
  TypeField(keys_, "03/1990");
  // NEW.BIG did not exist when the session began, so this refusal shows that a flight just written
  // counts as used too.
  TypeField(keys_, "ab 1");
  keys_.Type(" ");  // any key after the message
  FlightKeys second;
  second.identification = "AB 2";
  second.date = "03/1990";
  // After the message only the identification is asked again. The date typed before it stays,
  // which is why no date comes here.
  TypeField(keys_, second.identification);
  keys_.Type("y");
  TypeField(keys_, "KJFK");
  keys_.Type("y");
  TypeField(keys_, "YSSY");
  keys_.Type("y");
  // Only the altitude fields are taken from second; its airports are not used, as YSSY was typed
  // by hand above.
  TypeAltitudes(keys_, second);
  keys_.Type("y").Type("n");
  EXPECT_EQ(RunProgram(), "kovamain") << ScreenDump();
  EXPECT_EQ(ReadFileBytes("NEW.BIG"),
            BigRecord("AB 1") + BigRecord("AB 2", "03/1990", "KJFK", "YSSY"));
}

// The duplicate message and what clears it.
TEST_F(Dialogue, DuplicateIdentificationsAreRefusedWithTheirMessage) {
  // The stored identifications differ in case and outer blanks, so that both sides of the
  // comparison are put to the test.
  WriteFileBytes("DEMO.BIG", BigRecord("Ab 1") + BigRecord("  LONG ONE  ") + BigRecord("X-9"));
  struct Case {
    const char* typed;
    bool duplicate;
  };
  // Case and outer blanks make no difference. Blanks inside do, so "LONG  ONE" with two is a new
  // identification, and so are AB and AB 10, which match AB 1 only in part.
  const std::vector<Case> cases = {
      {"AB 1", true},     {"ab 1", true},  {" ab 1  ", true}, {"long one", true},
      {"LONG ONE ", true}, {"x-9", true},  {"AB 10", false},  {"AB", false},
      {"LONG  ONE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    testsupport::ScriptedKeys keys;
    flightentry::StartTripedit();
    TypeField(keys, "1");
    TypeField(keys, "03/1990");
    TypeField(keys, c.typed);
    EXPECT_EQ(RunProgram(), "(waiting)");
    const std::string message = "This flight identification is already used in database DEMO.BIG";
    if (c.duplicate) {
      EXPECT_TRUE(TextIs(8, 15, message));
      EXPECT_TRUE(TextIs(9, 15, "To enter a different flight identification, press any key."));
      EXPECT_TRUE(testsupport::BlankFrom(7, 1));
    } else {
      // An identification that is free goes straight to the confirmation question.
      EXPECT_TRUE(TextIs(16, 35, "IS THIS INFORMATION CORRECT ?  <Y/N> ")) << ScreenDump();
    }
  }
}

TEST_F(Dialogue, AfterTheDuplicateMessageTheIdentificationIsAskedAgain) {
  WriteFileBytes("DEMO.BIG", BigRecord("AB 1"));
  TypeField(keys_, "1");
  TypeField(keys_, "03/1990");
  TypeField(keys_, "AB 1");
  keys_.Type("x");
  EXPECT_EQ(RunProgram(), "(waiting)");
  EXPECT_EQ(testsupport::ScreenRow(6), std::string(14, ' ') + "Flight identification ?");
  // Both message lines, on rows 8 and 9, must be erased before the question is asked again.
  for (int row = 7; row <= 15; ++row) EXPECT_TRUE(testsupport::BlankFrom(row, 1)) << row;
  EXPECT_TRUE(TextIs(4, 15, "Date of flight (MM/YYYY) ?  03/1990"));
  // The question ends at column 37 and two blanks follow, which puts the empty field at column 40.
  EXPECT_TRUE(testsupport::CursorIs(6, 40, true));
}

TEST_F(Dialogue, AnAbandonedEntryLeavesTheIdentificationFree) {
  WriteFileBytes("DEMO.BIG", BigRecord("OLD"));
  TypeField(keys_, "1");
  TypeField(keys_, "03/1990");
  TypeField(keys_, "AB 1");
  keys_.Type("n");  // not correct: the date and identification again
  // The same identification is typed a second time. It would be refused here if it were marked as
  // used when typed and not when its flight is written.
  TypeFlight(keys_, FlightKeys{});
  keys_.Type("n");
  EXPECT_EQ(RunProgram(), "kovamain") << ScreenDump();
  EXPECT_EQ(ReadFileBytes("DEMO.BIG"), BigRecord("OLD") + BigRecord("AB 1"));
}

TEST_F(Dialogue, IdenticalAirportsStartTheFlightAgainWithTheIdentificationFree) {
  TypeField(keys_, "new.big");
  TypeField(keys_, "03/1990");
  TypeField(keys_, "AB 1");
  keys_.Type("y");
  TypeField(keys_, "KJFK");
  keys_.Type("y");
  TypeField(keys_, "KJF2");  // the same position, another code
  keys_.Type("y");
  // F1 only clears the message here. Had it handed over, the flight typed next would not have
  // reached NEW.BIG.
  keys_.Press(F(1));
  TypeFlight(keys_, FlightKeys{});
  keys_.Type("n");
  EXPECT_EQ(RunProgram(), "kovamain") << ScreenDump();
  EXPECT_EQ(ReadFileBytes("NEW.BIG"), BigRecord("AB 1"));
}

TEST_F(Dialogue, ABlankIdentificationIsErasedAndAskedAgain) {
  TypeField(keys_, "new.big");
  TypeField(keys_, "03/1990");
  TypeField(keys_, "   ");
  EXPECT_EQ(RunProgram(), "(waiting)");
  EXPECT_EQ(testsupport::ScreenRow(6), std::string(14, ' ') + "Flight identification ?");
  EXPECT_TRUE(testsupport::CursorIs(6, 40, true));
  // The field erases an entry that starts with a number above 99999 or with a minus sign. 1E7 is
  // read with its exponent as ten million, and "-0A" goes although its number is zero.
  for (const char* typed : {"1234567", "1E7", "-5", "-0A"}) {
    SCOPED_TRACE(typed);
    testsupport::ScriptedKeys keys;
    TypeField(keys, "new.big");
    TypeField(keys, "03/1990");
    TypeField(keys, typed);
    EXPECT_EQ(RunProgram(), "(waiting)");
    EXPECT_EQ(testsupport::ScreenRow(6), std::string(14, ' ') + "Flight identification ?");
    // The confirmation question would stand on row 16, so an empty row shows that the entry was
    // not accepted.
    EXPECT_EQ(testsupport::ScreenRow(16), "");
  }
}

TEST_F(Dialogue, AMonthWithoutPotentialShowsItsScreenThenAsksTheDateAgain) {
  TypeField(keys_, "new.big");
  // No list in the fixture has a potential for this month.
  TypeField(keys_, "05/2030");
  EXPECT_EQ(RunProgram(), "(waiting)");
  EXPECT_TRUE(TextIs(1, 1, kBanner));
  EXPECT_TRUE(ColoursAre(1, 1, static_cast<int>(kBanner.size()), 15, 4));
  EXPECT_TRUE(TextIs(8, 10, "A heliocentric potential for 05/2030 is not in the database."));
  EXPECT_TRUE(testsupport::BlankFrom(9, 1));
  const std::string prompt = " To choose another date press any key ";
  EXPECT_TRUE(TextIs(10, 20, prompt));
  EXPECT_TRUE(ColoursAre(10, 20, static_cast<int>(prompt.size()), 15, 1));
  EXPECT_TRUE(testsupport::BlankFrom(11, 1));
  const std::vector<std::string> lines = {
      "To enter a heliocentric potential into the database, go to the ",
      "MAIN MENU and select item <5>, then select item <1> on the ",
      "DATABASE MENU.",
      "",
      "For heliocentric potentials of recent dates, see our Web site.",
      std::string(mainprog::kPotentialWebAddress[0]),
      std::string(mainprog::kPotentialWebAddress[1]),
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = 12 + static_cast<int>(i);
    // Seven lines from row 12 to row 18, each starting at column 10. The blank at the end of some
    // of them can't be seen in ScreenRow, so it is trimmed from the expected text.
    EXPECT_EQ(testsupport::ScreenRow(row),
              lines[i].empty() ? "" : std::string(9, ' ') + std::string(TrimEnd(lines[i])))
        << row;
    if (!lines[i].empty()) {
      EXPECT_TRUE(ColoursAre(row, 10, 5, 15, 0)) << row;
    }
  }

  // Any key: the date is asked again; a month with a potential goes on.
  testsupport::ScriptedKeys keys;
  TypeField(keys, "new.big");
  TypeField(keys, "05/2030");
  keys.Type("x");
  // A month that the fixture does list, so the dialogue moves on to the identification.
  TypeField(keys, "07/2014");
  EXPECT_EQ(RunProgram(), "(waiting)");
  EXPECT_TRUE(TextIs(6, 15, "Flight identification ?  ")) << ScreenDump();

  // F1 on that screen leaves.
  testsupport::ScriptedKeys leave;
  TypeField(leave, "new.big");
  TypeField(leave, "05/2030");
  leave.Press(F(1));
  EXPECT_EQ(RunProgram(), "kovamain");
}

// F1 at every wait where it is armed: the hand-over, and nothing written.
TEST_F(Dialogue, FOneAtEveryArmedWaitHandsOverAndWritesNothing) {
  const std::string old = BigRecord("OLD");
  struct Case {
    const char* where;
    std::function<void(testsupport::ScriptedKeys&)> keysBefore;
  };
  // Goes as far as the confirmed identification; the lambda after it adds both airports. The cases
  // build on these two and type just what is still needed to reach their own wait.
  auto start = [](testsupport::ScriptedKeys& k) {
    TypeField(k, "1");
    TypeField(k, "03/1990");
    TypeField(k, "AB 1");
    k.Type("y");
  };
  auto airports = [start](testsupport::ScriptedKeys& k) {
    start(k);
    TypeField(k, "KJFK");
    k.Type("y");
    TypeField(k, "EGLL");
    k.Type("y");
  };
  // Each entry must stop exactly at the wait it names, since F1 is the next key. Some stop inside
  // a half-typed field, where F1 must work as well.
  const std::vector<Case> cases = {
      {"item number", [](auto&) {}},
      {"item number typed", [](auto& k) { k.Type("1"); }},
      {"new name", [](auto& k) { TypeField(k, "2"); k.Type("abc"); }},
      {"date", [](auto& k) { TypeField(k, "1"); k.Type("03/19"); }},
      {"date message", [](auto& k) { TypeField(k, "1"); TypeField(k, "3/1990"); }},
      {"potential missing", [](auto& k) { TypeField(k, "1"); TypeField(k, "05/2030"); }},
      {"identification", [](auto& k) { TypeField(k, "1"); TypeField(k, "03/1990"); k.Type("AB"); }},
      {"duplicate wait", [](auto& k) { TypeField(k, "1"); TypeField(k, "03/1990"); TypeField(k, "old"); }},
      {"confirmation", [](auto& k) { TypeField(k, "1"); TypeField(k, "03/1990"); TypeField(k, "AB 1"); }},
      {"origin code", [start](auto& k) { start(k); k.Type("KJ"); }},
      {"destination code", [start](auto& k) { start(k); TypeField(k, "KJFK"); k.Type("y"); }},
      {"number of altitudes", [airports](auto& k) { airports(k); }},
      {"climb", [airports](auto& k) { airports(k); TypeField(k, "2"); }},
      {"altitude", [airports](auto& k) { airports(k); TypeField(k, "2"); TypeField(k, "20"); }},
      {"minutes", [airports](auto& k) { airports(k); TypeField(k, "2"); TypeField(k, "20"); TypeField(k, "35000"); }},
      {"second minutes", [airports](auto& k) {
         airports(k); TypeField(k, "2"); TypeField(k, "20"); TypeField(k, "35000"); TypeField(k, "300");
         TypeField(k, "37000"); }},
      {"below airport", [start](auto& k) {
         start(k); TypeField(k, "HIGH"); k.Type("y"); TypeField(k, "EGLL"); k.Type("y");
         TypeField(k, "1"); TypeField(k, "20"); TypeField(k, "1000"); TypeField(k, "300");
         k.Type("x"); }},
      {"descent", [airports](auto& k) {
         airports(k); TypeField(k, "1"); TypeField(k, "20"); TypeField(k, "35000"); TypeField(k, "300"); }},
      {"review", [airports](auto& k) {
         airports(k); TypeField(k, "1"); TypeField(k, "20"); TypeField(k, "35000"); TypeField(k, "300");
         TypeField(k, "25"); }},
      {"review pause", [airports](auto& k) {
         // With ten altitudes the review pauses before its question, and that pause is a wait of
         // its own.
         airports(k); TypeField(k, "10"); TypeField(k, "20");
         for (int i = 0; i < 10; ++i) { TypeField(k, "35000"); TypeField(k, "30"); }
         TypeField(k, "25"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // Every round starts from the same file, so item 1 is DEMO.BIG and item 2 creates a new one.
    WriteFileBytes("DEMO.BIG", old);
    testsupport::ScriptedKeys keys;
    c.keysBefore(keys);
    keys.Press(F(1));
    EXPECT_EQ(RunProgram(), "kovamain") << ScreenDump();
    // All keys were used, so the hand-over came from the final F1 and not from an earlier step.
    EXPECT_EQ(keys.Remaining(), 0u);
    EXPECT_EQ(ReadFileBytes("DEMO.BIG"), old);
    EXPECT_FALSE(FileIsThere("GOBACK"));
    EXPECT_EQ(fs::directory_entry("DEMO.BIG").file_size(), old.size());
    // The runner belongs to the fixture and collects the programs of all rounds, so only the last
    // one is looked at.
    EXPECT_EQ(runner_.Programs().back(), "kovamain");
  }
}

TEST_F(Dialogue, FOneIsIgnoredWhereItIsDisarmed) {
  // The not-found menu, the N menu and "More flights" take F1 as no key.
  TypeField(keys_, "new.big");
  TypeField(keys_, "03/1990");
  TypeField(keys_, "AB 1");
  keys_.Type("y");
  TypeField(keys_, "NONE");
  // The code is unknown, so its menu is open. A hand-over here, or at the F1 after the "n" below,
  // would end the run before the flight is written.
  keys_.Press(F(1));
  TypeField(keys_, "1");  // another code
  TypeField(keys_, "KJFK");
  keys_.Type("n");
  keys_.Press(F(1));
  TypeField(keys_, "1");
  TypeField(keys_, "KJFK");
  keys_.Type("y");
  TypeField(keys_, "EGLL");
  keys_.Type("y");
  TypeAltitudes(keys_, FlightKeys{});
  keys_.Type("y");
  keys_.Press(F(1));
  keys_.Type("n");
  EXPECT_EQ(RunProgram(), "kovamain") << ScreenDump();
  EXPECT_EQ(ReadFileBytes("NEW.BIG"), BigRecord("AB 1"));
}

TEST_F(Dialogue, FFiveAtTheCodeFieldShowsTheAirportListThenAsksTheCodeAnew) {
  TypeField(keys_, "new.big");
  TypeField(keys_, "03/1990");
  TypeField(keys_, "AB 1");
  keys_.Type("y");
  keys_.Type("KJ");
  keys_.Press(F(5));
  EXPECT_EQ(RunProgram(), "(waiting)");
  // The browser: its heading, and the first airports by city.
  EXPECT_TRUE(TextIs(1, 1, "  CITY")) << ScreenDump();
  EXPECT_TRUE(TextIs(24, 1, " To return to previous screen, type 3 and press <ENTER> "));
  // EDGETOWN is the first of the fixture's cities by name, so it must be on the first row below
  // the heading.
  EXPECT_NE(testsupport::ScreenRow(2).find("EDGETOWN"), std::string::npos) << ScreenDump();

  testsupport::ScriptedKeys keys;
  TypeField(keys, "new.big");
  TypeField(keys, "03/1990");
  TypeField(keys, "AB 1");
  keys.Type("y");
  keys.Type("KJ");
  keys.Press(F(5));
  // Item 3 leaves the browser and returns to the airport screen.
  TypeField(keys, "3");
  EXPECT_EQ(RunProgram(), "(waiting)");
  EXPECT_TRUE(TextIs(1, 1, kBanner));
  EXPECT_TRUE(TextIs(7, 15, "ORIGIN AIRPORT"));
  // The row holds the question alone: the KJ typed before F5 is gone, and the code must be typed
  // in full.
  EXPECT_EQ(testsupport::ScreenRow(9), std::string(14, ' ') + "Airport ICAO code ?");
  EXPECT_TRUE(TextIs(12, 15, "To search for airport code, press <F5> "));
  EXPECT_TRUE(testsupport::CursorIs(9, 36, true));
}

TEST_F(Dialogue, FFiveElsewhereIsDropped) {
  // At the date field and the altitude fields F5 changes nothing: the
  // fields go on and take the rest of what is typed.
  TypeField(keys_, "new.big");
  keys_.Type("03/");
  // Pressed in the middle of the date. If F5 cleared or ended the field, the rest, 1990, would not
  // make a valid date. The 35000 below is split in the same way.
  keys_.Press(F(5));
  keys_.Type("1990").Press(kEnter);
  TypeField(keys_, "AB 1");
  keys_.Type("y");
  TypeField(keys_, "KJFK");
  keys_.Type("y");
  TypeField(keys_, "EGLL");
  keys_.Type("y");
  keys_.Press(F(5));
  keys_.Type("2").Press(kEnter);
  TypeField(keys_, "20");
  keys_.Type("350");
  keys_.Press(F(5));
  keys_.Type("00").Press(kEnter);
  TypeField(keys_, "300");
  TypeField(keys_, "37000");
  TypeField(keys_, "100");
  keys_.Press(F(5));
  TypeField(keys_, "25");
  keys_.Type("y").Type("n");
  EXPECT_EQ(RunProgram(), "kovamain") << ScreenDump();
  EXPECT_EQ(ReadFileBytes("NEW.BIG"), BigRecord("AB 1"));
}

TEST_F(Dialogue, AFailedAppendLeavesTheFileAsItWasAndEndsTheProgram) {
  // The Ctrl-Z at the end makes the check stricter: an append has to remove it, so a failed one
  // must put it back.
  const std::string old = BigRecord("OLD 1") + "\x1a";
  WriteFileBytes("DEMO.BIG", old);
  TypeField(keys_, "1");
  TypeFlight(keys_, FlightKeys{});
  keys_.Type("n");
  int error = 0;
  {
    // Twenty bytes of room are less than one record, so the write begins but can't finish. The
    // block ends the limit before the file is checked.
    testsupport::FileSizeLimit limit(old.size() + 20);
    try {
      flightentry::RunTripedit();
    } catch (const platform::BasicError& e) {
      // A normal hand-over leaves error at 0, which then fails the comparison with kDiskFull.
      error = e.number();
    } catch (const testsupport::HandedOver&) {
    }
  }
  EXPECT_EQ(error, platform::kDiskFull);
  EXPECT_EQ(ReadFileBytes("DEMO.BIG"), old);
  EXPECT_TRUE(runner_.Programs().empty());
}

TEST_F(Dialogue, AReadOnlyBigFileIsRefusedAndLeftAsItWas) {
  const std::string old = BigRecord("OLD 1");
  WriteFileBytes("DEMO.BIG", old);
  fs::permissions("DEMO.BIG", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  {
    // Some users, such as root, may write in spite of the permissions, and then there is no
    // refusal to test. Opening for append and closing again leaves the bytes unchanged.
    std::FILE* probe = std::fopen("DEMO.BIG", "ab");
    if (probe != nullptr) {
      std::fclose(probe);
      GTEST_SKIP() << "this user may write a read-only file";
    }
  }
  TypeField(keys_, "1");
  TypeFlight(keys_, FlightKeys{});
  keys_.Type("n");
  int error = 0;
  try {
    flightentry::RunTripedit();
  } catch (const platform::BasicError& e) {
    error = e.number();
  }
  // Any error number will do; what counts is that the program ends with one and the file stays
  // whole.
  EXPECT_NE(error, 0);
  EXPECT_EQ(ReadFileBytes("DEMO.BIG"), old);
}

TEST_F(Dialogue, ABigFileCutInsideItsLastRecordEndsTheProgramBeforeAnything) {
  const std::string cut = BigRecord("OLD 1") + "OLD 2\r\n03/1990\r\nKJFK\r\n";
  WriteFileBytes("DEMO.BIG", cut);
  // The only input is the item number, so the error must come while the chosen file is read. If
  // the program went on to ask the date, the script would run out and the test would fail.
  TypeField(keys_, "1");
  int error = 0;
  try {
    flightentry::RunTripedit();
  } catch (const platform::BasicError& e) {
    error = e.number();
  }
  EXPECT_EQ(error, platform::kInputPastEndOfFile);
  EXPECT_EQ(ReadFileBytes("DEMO.BIG"), cut);
}

}  // namespace
