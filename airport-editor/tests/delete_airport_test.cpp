// DeleteAirport with scripted keys: each of its screens, the exact match on
// the 6-character code field, reindex only after a deletion, and a rewrite
// that fails.
#include <sys/stat.h>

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
using testsupport::CursorIs;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::ReadFileBytes;
using testsupport::ScreenRow;
using testsupport::TextIs;
using testsupport::WriteAirportFile;

// Returns 0 when the file cannot be examined. A file replaced by renaming a new one over it gets a
// different inode number even when the bytes are equal, so comparing two results shows a
// replacement that comparing contents would miss.
ino_t Inode(const char* name) {
  struct stat st {};
  return ::stat(name, &st) == 0 ? st.st_ino : 0;
}

::testing::AssertionResult PleaseWaitShown() {
  // Both rows are compared whole: row 13 holds nothing but the middle line of the box, and an
  // empty row 1 means the F1 hint is gone.
  if (ScreenRow(13) == Col(32, "\xBA PLEASE WAIT \xBA") && ScreenRow(1).empty()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << testsupport::ScreenDump();
}

using DeleteAirportTest = HubeditTest;

TEST_F(DeleteAirportTest, TheCodePromptAndACodeThatIsNotThere) {
  WriteAirportFile("FILE-1.V4", {Airport("KJFK")});
  WriteAirportFile("VORN", {Airport("EGLL")});
  // With no key scripted the dialogue stops at its first prompt. Each further call of
  // DeleteAirport starts the dialogue from the beginning, so every script here types the code
  // again.
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::DeleteAirport(); }));
  EXPECT_EQ(ScreenRow(1), " To return to previous menu, press <F1>");
  EXPECT_TRUE(ColoursAre(1, 1, 40, 15, 12));
  EXPECT_TRUE(TextIs(8, 20, "Code of airport to be deleted ? "));
  EXPECT_TRUE(CursorIs(8, 53, true));

  // Only FILE-1.V4 is searched: a code of VORN is not found.
  keys_.Type("egll\r");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::DeleteAirport(); }));
  EXPECT_EQ(ScreenRow(1), "");
  // The frame is 33 columns wide, from 23 to 55: a corner, 31 line characters and a corner. The
  // right-hand bar of row 8 must therefore stand at column 55.
  EXPECT_EQ(ScreenRow(7), Col(23, "\xC9" + std::string(31, '\xCD') + "\xBB"));
  EXPECT_EQ(ScreenRow(8), RowWith({{23, "\xBA"}, {25, "EGLL not found in FILE-1.V4"}, {55, "\xBA"}}));
  EXPECT_EQ(ScreenRow(9), Col(23, "\xC8" + std::string(31, '\xCD') + "\xBC"));
  EXPECT_EQ(ScreenRow(12), Col(20, "DELETE ANOTHER <Y/N> ?"));
  EXPECT_TRUE(CursorIs(13, 1, false));

  // The field takes no seventh character; then N ends with the wait box.
  keys_.Type("abcdefg\rn");
  hubedit::DeleteAirport();
  EXPECT_TRUE(PleaseWaitShown());
  keys_.Type("abcdefg\r");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::DeleteAirport(); }));
  // With a six-character code the message takes columns 25 to 53, so the blank checked at 54 is
  // the last cell before the frame.
  EXPECT_TRUE(TextIs(8, 25, "ABCDEF not found in FILE-1.V4 "));
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), Airport("KJFK").Encode());
  EXPECT_TRUE(runner_.calls().empty());
}

TEST_F(DeleteAirportTest, OneOfTwoEqualCodesDeleted) {
  const auto egll = Airport("EGLL"), one = Airport("KJFK", "ONE"), two = Airport("KJFK", "TWO");
  const auto zzzz = Airport("ZZZZ");
  WriteAirportFile("FILE-1.V4", {egll, one, two, zzzz});
  // A file named TEMP belongs to the user. The rewrite must neither use that name for its own work
  // nor remove the file.
  testsupport::WriteFileBytes("TEMP", "the user's own TEMP");
  keys_.Type("kjfk\r");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::DeleteAirport(); }));
  EXPECT_EQ(ScreenRow(1), "");
  EXPECT_EQ(ScreenRow(10), Col(23, "ICAO code  KJFK"));
  EXPECT_EQ(ScreenRow(12), Col(23, "Location  ONE"));
  EXPECT_EQ(ScreenRow(18), Col(20, "Delete this airport <Y/N> ?"));
  EXPECT_TRUE(CursorIs(19, 1, false));

  // The second record follows below the first question, whose line scrolls.
  keys_.Type("kjfk\ry");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::DeleteAirport(); }));
  EXPECT_EQ(ScreenRow(21), Col(23, "Location  TWO"));
  EXPECT_EQ(ScreenRow(18), Col(20, "Delete this airport <Y/N> ?"));

  // The run before broke off at the second question with Y already given for ONE, yet this run is
  // asked about ONE again. A Y is thus not written at once: the file changes only after the last
  // match has been answered. Here Y drops ONE, N keeps TWO, and the last N declines another
  // deletion.
  keys_.Type("kjfk\ryn" "n");
  hubedit::DeleteAirport();
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), Bytes({egll, two, zzzz}));
  EXPECT_EQ(ReadFileBytes("TEMP"), "the user's own TEMP");
  EXPECT_EQ(runner_.Programs(), std::vector<std::string>{"reindex"});
  EXPECT_TRUE(PleaseWaitShown());
  // The fixture armed F1 before the call, and the dialogue must leave it armed for whatever runs
  // next.
  EXPECT_TRUE(platform::KeyEventArmed(platform::EventKey::kF1));
}

