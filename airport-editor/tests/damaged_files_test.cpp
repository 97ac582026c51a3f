// HUBEDIT over damaged airport data files: listing, deleting, sorting and
// searching end with a screen or a standard message, never with a file lost.
#include <gtest/gtest.h>

#include <filesystem>

#include "airport-editor/tests/hubedit-fixture.h"

namespace {

using hubedit_test::HubeditTest;
using testsupport::Airport;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Runs the airport editor's view, delete, search, sort and add steps over damaged data files.
// Damaged builds the bytes for a named kind of damage, the test writes them over one of three good
// files, and one step runs with scripted keys. A step may return, run out of keys or raise a
// BasicError; afterwards the files it had no business changing must be the same byte for byte.
// Records are 91 bytes long, and a remainder of 46 bytes or more counts as one more record.
std::string Damaged(const std::string& what) {
  const std::string two = Airport("AAA").Encode() + Airport("BBB").Encode();
  if (what == "two and a part") return two + "CCC  junk";
  if (what == "one short record") return two.substr(0, 90);
  if (what == "one byte") return "A";
  if (what == "empty") return "";
  if (what == "binary junk") {
    std::string junk(91 * 5 + 3, '\0');
    // The bytes follow from the index, so every run gets the same junk.
    for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>(i * 37 + 11);
    return junk;
  }
  if (what == "junk coordinates") {
    std::string bytes = two;
    // Only the first record is hit, from offset 60 to its end; BBB stays whole. The literal is
    // indexed rather than used as a string because it holds a zero byte.
    for (std::size_t i = 60; i < 91; ++i) bytes[i] = "\xff\x00\x1a\r\n\t9{}-."[i % 11];
    return bytes;
  }
  if (what == "every code the same") {
    std::string bytes;
    for (int i = 0; i < 40; ++i) bytes += Airport("SAME").Encode();
    return bytes;
  }
  if (what == "long") return std::string(100000, 'Z');
  // Of the cases below only "codes junk" gets here, and its text is not written to a file.
  return what;
}

const char* const kCases[] = {"codes junk", "two and a part", "one short record", "one byte", "empty", "binary junk",
                              "junk coordinates", "every code the same", "long"};

// Runs `body`: it ends normally, waits for a key the script does not
// have, or ends with a standard message.
void RunStep(const std::function<void()>& body) {
  // Any other exception passes through and fails the test.
  try {
    body();
  } catch (const platform::BasicError&) {
  } catch (const testsupport::ScriptExhausted&) {
  }
}

enum class Step { kView, kDelete, kSearch, kSort, kAdd };

class DamagedFiles : public HubeditTest,
                     public ::testing::WithParamInterface<std::tuple<const char*, const char*, Step>> {};

TEST_P(DamagedFiles, EndWithAScreenOrAMessageAndLoseNothing) {
  const auto [what, file, step] = GetParam();
  const std::string bytes = Damaged(what);
  // All three files start good, so whatever goes wrong comes from the one overwritten below.
  WriteFileBytes("FILE-1.V4", Airport("KJFK").Encode());
  WriteFileBytes("VORN", Airport("EGLL").Encode());
  WriteFileBytes("VURK", Airport("LFPG").Encode());
  if (std::string(what) == "codes junk") {
    std::string junk(3000, '\0');
    for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>(i * 53 + 7);
    WriteFileBytes("CODES", junk + "\r\nAAA,\"ZZZ\r\n" + std::string(100000, ',') + "\x1a" + "KJFK\r\n");
  } else {
    WriteFileBytes(file, bytes);
  }
  const std::string before = ReadFileBytes("FILE-1.V4");
  switch (step) {
    case Step::kView:
      // "long" counts as 1099 records, or 550 pages, so the 200 keys run out there, which RunStep
      // accepts.
      keys_.Type(std::string(200, 'x'));
      RunStep([] { hubedit::ViewAirports(); });
      break;
    case Step::kDelete:
      keys_.Type("zzz\rn");
      RunStep([] { hubedit::DeleteAirport(); });
      EXPECT_EQ(ReadFileBytes("FILE-1.V4"), before) << "nothing was deleted";
      break;
    case Step::kSearch:
      for (const char* code : {"AAA", "SAME", "ZZZZ", "CCC", "KJFK", "EGLL", "LFPG"}) {
        keys_.Type(std::string(code) + "\r").Press(testsupport::F(1));
      }
      for (int i = 0; i < 7; ++i) {
        std::string typed, database;
        bool found = false, inReference = false;
        RunStep([&] { hubedit::EnterCode(typed, found, inReference, database); });
        // A search ended by an exception may leave files open, and the next one must start without
        // them.
        hubedit::CloseAllFiles();
      }
      break;
    case Step::kAdd: {
      // With records in FILE-1.V4, a missing codes file would end the dialogue before anything was
      // saved.
      if (std::string(what) != "codes junk") WriteFileBytes("codes", "LHR,EGLL\r\n");
      keys_.Type("mmmm\rmy field\rhometown\rn\r45\r30\rw\r73\r0\r100\ryn" + std::string(50, 'x'));
      // RunStep hides how the body ended. The checks below need to know, so the exceptions are
      // caught here.
      bool ended = true;
      try {
        hubedit::ADDAPORT();
      } catch (const platform::BasicError&) {
        ended = false;
      } catch (const testsupport::ScriptExhausted&) {
        ended = false;
      }
      hubedit::CloseAllFiles();
      const std::string added =
          Airport("MMMM", "HOMETOWN", "MY FIELD", "45300000", "073000000", "001000").Encode();
      const std::string after = ReadFileBytes("FILE-1.V4");
      // "two and a part" has 191 bytes: two records and 9 bytes over, which don't count. The new
      // record goes in as the third, making 273 bytes.
      const std::size_t records = before.size() / 91 + (before.size() % 91 >= 46 ? 1 : 0);
      if (ended) {
        EXPECT_NE(after.find(added), std::string::npos);
        EXPECT_EQ(after.size(), (records + 1) * 91);
      } else {
        // A run cut short may have stopped before the save or after it, but never with a part of a
        // record written.
        EXPECT_TRUE(after == before || after.size() == (records + 1) * 91);
      }
      break;
    }
    case Step::kSort: {
      keys_.Type(std::string(50, 'x'));
      RunStep([] { hubedit::SortFile(); });
      hubedit::CloseAllFiles();
      // The sort keeps every record counted; a file of none is left alone.
      const std::string after = ReadFileBytes("FILE-1.V4");
      const std::size_t records = before.size() / 91 + (before.size() % 91 >= 46 ? 1 : 0);
      // The 100000 bytes of "long" are 1098 records and 82 bytes over, so the sorted file has 1099
      // * 91 = 100009.
      EXPECT_EQ(after.size(), records == 0 ? before.size() : records * 91);
      break;
    }
  }
  // Sorting and adding rewrite FILE-1.V4, so that file is left out for those two steps.
  if (std::string(what) != "codes junk" && (std::string(file) != "FILE-1.V4" || (step != Step::kSort && step != Step::kAdd))) {
    EXPECT_EQ(ReadFileBytes(file), bytes);
  }
}

// Nine kinds of damage, three files and five steps make 135 tests. For "codes junk" the file name
// makes no difference.
INSTANTIATE_TEST_SUITE_P(All, DamagedFiles,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values("FILE-1.V4", "VORN", "VURK"),
                                            ::testing::Values(Step::kView, Step::kDelete, Step::kSearch,
                                                              Step::kSort, Step::kAdd)));

}  // namespace
