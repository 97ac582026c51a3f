// QuickSort against a reference sort and by hand, and SortFile: FILE-1.V4
// byte for byte, the duplicate report, and a rewrite that fails.
#include <algorithm>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "airport-editor/tests/hubedit-fixture.h"
#include "platform/console.h"
#include "platform/errors.h"

namespace {

namespace fs = std::filesystem;
using namespace hubedit_test;
using hubedit::QuickSort;
using hubedit::SortKey;
using testsupport::Airport;
using testsupport::ExpectStillWaiting;
using testsupport::ReadFileBytes;
using testsupport::ScreenRow;

// Builds the sort entries as if each code were one record of a file. Record numbers count from 1,
// so entry i carries i + 1, and they let a test tell equal keys apart after sorting.
std::vector<SortKey> KeysOf(const std::vector<std::string>& codes) {
  std::vector<SortKey> keys;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    std::string key = codes[i];
    // Every key has the same width of 9. A blank sorts before digits and letters, which is what
    // puts a short code ahead of the longer ones it begins.
    key.resize(9, ' ');
    keys.push_back({key, '1', static_cast<long>(i + 1)});
  }
  return keys;
}

std::vector<long> RecordOrder(const std::vector<SortKey>& keys) {
  std::vector<long> order;
  for (const auto& k : keys) order.push_back(k.recordNumber);
  return order;
}

TEST(QuickSortTest, AgreesWithAReferenceSortOnRandomKeysManyEqual) {
  // The fixed seed gives the same keys on each run, so a failure can be repeated.
  std::mt19937 random(1958);
  // Sizes 0 and 1 have nothing to compare and must pass through without touching an entry outside
  // the vector.
  for (const std::size_t n : {0u, 1u, 2u, 3u, 7u, 100u, 1000u, 10000u}) {
    for (const int alphabet : {2, 5, 36}) {
      SCOPED_TRACE(std::to_string(n) + " keys over " + std::to_string(alphabet) + " letters");
      std::vector<std::string> codes;
      std::uniform_int_distribution<int> letter(0, alphabet - 1), length(1, 6);
      for (std::size_t i = 0; i < n; ++i) {
        std::string code;
        // With two letters the length is 1 or 2, which allows only six different codes, so 10000
        // keys are nearly all duplicates. Otherwise it stays within 1 to 6: a drawn 6 gives 6 % 6
        // + 1 = 1, and a drawn 5 gives 6.
        for (int k = length(random) % (alphabet == 2 ? 2 : 6) + 1; k > 0; --k) {
          code += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[letter(random)];
        }
        codes.push_back(code);
      }
      const std::vector<SortKey> unsorted = KeysOf(codes);
      std::vector<SortKey> keys = unsorted;
      QuickSort(keys, static_cast<long>(n));
      // Only the key texts are compared with std::sort, because neither sort promises an order
      // among equal keys. Which record ended up where is checked separately below.
      std::vector<std::string> expected;
      for (const auto& k : unsorted) expected.push_back(k.key);
      std::sort(expected.begin(), expected.end());
      std::vector<std::string> got;
      for (const auto& k : keys) got.push_back(k.key);
      ASSERT_EQ(got, expected);
      // Every entry is still there, whole.
      std::vector<long> order = RecordOrder(keys);
      // The record number leads back to the original entry, so a key that was moved without its
      // other fields is caught.
      for (const auto& k : keys) ASSERT_EQ(k, unsorted[static_cast<std::size_t>(k.recordNumber - 1)]);
      std::sort(order.begin(), order.end());
      // The sorted record numbers must be exactly 1 to n. A lost entry or one copied twice would
      // leave a gap, even where the keys alone look right because many are equal.
      for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(order[i], static_cast<long>(i + 1));
    }
  }
}

TEST(QuickSortTest, SortedReversedAndOnlyTheFirstN) {
  std::vector<std::string> codes;
  // The codes run from 100000 to 102999, all six digits long, so their order as text is also their
  // order as numbers. They are all different, so there is just one correct result, record numbers
  // included.
  for (int i = 0; i < 3000; ++i) codes.push_back(std::to_string(100000 + i));
  std::vector<SortKey> keys = KeysOf(codes);
  QuickSort(keys, 3000);
  EXPECT_EQ(keys, KeysOf(codes)) << "sorted input stays as it is";
  std::reverse(keys.begin(), keys.end());
  QuickSort(keys, 3000);
  EXPECT_EQ(keys, KeysOf(codes));
  // Entries beyond n are not touched.
  keys = KeysOf({"C", "B", "A"});
  // Only C and B take part and change places. A stays third although it is the smallest key,
  // giving the record order 2, 1, 3.
  QuickSort(keys, 2);
  EXPECT_EQ(RecordOrder(keys), (std::vector<long>{2, 1, 3}));
}

// QuickSort does not keep equal keys in their input order, and SortFile writes records in the
// order it yields. These results pin that order, so a change to the partitioning that still sorts
// correctly fails here.
TEST(QuickSortTest, EqualKeysAsWorkedByHand) {
  // Three equal keys: the first pass swaps entries 1 and 2.
  std::vector<SortKey> keys = KeysOf({"A", "A", "A"});
  QuickSort(keys, 3);
  EXPECT_EQ(RecordOrder(keys), (std::vector<long>{2, 1, 3}));
  // B A B A: pivot A; 1 and 2 swap, the pivot goes to place 2, then the
  // right part (B B) stays.
  keys = KeysOf({"B", "A", "B", "A"});
  QuickSort(keys, 4);
  EXPECT_EQ(RecordOrder(keys), (std::vector<long>{2, 4, 3, 1}));
  // Blank-padded keys: a short code before the longer codes it begins.
  keys = KeysOf({"ABCD", "ABC", "AB1", "AB"});
  QuickSort(keys, 4);
  // The sorted order is AB, AB1, ABC, ABCD: the blank after AB comes before the 1, and the 1
  // before the C.
  EXPECT_EQ(RecordOrder(keys), (std::vector<long>{4, 3, 2, 1}));
}