TEST_F(DeleteAirportTest, TheWholeCodeFieldMustMatch) {
  const auto abc = Airport("ABC", "CITY ABC"), abcd = Airport("ABCD", "CITY ABCD");
  // Each pair holds the typed code and the record that must survive. ABC is the beginning of ABCD,
  // so a comparison over the shorter length would match both records in either case.
  for (const auto& [typed, kept] : {std::pair{"abcd", abc}, std::pair{"abc", abcd}}) {
    SCOPED_TRACE(typed);
    WriteAirportFile("FILE-1.V4", {abc, abcd});
    // Y answers for the single match and N declines another. If "abc" also matched ABCD, the N
    // would be spent on that second record and the dialogue would be left without a key.
    keys_.Type(std::string(typed) + "\ry" "n");
    hubedit::DeleteAirport();
    EXPECT_EQ(ReadFileBytes("FILE-1.V4"), kept.Encode());
  }
  EXPECT_EQ(runner_.CountOf("reindex"), 2);
}

TEST_F(DeleteAirportTest, AnswersNeverDeletingLeaveTheFileUnwrittenAndNoReindex) {
  WriteAirportFile("FILE-1.V4", {Airport("KJFK", "ONE"), Airport("KJFK", "TWO")});
  const std::string before = ReadFileBytes("FILE-1.V4");
  const ino_t inode = Inode("FILE-1.V4");
  // F1 at a question is no answer: only Y and N are.
  keys_.Type("kjfk\r").Press(F(1)).Type("xn").Type("n").Type("n");
  hubedit::DeleteAirport();
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), before);
  // Equal bytes alone would also result from writing the same records again; the unchanged inode
  // number rules out a replaced file.
  EXPECT_EQ(Inode("FILE-1.V4"), inode);
  EXPECT_TRUE(runner_.calls().empty());
  // If F1 or x had counted as an answer, one N would be left over.
  EXPECT_EQ(keys_.Remaining(), 0u);
}

TEST_F(DeleteAirportTest, DeletingUntilEmptyThenTheEmptyScreen) {
  WriteAirportFile("FILE-1.V4", {Airport("KJFK")});
  // The first Y deletes the only record and the second asks for another round, which finds no
  // records and shows the empty screen instead of the code prompt.
  keys_.Type("kjfk\ry" "y");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::DeleteAirport(); }));
  EXPECT_EQ(ScreenRow(10), Col(25, "NO AIRPORTS IN FILE-1.V4"));
  // These 36 characters fill columns 45 to 80 exactly, so the rest of "any key" wraps to the start
  // of row 24.
  EXPECT_EQ(ScreenRow(23), Col(45, "To return to previous menu, press an"));
  EXPECT_EQ(ScreenRow(24), "y key") << "the line runs past column 80";
  EXPECT_FALSE(platform::CursorVisible());
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), "");
  EXPECT_TRUE(runner_.calls().empty()) << "reindex only when the dialogue ends";

  keys_.Type("x");
  hubedit::DeleteAirport();
  EXPECT_TRUE(PleaseWaitShown());
  // The earlier call did delete a record but was broken off before its end. That must not carry
  // over and cause a reindex here.
  EXPECT_TRUE(runner_.calls().empty()) << "nothing deleted in this call";
  fs::remove("FILE-1.V4");
  keys_.Type("x");
  // A missing file is handled like an empty one: one key ends the screen, and looking for records
  // must not create the file.
  hubedit::DeleteAirport();
  EXPECT_FALSE(testsupport::FileIsThere("FILE-1.V4"));
}

TEST_F(DeleteAirportTest, F1AtTheCodeEndsAndReindexesOnlyAfterADeletion) {
  WriteAirportFile("FILE-1.V4", {Airport("EGLL"), Airport("KJFK")});
  hubedit::F1Flag.clear();
  // F1 in the middle of a code drops the typed letters and ends the dialogue without a search.
  keys_.Type("kj").Press(F(1));
  hubedit::DeleteAirport();
  EXPECT_EQ(hubedit::F1Flag, "");
  EXPECT_TRUE(runner_.calls().empty());
  EXPECT_TRUE(PleaseWaitShown());

  // The second round is left with F1 after a completed deletion. That deletion stands, and the
  // reindex it calls for still runs, once.
  keys_.Type("kjfk\ry" "y" "eg").Press(F(1));
  hubedit::DeleteAirport();
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), Airport("EGLL").Encode());
  EXPECT_EQ(runner_.Programs(), std::vector<std::string>{"reindex"});
}

TEST_F(DeleteAirportTest, AFailedRewriteLeavesTheOldBytesAndNoStrayFile) {
  WriteAirportFile("FILE-1.V4", {Airport("AAAA"), Airport("BBBB"), Airport("CCCC")});
  const std::string before = ReadFileBytes("FILE-1.V4");
  keys_.Type("bbbb\ry");
  // A record is 91 bytes, so the two that remain need 182 and the limit of 100 stops the rewrite
  // partway. The old file can only survive if the new contents are written elsewhere first.
  EXPECT_TRUE(FailsWithDiskFull(100, [] { hubedit::DeleteAirport(); }));
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), before);
  EXPECT_EQ(DirectoryNames(dir_.path()), std::vector<std::string>{"FILE-1.V4"});
  // The error leaves DeleteAirport before the reindex, so the index still fits the unchanged file.
  EXPECT_TRUE(runner_.calls().empty());
}

}  // namespace