// ---------------------------------------------------------------------------

using SortFileTest = HubeditTest;

TEST_F(SortFileTest, AppendedRecordsComeOutInCodeOrderByteForByteWithTheDuplicates) {
  const auto b1 = Airport("B", "CITY B1", "FIRST B");
  // The unusual coordinate and elevation texts must come back byte for byte, so sorting may move a
  // record but not decode and rebuild its fields in another form.
  const auto a2 = Airport("A", "CITY A2", "FIRST A", "00000000", "00000000{", "00-300");
  const auto b3 = Airport("B", "CITY B3", "SECOND B");
  const auto a4 = Airport("A", "CITY A4", "SECOND A");
  const auto abcd = Airport("ABCD", "CITY ABCD", "ABCD");
  const auto abc = Airport("ABC", "CITY ABC", "ABC");
  testsupport::WriteAirportFile("FILE-1.V4", {b1, a2, b3, a4, abcd, abc}, false);
  testsupport::WriteFileBytes("TEMP", "the user's own TEMP");
  keys_.Type("x");
  // The one scripted key is for the duplicate report, which waits for it before SortFile returns.
  hubedit::SortFile();
  // Equal codes in QuickSort's order, worked by hand: the first pass swaps
  // records 1 and 4, then puts ABC in place 3; the A part swaps nothing and
  // the right part B ABCD B swaps its first two.
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), Bytes({a4, a2, abc, abcd, b1, b3}));
  EXPECT_EQ(ReadFileBytes("TEMP"), "the user's own TEMP");
  // One bell for each line of the report: A and B are each held twice.
  EXPECT_EQ(platform::BellCount(), 2);
  EXPECT_EQ(ScreenRow(3), Col(20, "A"));
  EXPECT_EQ(platform::TextAt(3, 20, 10), "A         ") << "the key with its blanks";
  EXPECT_EQ(ScreenRow(4), Col(20, "B"));
  EXPECT_EQ(ScreenRow(5), "");
  EXPECT_EQ(ScreenRow(6), Col(20, "Code(s) duplicated in FILE-1.V4"));
  // The text is 61 characters long and fills columns 20 to 80 exactly, so the blank before "menu"
  // becomes the first character of row 8.
  EXPECT_EQ(ScreenRow(7), Col(20, "To delete unwanted entry, press any key to return to previous"));
  EXPECT_EQ(ScreenRow(8), " menu") << "the line runs past column 80";
  EXPECT_EQ(keys_.Remaining(), 0u) << "a key ends the report";
  EXPECT_FALSE(hubedit::DataFile(1));
}

TEST_F(SortFileTest, ACodeHeldThreeTimesIsListedTwice) {
  testsupport::WriteAirportFile("FILE-1.V4", {Airport("KJFK", "ONE"), Airport("EGLL"),
                                              Airport("KJFK", "TWO"), Airport("KJFK", "THREE")},
                                false);
  // Sorting brings the equal codes together, and each entry equal to its neighbour is reported.
  // Three KJFK records form two such pairs, hence two lines and two bells.
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::SortFile(); }));
  EXPECT_EQ(platform::BellCount(), 2);
  EXPECT_EQ(ScreenRow(3), Col(20, "KJFK"));
  EXPECT_EQ(ScreenRow(4), Col(20, "KJFK"));
  EXPECT_EQ(ScreenRow(6), Col(20, "Code(s) duplicated in FILE-1.V4"));
  EXPECT_TRUE(testsupport::CursorIs(11, 1, true)) << "two empty lines, then the key wait";
}

TEST_F(SortFileTest, NoDuplicateNoReportAndNoFileNoFile) {
  const std::vector<mainprog::AirportRecord> one = {Airport("KJFK")};
  testsupport::WriteAirportFile("file-1.v4", one);
  // No key is scripted here: without duplicates SortFile must return without waiting for one.
  hubedit::SortFile();
  EXPECT_EQ(ReadFileBytes("file-1.v4"), Bytes(one)) << "rewritten under its own name";
  // The lower-case file is found and replaced in place; a second file under the upper-case name
  // would split the user's data in two.
  EXPECT_FALSE(fs::exists("FILE-1.V4"));
  EXPECT_EQ(platform::BellCount(), 0);
  EXPECT_EQ(ScreenRow(3), "");

  fs::remove("file-1.v4");
  hubedit::SortFile();
  EXPECT_TRUE(fs::is_empty(dir_.path())) << "neither FILE-1.V4 nor TEMP is made";
}

TEST_F(SortFileTest, AFailedRewriteLeavesTheOldBytesAndNoStrayFile) {
  testsupport::WriteAirportFile("FILE-1.V4", {Airport("ZZZZ"), Airport("AAAA"), Airport("MMMM")},
                                false);
  const std::string before = ReadFileBytes("FILE-1.V4");
  // Three records of 91 bytes make 273, well over the limit of 100, so the write fails partway.
  // The records start out of order, so even a sorted beginning written into the old file would
  // show in the comparison.
  EXPECT_TRUE(FailsWithDiskFull(100, [] { hubedit::SortFile(); }));
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), before);
  // The partly written new file has to be removed when the error passes through, leaving the data
  // file alone in the directory.
  EXPECT_EQ(DirectoryNames(dir_.path()), std::vector<std::string>{"FILE-1.V4"});
}

}  // namespace
