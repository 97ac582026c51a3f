/*
 * Checks the file layer against real files in a scratch directory: how names are resolved whatever
 * their case, how files are searched, replaced and appended to, and how text items and
 * fixed-length records are read and written. Most tests prepare files with plain byte helpers,
 * call the layer, then compare the exact bytes and the list of directory entries, so that a stray
 * temporary or a second spelling shows up. Failures are provoked with a file size limit,
 * directories, FIFOs and permissions, and ErrorOf turns the error thrown into its number. The sync
 * counter, the poll hook, the screen and the current search are state shared by the whole process,
 * so tests that depend on them set them first.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/console.h"
#include "platform/errors.h"
#include "platform/poll.h"
#include "testsupport/file-size-limit.h"
#include "testsupport/temp-work-dir.h"

// The file layer's syncs, counted: this test program's fsync stands in for
// the C library's and passes the call on to the system.
namespace {
// Only ever counts up; a test sets it to 0 before the writes it wants to measure.
int g_syncs = 0;
}  // namespace
extern "C" int fsync(int fd) {
  ++g_syncs;
  // The raw system call is needed here: calling fsync would enter this function again without end.
  // The result and errno reach the caller as the system set them.
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Each test runs in a fresh directory of its own.
class FilesTest : public ::testing::Test {
 protected:
  // The names in the test directory, sorted.
  static std::set<std::string> Entries(const fs::path& where = ".") {
    // Names starting with a dot are listed too, so a temporary left behind makes a comparison
    // fail.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(where)) names.insert(e.path().filename().string());
    return names;
  }

  // Built before any SetUp runs, so SearchTest can already create its files by relative names.
  testsupport::TempWorkDir work_;
};

// Gives the number of the BasicError that f throws, or 0 when it throws nothing. Any other
// exception passes through and fails the test.
template <typename F>
int ErrorOf(F&& f) {
  try {
    f();
  } catch (const BasicError& e) {
    return e.number();
  }
  return 0;
}

using testsupport::FileSizeLimit;

// --- Names ---------------------------------------------------------------------

TEST_F(FilesTest, ExistingFileIsFoundWhateverItsCase) {
  WriteFileBytes("Flights.big", "x");
  EXPECT_EQ(ResolveName("FLIGHTS.BIG"), "Flights.big");
  EXPECT_EQ(FindExisting("flights.BIG"), "Flights.big");
  EXPECT_EQ(ResolveName("Flights.big"), "Flights.big");
}

// For a missing file the two calls differ: ResolveName gives the name a new file would get,
// FindExisting gives an empty string. An empty name stays empty in both.
TEST_F(FilesTest, NewNameIsUpperCase) {
  EXPECT_EQ(ResolveName("new.dat"), "NEW.DAT");
  EXPECT_EQ(FindExisting("new.dat"), "");
  EXPECT_EQ(ResolveName(""), "");
  EXPECT_EQ(FindExisting(""), "");
}

TEST_F(FilesTest, TwoSpellingsExactFirstElseFirstSorted) {
  WriteFileBytes("a.big", "lower");
  WriteFileBytes("A.BIG", "upper");
  EXPECT_EQ(ResolveName("a.big"), "a.big");
  EXPECT_EQ(ResolveName("A.BIG"), "A.BIG");
  EXPECT_EQ(ResolveName("a.Big"), "A.BIG");  // "A.BIG" sorts before "a.big"
  // None of these three spellings exists exactly, so all three writes go to "A.BIG", the first in
  // sorted order, and "a.big" keeps its bytes.
  RewriteFile("a.Big", "new");
  AppendText("A.big", "more\r\n");
  TextOutput::Open("a.BIG", TextOutput::Mode::kCreate).Close();
  EXPECT_EQ(Entries(), (std::set<std::string>{"A.BIG", "a.big"}));  // never a third
  EXPECT_EQ(ReadFileBytes("a.big"), "lower");
}

TEST_F(FilesTest, PathsAreResolvedComponentByComponent) {
  fs::create_directory("Data");
  WriteFileBytes("Data/file-1.v4", "x");
  EXPECT_EQ(ResolveName("data/FILE-1.V4"), "Data/file-1.v4");
  EXPECT_EQ(ResolveName("DATA/new.txt"), "Data/NEW.TXT");
  // A directory that does not exist keeps the spelling it was given; only the last component is
  // put in upper case.
  EXPECT_EQ(ResolveName("nodir/new.txt"), "nodir/NEW.TXT");
  EXPECT_EQ(FindExisting("nodir/new.txt"), "");
  // The parts "." and ".." stay in the result as they are, and the directory is matched anew each
  // time it appears.
  EXPECT_EQ(ResolveName("./data/../DATA/File-1.V4"), "./Data/../Data/file-1.v4");
  const std::string absolute = (work_.path() / "Data" / "file-1.v4").string();
  // The last 9 characters are "file-1.v4"; only they change case, the directories before them stay
  // exact.
  std::string upper = absolute.substr(0, absolute.size() - 9) + "FILE-1.V4";
  EXPECT_EQ(FindExisting(upper), absolute);
}

TEST_F(FilesTest, FileExistsOpensForReading) {
  WriteFileBytes("CODES", "");
  fs::create_directory("adir");
  // The result is -1 for a file that can be opened for reading and 0 otherwise. An empty file
  // counts as existing, a directory does not.
  EXPECT_EQ(FileExists("CODES"), -1);
  EXPECT_EQ(FileExists("codes"), -1);
  EXPECT_EQ(FileExists("missing"), 0);
  EXPECT_EQ(FileExists("adir"), 0);
  EXPECT_EQ(FileExists(""), 0);
  EXPECT_EQ(FileExists("adir/x"), 0);
  if (::geteuid() != 0) {  // root reads any file
    WriteFileBytes("locked", "x");
    fs::permissions("locked", fs::perms::none);
    EXPECT_EQ(FileExists("locked"), 0);
  }
}

TEST_F(FilesTest, OnlyRegularFilesAreDataFiles) {
  // Reading must be refused by the kind of file, before an open that could block. A test that
  // hangs here means that this order was lost.
  ASSERT_EQ(::mkfifo("PIPE", 0644), 0);
  fs::create_directory("adir");
  WriteFileBytes("CODES", "AAA,KAAA\r\n");
  struct Case {
    std::string name;
    std::string problem;
  };
  // An empty problem means the file can be read, and FileExists must agree with ReadProblem in
  // every case. The text for a missing file comes from strerror, so the test does not depend on
  // the library's wording.
  const std::vector<Case> cases = {
      {"codes", ""},
      {"pipe", "not a regular file"},
      {"/dev/null", "not a regular file"},
      {"adir", "is a directory"},
      {"missing", std::strerror(ENOENT)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadProblem(c.name), c.problem);
    EXPECT_EQ(FileExists(c.name), c.problem.empty() ? -1 : 0);
  }
  // Opening a FIFO for its data would wait for a writer for ever.
  EXPECT_EQ(ErrorOf([] { TextInput::Open("PIPE"); }), kPathFileAccessError);
  EXPECT_EQ(ErrorOf([] { ReadWholeFile("/dev/null"); }), kPathFileAccessError);
  EXPECT_EQ(ErrorOf([] { RecordFile::OpenReadOnly("pipe", 10); }), kPathFileAccessError);
  // Output is refused too: a FIFO opened for writing waits for a reader.
  EXPECT_EQ(ErrorOf([] { TextOutput::Open("pipe", TextOutput::Mode::kCreate); }),
            kPathFileAccessError);
}

TEST_F(FilesTest, SameFileAndTheDataDirectory) {
  fs::create_directory("sub");
  WriteFileBytes("DATADUMP", "x");
  WriteFileBytes("sub/DATADUMP", "x");
  fs::create_symlink("DATADUMP", "LINK");
  fs::create_hard_link("DATADUMP", "sub/SECOND");
  // Files are compared by identity, not by name or contents: symbolic and hard links count as the
  // same file, while the equal bytes in sub/DATADUMP do not. A missing file is not even the same
  // as itself.
  EXPECT_TRUE(SameFile("datadump", "LINK"));
  EXPECT_TRUE(SameFile("sub/second", "DataDump"));
  EXPECT_FALSE(SameFile("sub/DATADUMP", "DATADUMP"));
  EXPECT_FALSE(SameFile("missing", "missing"));
  EXPECT_EQ(DataDirectory(), fs::current_path().string());
  // No file X exists, so only the directory part of the name decides; "sub/../X" leads back here
  // and counts as inside.
  for (const std::string& here : std::vector<std::string>{"X", "./X", "sub/../X", DataDirectory() + "/X"}) {
    EXPECT_TRUE(InDataDirectory(here)) << here;
  }
  for (const char* there : {"sub/X", "/X", "../X"}) EXPECT_FALSE(InDataDirectory(there)) << there;
}

TEST_F(FilesTest, StaleTemporariesOfANameAreRemoved) {
  // A temporary is a dot, the name in any case, a dot and six characters. ".datadump.short" has
  // only five after the last dot and stays, as do the temporaries of other names and those in
  // other directories.
  fs::create_directory("sub");
  for (const char* n : {".datadump.Ab12Cd", ".DATADUMP.zzzzzz", ".datadump.short", ".SUMDOSE.ANS.q1w2e3",
                        ".FILE-1.V4.a1b2c3", "datadump", "sub/.datadump.Ab12Cd"}) {
    WriteFileBytes(n, "x");
  }
  RemoveStaleTemporaries("datadump");
  RemoveStaleTemporaries("sumdose.ans");
  EXPECT_EQ(Entries(), (std::set<std::string>{".datadump.short", ".FILE-1.V4.a1b2c3", "datadump",
                                              "sub"}));
  EXPECT_EQ(Entries("sub"), std::set<std::string>{".datadump.Ab12Cd"});
}

TEST_F(FilesTest, CreateReplacesALinkInsteadOfWritingThroughIt) {
  fs::create_directory("elsewhere");
  WriteFileBytes("elsewhere/KEEP", "keep");
  WriteFileBytes("OTHER", "other");
  fs::create_symlink("elsewhere/KEEP", "SYM.ANS");
  fs::create_hard_link("OTHER", "HARD.ANS");
  fs::create_symlink("nowhere/at/all", "DANGLING.ANS");
  // The lower-case names must find the links themselves, the dangling one included, although its
  // target does not exist.
  for (const char* name : {"sym.ans", "hard.ans", "dangling.ans"}) {
    SCOPED_TRACE(name);
    TextOutput out = TextOutput::Open(name, TextOutput::Mode::kCreate);
    out.Line("new").Close();
  }
  EXPECT_EQ(ReadFileBytes("elsewhere/KEEP"), "keep");
  EXPECT_EQ(ReadFileBytes("OTHER"), "other");
  for (const char* name : {"SYM.ANS", "HARD.ANS", "DANGLING.ANS"}) {
    EXPECT_FALSE(fs::is_symlink(name)) << name;
    // A count of 1 shows that HARD.ANS is a new file, no longer sharing its data with OTHER.
    EXPECT_EQ(fs::hard_link_count(name), 1u) << name;
    EXPECT_EQ(ReadFileBytes(name), "new\r\n") << name;
  }
  if (::geteuid() != 0) {  // root writes any file
    WriteFileBytes("LOCKED.ANS", "mine");
    fs::permissions("LOCKED.ANS", fs::perms::owner_read);
    fs::create_hard_link("LOCKED.ANS", "LOCKED2.ANS");
    // Replacing a name needs write permission on the directory only, so a read-only file must be
    // refused by a check of its own. The link count of 2 below shows that the name was not
    // detached either.
    EXPECT_EQ(ErrorOf([] { TextOutput::Open("LOCKED2.ANS", TextOutput::Mode::kCreate); }),
              kPathFileAccessError);
    EXPECT_EQ(ReadFileBytes("LOCKED.ANS"), "mine");
    EXPECT_EQ(fs::hard_link_count("LOCKED2.ANS"), 2u);
  }
}

// --- Directory search ----------------------------------------------------------

class SearchTest : public FilesTest {
 protected:
  // Bait for the matcher: mixed case, an extension that is too long, a name without extension, a
  // hidden file, a directory, and links to a directory, to a file and to nothing. Of the links
  // only I.BIG leads to an ordinary file and may be found.
  void SetUp() override {
    for (const char* n : {"B.BIG", "a.big", "C.Big", "D.BIGX", "E", "F.SHT", "AB.SHT", ".hidden.BIG"}) {
      WriteFileBytes(n, "x");
    }
    fs::create_directory("G.BIG");
    fs::create_directory_symlink("G.BIG", "H.BIG");
    fs::create_symlink("B.BIG", "I.BIG");
    fs::create_symlink("nothing", "J.BIG");  // dangling
  }
};

TEST_F(SearchTest, WildcardsMatchOrdinaryFilesInSortedOrder) {
  using V = std::vector<std::string>;
  // Matching ignores case but the order is by bytes, so "a.big" comes after all the upper-case
  // names. "*" alone matches only names without an extension, while "*.*" matches E as well.
  const struct {
    const char* pattern;
    V want;
  } cases[] = {
      {"*.BIG", {"B.BIG", "C.Big", "I.BIG", "a.big"}},
      {"*.big", {"B.BIG", "C.Big", "I.BIG", "a.big"}},
      {"?.SHT", {"F.SHT"}},
      {"??.SHT", {"AB.SHT"}},
      {"*.SHT", {"AB.SHT", "F.SHT"}},
      {"*", {"E"}},
      {"*.*", {"AB.SHT", "B.BIG", "C.Big", "D.BIGX", "E", "F.SHT", "I.BIG", "a.big"}},
      {"*.BI?", {"B.BIG", "C.Big", "I.BIG", "a.big"}},
      {"A*.*", {"AB.SHT", "a.big"}},
      {"*.TXT", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchingFiles(c.pattern), c.want) << c.pattern;
}

TEST_F(SearchTest, FirstAndNextWalkTheListing) {
  // FirstFile starts a listing that NextFile continues without arguments, so there is one current
  // search. Past the end NextFile keeps returning an empty name.
  EXPECT_EQ(FirstFile("*.SHT"), "AB.SHT");
  EXPECT_EQ(FileExists("E"), -1);  // does not disturb the search
  EXPECT_EQ(NextFile(), "F.SHT");
  EXPECT_EQ(NextFile(), "");
  EXPECT_EQ(NextFile(), "");
  EXPECT_EQ(FirstFile("*.TXT"), "");
  EXPECT_EQ(NextFile(), "");
  EXPECT_EQ(FirstFile("*.BIG"), "B.BIG");  // a new search starts afresh
  EXPECT_EQ(NextFile(), "C.Big");
}

TEST_F(SearchTest, AFoundNameEndsTheScreenLine) {
  // The screen model outlives a test, so it is reset both before and after.
  ResetScreen();
  Locate(5, 10);
  EXPECT_EQ(FirstFile("*.TXT"), "");  // nothing found: the cursor stays
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(CursorColumn(), 10);
  // Finding a first name moves the cursor from row 5, column 10 to the start of row 6.
  EXPECT_EQ(FirstFile("*.SHT"), "AB.SHT");
  EXPECT_EQ(CursorRow(), 6);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(NextFile(), "F.SHT");  // the next names move nothing
  EXPECT_EQ(NextFile(), "");
  EXPECT_EQ(CursorRow(), 6);
  EXPECT_EQ(CursorColumn(), 1);
  ResetScreen();
}

TEST_F(SearchTest, PatternInASubdirectory) {
  fs::create_directory("Sub");
  WriteFileBytes("Sub/X.BIG", "x");
  // The result holds bare names without the directory. A directory that does not exist gives an
  // empty list, not an error.
  EXPECT_EQ(MatchingFiles("sub/*.big"), std::vector<std::string>{"X.BIG"});
  EXPECT_EQ(MatchingFiles("none/*.big"), std::vector<std::string>{});
}

// --- Delete, rename, length, whole reads ------------------------------------------------

TEST_F(FilesTest, DeleteRenameAndLength) {
  WriteFileBytes("Inverse.sav", "12345");
  EXPECT_EQ(FileLength("INVERSE.SAV"), 5u);
  // A missing file has length 0 here, where DeleteFile and RenameFile raise an error for it.
  EXPECT_EQ(FileLength("missing"), 0u);
  EXPECT_EQ(ErrorOf([] { DeleteFile("missing"); }), kFileNotFound);
  DeleteFile("INVERSE.SAV");
  EXPECT_TRUE(Entries().empty());

  WriteFileBytes("old.big", "a");
  WriteFileBytes("OTHER.BIG", "b");
  // The target is looked up whatever its case, so "other.big" collides with OTHER.BIG and neither
  // file is touched.
  EXPECT_EQ(ErrorOf([] { RenameFile("OLD.BIG", "other.big"); }), kFileAlreadyExists);
  EXPECT_EQ(ErrorOf([] { RenameFile("none", "x"); }), kFileNotFound);
  RenameFile("OLD.BIG", "new.big");
  EXPECT_EQ(Entries(), (std::set<std::string>{"NEW.BIG", "OTHER.BIG"}));
  EXPECT_EQ(ReadFileBytes("NEW.BIG"), "a");
  // Both names resolve to one file. Without a test for that, the target would count as already
  // existing.
  RenameFile("new.big", "NEW.BIG");  // the same file: nothing to do
  EXPECT_EQ(ReadFileBytes("NEW.BIG"), "a");

  fs::create_directory("adir");
  EXPECT_EQ(ErrorOf([] { DeleteFile("adir"); }), kPathFileAccessError);
}

TEST_F(FilesTest, RemoveIfExistsRemovesEverySpelling) {
  WriteFileBytes("SUMDOSE.ANS", "1");
  WriteFileBytes("sumdose.ans", "2");
  WriteFileBytes("keep", "3");
  // The spelling asked for matches neither file exactly, yet both go. Removing only the one that
  // ResolveName picks would leave an old answer to be found later.
  RemoveIfExists("SumDose.Ans");
  EXPECT_EQ(Entries(), std::set<std::string>{"keep"});
  RemoveIfExists("SUMDOSE.ANS");  // missing: nothing happens
}

TEST_F(FilesTest, ReadWholeFileIsByteExact) {
  // The length 8 is needed because the bytes hold a NUL, where a plain C string would end. The
  // literal is split after \x1A so that the c is not read as another hex digit. Ctrl-Z does not
  // end the data here, unlike in TextInput.
  const std::string bytes = std::string("a\r\nb\x1A" "c\0d", 8);
  WriteFileBytes("RAW", bytes);
  EXPECT_EQ(ReadWholeFile("raw"), bytes);
  EXPECT_EQ(ErrorOf([] { ReadWholeFile("missing"); }), kFileNotFound);
  fs::create_directory("adir");
  EXPECT_EQ(ErrorOf([] { ReadWholeFile("adir"); }), kPathFileAccessError);
}

// --- Rewriting whole files -----------------------------------------------------------------

TEST_F(FilesTest, RewriteReplacesAndKeepsTheMode) {
  WriteFileBytes("FILE-1.V4", "old contents");
  fs::permissions("FILE-1.V4", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The new contents come in under the old name, so the permissions (0640 here) have to be carried
  // over.
  RewriteFile("file-1.v4", "new");
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), "new");
  EXPECT_EQ(fs::status("FILE-1.V4").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(), std::set<std::string>{"FILE-1.V4"});  // no temporary left
  RewriteFile("short", "x\r\n");
  EXPECT_EQ(ReadFileBytes("SHORT"), "x\r\n");
}

TEST_F(FilesTest, ExchangeRewritesSkipOnlyTheSync) {
  // Same bytes, same rename, same old file kept on a failure; only the user's
  // data are synced.
  const struct {
    const char* what;
    Durability durability;
    bool synced;
  } cases[] = {
      {"durable", Durability::kDurable, true},
      {"exchange", Durability::kExchange, false},
  };
  for (const auto& c : cases) {
    // Both writes below must be judged by their own syncs, not by those of the case before.
    g_syncs = 0;
    RewriteFile("inverse.sav", "line 1\r\n", c.durability);
    EXPECT_EQ(ReadFileBytes("INVERSE.SAV"), "line 1\r\n") << c.what;
    TextOutput out = TextOutput::Open("sumdose.ans", TextOutput::Mode::kReplace, c.durability);
    // Num writes a blank before a positive number and one after it, hence " 12.5 total microrem"
    // without a blank in the text.
    out.Num(12.5f).Text("total microrem").EndLine();
    out.Close();
    EXPECT_EQ(ReadFileBytes("SUMDOSE.ANS"), " 12.5 total microrem\r\n") << c.what;
    EXPECT_EQ(g_syncs > 0, c.synced) << c.what;
    EXPECT_EQ(Entries(), (std::set<std::string>{"INVERSE.SAV", "SUMDOSE.ANS"})) << c.what;

    {
      FileSizeLimit limit(8);  // the new bytes do not fit
      EXPECT_EQ(ErrorOf([&] { RewriteFile("INVERSE.SAV", std::string(100, 'n'), c.durability); }),
                kDiskFull)
          << c.what;
      TextOutput big = TextOutput::Open("SUMDOSE.ANS", TextOutput::Mode::kReplace, c.durability);
      big.Line(std::string(100, 'n'));
      // In this mode the error appears at Close, not at Line.
      EXPECT_EQ(ErrorOf([&] { big.Close(); }), kDiskFull) << c.what;
    }
    EXPECT_EQ(ReadFileBytes("INVERSE.SAV"), "line 1\r\n") << c.what;
    EXPECT_EQ(ReadFileBytes("SUMDOSE.ANS"), " 12.5 total microrem\r\n") << c.what;
    EXPECT_EQ(Entries(), (std::set<std::string>{"INVERSE.SAV", "SUMDOSE.ANS"})) << c.what;
  }
  g_syncs = 0;
  RewriteFile("INVERSE.SAV", "x");  // the default is durable
  // Only whether a sync happened is checked, not how many; their number may change freely.
  EXPECT_GT(g_syncs, 0);
}

TEST_F(FilesTest, FailedRewriteLeavesTheOldFile) {
  const std::string old = "OLD\r\nCONTENTS\r\n";
  WriteFileBytes("CITY.NDX", old);
  {
    FileSizeLimit limit(8);  // the new bytes do not fit
    EXPECT_EQ(ErrorOf([] { RewriteFile("city.ndx", std::string(100, 'n')); }), kDiskFull);
  }
  EXPECT_EQ(ReadFileBytes("CITY.NDX"), old);
  EXPECT_EQ(Entries(), std::set<std::string>{"CITY.NDX"});

  fs::create_directory("PORT.NDX");
  // A directory in the way cannot be replaced by a file; the attempt must leave both it and the
  // listing as they were.
  EXPECT_EQ(ErrorOf([] { RewriteFile("port.ndx", "x"); }), kPathFileAccessError);
  EXPECT_TRUE(fs::is_directory("PORT.NDX"));
  EXPECT_EQ(Entries(), (std::set<std::string>{"CITY.NDX", "PORT.NDX"}));

  if (::geteuid() != 0) {  // root writes into any directory
    fs::create_directory("ro");
    WriteFileBytes("ro/FILE", old);
    fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
    // Without write permission on the directory no new file can be put in it. Which error number
    // results is left open, only that there is one.
    EXPECT_NE(ErrorOf([] { RewriteFile("ro/file", "x"); }), 0);
    // Write permission comes back so that the entries of the directory can be removed again.
    fs::permissions("ro", fs::perms::owner_all);
    EXPECT_EQ(ReadFileBytes("ro/FILE"), old);
    EXPECT_EQ(Entries("ro"), std::set<std::string>{"FILE"});
  }
}

// --- Appending records ----------------------------------------------------------------------

TEST_F(FilesTest, AppendRepairsTheEndOfTheFile) {
  // A single Ctrl-Z at the very end is cut, then a last line without an end is completed, then the
  // record is added: "A\x1A" becomes "A", "A\r\n" and "A\r\nC\r\n". A lone CR or LF already counts
  // as a line end and is not changed.
  const struct {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"ends with CR LF", "A\r\n", "A\r\nC\r\n"},
      {"last line without CR LF", "A\r\nB", "A\r\nB\r\nC\r\n"},
      {"Ctrl-Z at the end", "A\r\n\x1A", "A\r\nC\r\n"},
      {"Ctrl-Z right after a line", "A\x1A", "A\r\nC\r\n"},
      {"Ctrl-Z inside is kept", "A\r\n\x1A" "B\r\n", "A\r\n\x1A" "B\r\nC\r\n"},
      {"only a Ctrl-Z", "\x1A", "C\r\n"},
      {"empty file", "", "C\r\n"},
      {"lone CR line end", "A\r", "A\rC\r\n"},
      {"LF line end", "A\n", "A\nC\r\n"},
  };
  for (const auto& c : cases) {
    // Writes the starting bytes afresh for each case, under a spelling other than the one appended
    // to.
    WriteFileBytes("flights.BIG", c.before);
    AppendText("FLIGHTS.BIG", "C\r\n");
    EXPECT_EQ(ReadFileBytes("flights.BIG"), c.after) << c.what;
  }
  EXPECT_EQ(Entries(), std::set<std::string>{"flights.BIG"});
}

TEST_F(FilesTest, AppendCreatesAMissingFileInUpperCase) {
  AppendText("kovamain.rpt", "line\r\n");
  EXPECT_EQ(Entries(), std::set<std::string>{"KOVAMAIN.RPT"});
  EXPECT_EQ(ReadFileBytes("KOVAMAIN.RPT"), "line\r\n");
}

TEST_F(FilesTest, FailedAppendCutsBackToTheOldBytes) {
  const std::string old = "first\r\nrecord\x1A";
  WriteFileBytes("DATAIN", old);
  {
    // The old file has 14 bytes, so the limit of 24 leaves room for only a part of the 202 new
    // ones. That part must be taken back, and the final Ctrl-Z, which an append cuts off, must be
    // there again.
    FileSizeLimit limit(old.size() + 10);
    EXPECT_EQ(ErrorOf([] { AppendText("datain", std::string(200, 'r') + "\r\n"); }), kDiskFull);
    // A file that did not exist before is not left behind empty.
    FileSizeLimit none(0);
    EXPECT_EQ(ErrorOf([] { AppendText("NEW.BIG", "x\r\n"); }), kDiskFull);
  }
  EXPECT_EQ(ReadFileBytes("DATAIN"), old);
  EXPECT_EQ(Entries(), std::set<std::string>{"DATAIN"});
  fs::create_directory("ADIR");
  EXPECT_EQ(ErrorOf([] { AppendText("adir", "x"); }), kPathFileAccessError);
}

// An append or a record file that makes its file anew replaces a link to
// nothing standing under the name, and creates nothing where it led; a
// FIFO or a device under the name is no data file and gets nothing.
TEST_F(FilesTest, AFileMadeByAnAppendOrARecordOpenReplacesALinkToNothing) {
  fs::create_directory("elsewhere");
  ASSERT_EQ(::mkfifo("PIPE", 0644), 0);
  // This link leads to an existing device, so it is not a link to nothing and must be refused like
  // the FIFO, not replaced.
  fs::create_symlink("/dev/null", "NULL.RPT");
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    std::string bytes;  // what the new file holds
    bool madeAtOpen;    // a record file exists, empty, once opened
  };
  const Case cases[] = {
      {"append", [](const std::string& n) { AppendText(n, "line\r\n"); }, "line\r\n", false},
      {"append mode",
       [](const std::string& n) {
         TextOutput out = TextOutput::Open(n, TextOutput::Mode::kAppend);
         out.Line("line").Close();
       },
       "line\r\n", false},
      {"record file",
       [](const std::string& n) {
         RecordFile file = RecordFile::OpenReadWrite(n, 4);
         file.Put(1, "ABCD");
         file.Close();
       },
       "ABCD", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_symlink("elsewhere/MADE", "DANGLING");
    // The lower-case name must resolve to the link DANGLING even though nothing stands behind it;
    // otherwise a second entry would appear.
    c.make("dangling");
    EXPECT_FALSE(fs::exists("elsewhere/MADE"));
    EXPECT_FALSE(fs::is_symlink("DANGLING"));
    EXPECT_EQ(ReadFileBytes("DANGLING"), c.bytes);
    fs::remove("DANGLING");

    // A failed first write leaves the link as it stood (a record file: the
    // empty file its open made), and nothing beside it.
    fs::create_symlink("elsewhere/MADE", "DANGLING");
    {
      // With a limit of 0 even the first byte fails, while making an empty file still works.
      FileSizeLimit none(0);
      EXPECT_EQ(ErrorOf([&] { c.make("DANGLING"); }), kDiskFull);
    }
    // The two appends put their file in place only with its first bytes, so the link survives. A
    // record file has already replaced it at the open.
    EXPECT_EQ(fs::is_symlink("DANGLING"), !c.madeAtOpen);
    if (c.madeAtOpen) {
      EXPECT_EQ(ReadFileBytes("DANGLING"), "");
    }
    EXPECT_FALSE(fs::exists("elsewhere/MADE"));
    fs::remove("DANGLING");

    for (const char* name : {"pipe", "null.rpt"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(ErrorOf([&] { c.make(name); }), kPathFileAccessError);
    }
    EXPECT_TRUE(fs::is_fifo("PIPE"));
    EXPECT_TRUE(fs::is_symlink("NULL.RPT"));
    // No temporaries and no other spellings are left, and the FIFO and the device link are
    // untouched, so the next case starts from the same directory.
    EXPECT_EQ(Entries(), (std::set<std::string>{"NULL.RPT", "PIPE", "elsewhere"}));
    EXPECT_TRUE(Entries("elsewhere").empty());
  }
}

// --- Sequential input -------------------------------------------------------------------------

TEST(TextInputItems, AltitudeLineFormsReadAlike) {
  // Blanks and tabs around an item, the kind of line end, a missing last line end and a final
  // Ctrl-Z make no difference to the two numbers or to the end test after them.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"BIG file", "35000,  120\r\n"},
      {"SHORT", " 35000 ,  120 \r\n"},
      {"no blanks", "35000,120\r\n"},
      {"LF only", "35000,120\n"},
      {"lone CR", "35000,120\r"},
      {"no final line end", "35000,120"},
      {"tabs", "\t35000\t,\t120\t\r\n"},
      {"Ctrl-Z after the line", "35000,  120\r\n\x1A"},
  };
  for (const auto& c : cases) {
    TextInput in = TextInput::FromBytes(c.bytes);
    EXPECT_EQ(in.ReadItemNumber(), 35000.0f) << c.what;
    EXPECT_EQ(in.ReadItemNumber(), 120.0f) << c.what;
    EXPECT_TRUE(in.AtEnd()) << c.what;
    EXPECT_EQ(ErrorOf([&] { in.ReadItemNumber(); }), kInputPastEndOfFile) << c.what;
  }
}

TEST(TextInputItems, TheOverflowMarkReadsAsTextOrAsTheNumberAfterIt) {
  TextInput in = TextInput::FromBytes("%99999 ,%-1000000015047466219876688855040,%,457\r\n");
  // By default the item is read as text that does not start with a number, so it gives 0, but it
  // is consumed up to its comma.
  EXPECT_EQ(in.ReadItemNumber(), 0.0f);
  // The digits in the data are the exact decimal value of the single nearest to -1e30, so the
  // comparison can be exact.
  EXPECT_EQ(in.ReadItemNumber(TextInput::OverflowMark::kNumberAfterIt), -1e30f);
  // A mark with no number after it is 0, and the next item, which has no mark, reads as usual in
  // this mode.
  EXPECT_EQ(in.ReadItemNumber(TextInput::OverflowMark::kNumberAfterIt), 0.0f);
  EXPECT_EQ(in.ReadItemNumber(TextInput::OverflowMark::kNumberAfterIt), 457.0f);
  in.Rewind();
  // After Rewind the first item, which gave 0 above, gives 99999: the mode belongs to the call,
  // not to the data.
  EXPECT_EQ(in.ReadItemNumber(TextInput::OverflowMark::kNumberAfterIt), 99999.0f);
}

TEST(TextInputItems, AFlightProfileInBothForms) {
  const std::string big =
      "Trip to Lima (AF-1)\r\n03/1990\r\nLFPG\r\nSPIM\r\n2\r\n20\r\n35000,  120\r\n37000,  300\r\n25\r\n"
      "___________\r\n";
  const std::string shortForm =
      "TRIP TO LIMA (AF-1)\r\n03/1990\r\nLFPG\r\nSPIM\r\n 2 \r\n 20 \r\n 35000 ,  120 \r\n 37000 ,  300 \r\n"
      " 25 \r\n___________\r\n";
  for (const std::string& bytes : {big, shortForm}) {
    TextInput in = TextInput::FromBytes(bytes);
    std::string id = in.ReadItemText();
    // The two forms differ in the case of the title as well as in blanks, so it is put in upper
    // case before comparing.
    std::transform(id.begin(), id.end(), id.begin(), ::toupper);
    EXPECT_EQ(id, "TRIP TO LIMA (AF-1)");
    EXPECT_EQ(in.ReadItemText(), "03/1990");
    EXPECT_EQ(in.ReadItemText(), "LFPG");
    EXPECT_EQ(in.ReadItemText(), "SPIM");
    EXPECT_EQ(in.ReadItemNumber(), 2.0f);
    EXPECT_EQ(in.ReadItemNumber(), 20.0f);
    EXPECT_EQ(in.ReadItemNumber(), 35000.0f);
    EXPECT_EQ(in.ReadItemNumber(), 120.0f);
    EXPECT_EQ(in.ReadItemNumber(), 37000.0f);
    EXPECT_EQ(in.ReadItemNumber(), 300.0f);
    EXPECT_EQ(in.ReadItemNumber(), 25.0f);
    EXPECT_EQ(in.ReadItemText(), "___________");
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(TextInputItems, TextItems) {
  TextInput in = TextInput::FromBytes(
      "   Paris  ,  \"a, b\"  ,\"ab\"cd,ef\r\nx,,y\r\n\"open quote");
  // An unquoted item loses the blanks on both sides; a quoted one keeps its inside as it is, the
  // comma of "a, b" included.
  EXPECT_EQ(in.ReadItemText(), "Paris");
  EXPECT_EQ(in.ReadItemText(), "a, b");
  EXPECT_EQ(in.ReadItemText(), "ab");  // what follows the closing quote is dropped
  EXPECT_EQ(in.ReadItemText(), "ef");
  EXPECT_EQ(in.ReadItemText(), "x");
  EXPECT_EQ(in.ReadItemText(), "");  // an empty item between two commas
  EXPECT_EQ(in.ReadItemText(), "y");
  // A quote still open at the end of the data is not an error; the item is what there is.
  EXPECT_EQ(in.ReadItemText(), "open quote");
  EXPECT_TRUE(in.AtEnd());
}

TEST(TextInputItems, AnOpenQuoteEndsWithItsLine) {
  TextInput in = TextInput::FromBytes("\"QUOTED TITLE  \r\n01/1999\r\n\"x\nKJFK\r\n");
  // The blanks before the line end belong to the quoted text and are kept, where an unquoted item
  // would lose them. The next item then starts on the next line as if the quote had been closed.
  EXPECT_EQ(in.ReadItemText(), "QUOTED TITLE  ");
  EXPECT_EQ(in.ReadItemText(), "01/1999");
  EXPECT_EQ(in.ReadItemText(), "x");
  EXPECT_EQ(in.ReadItemText(), "KJFK");
  EXPECT_TRUE(in.AtEnd());
}

TEST(TextInputItems, RouteFileLines) {
  TextInput in = TextInput::FromBytes(
      " 2000  MV     Date of flight: 00/1995\r\nLAT           LONG\r\n 45.5  239.75  1033  0  0 \r\n");
  EXPECT_EQ(in.ReadItemNumber(), 2000.0f);
  // A number ends at a blank, but a text item runs on to a comma or the line end. So 2000 is taken
  // alone and the rest of the line is one item, with its inner blanks.
  EXPECT_EQ(in.ReadItemText(), "MV     Date of flight: 00/1995");
  // The text item before took its line end with it, so ReadLine gets the whole next line and not
  // an empty rest.
  EXPECT_EQ(in.ReadLine(), "LAT           LONG");
  const float want[] = {45.5f, 239.75f, 1033.0f, 0.0f, 0.0f};
  for (float w : want) EXPECT_EQ(in.ReadItemNumber(), w);
  // The blank and the line end after the last number are consumed with it.
  EXPECT_TRUE(in.AtEnd());
}

TEST(TextInputItems, CtrlZEndsTheData) {
  TextInput in = TextInput::FromBytes("1,2\r\n\x1A" "3,4\r\n");
  EXPECT_EQ(in.ReadItemNumber(), 1.0f);
  EXPECT_EQ(in.ReadItemNumber(), 2.0f);
  // The bytes after the Ctrl-Z exist but are never delivered, either as items or as a line.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(ErrorOf([&] { in.ReadItemNumber(); }), kInputPastEndOfFile);
  EXPECT_EQ(ErrorOf([&] { in.ReadLine(); }), kInputPastEndOfFile);
}

TEST(TextInputItems, EmptyDataAndTrailingEmptyLines) {
  TextInput empty = TextInput::FromBytes("");
  EXPECT_TRUE(empty.AtEnd());
  EXPECT_EQ(ErrorOf([&] { empty.ReadItemText(); }), kInputPastEndOfFile);
  EXPECT_EQ(ErrorOf([&] { empty.ReadItemNumber(); }), kInputPastEndOfFile);
  EXPECT_EQ(ErrorOf([&] { empty.ReadLine(); }), kInputPastEndOfFile);

  TextInput trailing = TextInput::FromBytes("1\r\n\r\n  \r\n");
  EXPECT_EQ(trailing.ReadItemNumber(), 1.0f);
  // Reading 1 took its own line end only; an empty line and a line of blanks are left. A loop that
  // reads items must therefore ask AtEndOfItems, or it would run past the end here.
  EXPECT_FALSE(trailing.AtEnd());  // empty lines are still data
  EXPECT_TRUE(trailing.AtEndOfItems());  // ... but hold no item
  EXPECT_EQ(ErrorOf([&] { trailing.ReadItemText(); }), kInputPastEndOfFile);
}

TEST(TextInputItems, TheItemEndTestPassesOverBlanksAndLineEndsOnly) {
  struct Case {
    const char* bytes;
    bool atEndOfItems;
  };
  // Ctrl-Z ends the search although an x follows it. A comma alone and an empty pair of quotes
  // count as items, even if empty ones.
  for (const Case& c : {Case{"", true}, Case{" \t\r\n\n \r", true}, Case{"\r\n\x1A" "x", true},
                        Case{"\r\n x", false}, Case{",", false}, Case{"\r\n\"\"", false}}) {
    TextInput in = TextInput::FromBytes(c.bytes);
    // PrintToString shows the control characters as escapes, so a failing case can be recognized.
    EXPECT_EQ(in.AtEndOfItems(), c.atEndOfItems) << testing::PrintToString(std::string(c.bytes));
  }
  TextInput in = TextInput::FromBytes("1\r\n\r\n2 \r\n \r\n");
  EXPECT_FALSE(in.AtEndOfItems());
  EXPECT_EQ(in.ReadItemNumber(), 1.0f);
  EXPECT_FALSE(in.AtEndOfItems());
  EXPECT_EQ(in.ReadItemNumber(), 2.0f);
  EXPECT_TRUE(in.AtEndOfItems());
  // The line of blanks is still unread after AtEndOfItems has looked past it: asking does not move
  // the reading position.
  EXPECT_FALSE(in.AtEnd());
}

TEST(TextInputItems, NumbersOutOfRangeOfASingle) {
  TextInput in = TextInput::FromBytes("1e39,1e39,07/1995");
  // 1e39 is above the largest single, about 3.4e38. The item is consumed all the same, so the next
  // call gets the second 1e39, which fits a double.
  EXPECT_EQ(ErrorOf([&] { in.ReadItemNumber(); }), kOverflow);
  EXPECT_EQ(in.ReadItemDouble(), 1e39);
  // The number ends at the slash: "07/1995" gives 7, and the rest of the item is ignored.
  EXPECT_EQ(in.ReadItemNumber(), 7.0f);
}

TEST(TextInputLines, LineEndsAndRewind) {
  // CR LF is one line end, but a lone CR or LF is one as well. The CR LF pair directly after that
  // of "d" therefore makes one empty line.
  TextInput in = TextInput::FromBytes("a\r\nb\nc\rd\r\n\r\n e ");
  EXPECT_EQ(in.ReadLine(), "a");
  EXPECT_EQ(in.ReadLine(), "b");
  EXPECT_EQ(in.ReadLine(), "c");
  EXPECT_EQ(in.ReadLine(), "d");
  EXPECT_EQ(in.ReadLine(), "");
  // ReadLine keeps the blanks that an item would lose, and a last line without an end is still a
  // line.
  EXPECT_EQ(in.ReadLine(), " e ");
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(ErrorOf([&] { in.ReadLine(); }), kInputPastEndOfFile);
  in.Rewind();
  EXPECT_EQ(in.ReadItemText(), "a");
}

TEST(TextInputLines, LongLine) {
  const std::string line(10000, 'q');
  // The line is read once with a line end as a line, and once without one as an item, to show that
  // neither way has a length limit below 10000.
  TextInput in = TextInput::FromBytes(line + "\r\n" + line);
  EXPECT_EQ(in.ReadLine(), line);
  EXPECT_EQ(in.ReadItemText(), line);
  EXPECT_TRUE(in.AtEnd());
}

TEST_F(FilesTest, TextInputOpensAnyCaseAndFailsWhenMissing) {
  WriteFileBytes("mv-dates.l99", "01/1958, 500\r\n");
  TextInput in = TextInput::Open("MV-DATES.L99");
  EXPECT_EQ(in.ReadItemText(), "01/1958");
  EXPECT_EQ(in.ReadItemNumber(), 500.0f);
  EXPECT_EQ(ErrorOf([] { TextInput::Open("mordates.2k"); }), kFileNotFound);
  // The failed open must not have created the missing file.
  EXPECT_EQ(Entries(), std::set<std::string>{"mv-dates.l99"});
}

// --- Sequential output ------------------------------------------------------------------------------

TEST_F(FilesTest, OutputLinesEndWithCrLfAndUseZones) {
  TextOutput out = TextOutput::Open("datadump", TextOutput::Mode::kCreate);
  // Zones are 14 columns wide: " 2000 " and " MV" fill 9, so Zone adds 5 blanks, and after "LAT"
  // it adds 11. The next line counts its columns from the start again.
  out.Num(2000.0f).Text(" MV").Zone().Text("Date of flight: ").Text("00/1995").EndLine();
  out.Text("LAT").Zone().Text("LONG").EndLine();
  out.Line("as it stands");
  out.Num(-99.0f);  // a line left open is written without a line end
  out.Close();
  EXPECT_EQ(Entries(), std::set<std::string>{"DATADUMP"});
  EXPECT_EQ(ReadFileBytes("DATADUMP"),
            " 2000  MV     Date of flight: 00/1995\r\nLAT           LONG\r\nas it stands\r\n-99 ");
}

TEST_F(FilesTest, CreateReplacesTheFileAtOnce) {
  WriteFileBytes("SumDose.ans", "old answer");
  {
    TextOutput out = TextOutput::Open("sumdose.ans", TextOutput::Mode::kCreate);
    // The old contents are gone as soon as the file is opened, before anything is written;
    // kReplace would keep them until Close.
    EXPECT_EQ(ReadFileBytes("SumDose.ans"), "");
    out.Num(12.5f).Text("total microrem").EndLine();
  }  // the destructor keeps what was written
  EXPECT_EQ(ReadFileBytes("SumDose.ans"), " 12.5 total microrem\r\n");
}

TEST_F(FilesTest, CreateWritesWholePiecesAtFlush) {
  TextOutput out = TextOutput::Open("REPORT.ANS", TextOutput::Mode::kCreate);
  out.Line("Trip # 1 ").Flush();
  EXPECT_EQ(ReadFileBytes("REPORT.ANS"), "Trip # 1 \r\n");
  out.Line(" ONE").Line(std::string(50, '-'));
  // What was written since the last Flush is not in the file yet, so a reader sees whole pieces
  // only.
  EXPECT_EQ(ReadFileBytes("REPORT.ANS"), "Trip # 1 \r\n");  // the block is not whole yet
  out.Flush();
  EXPECT_EQ(ReadFileBytes("REPORT.ANS"), "Trip # 1 \r\n ONE\r\n" + std::string(50, '-') + "\r\n");
  const std::size_t twoPieces = ReadFileBytes("REPORT.ANS").size();
  for (int i = 0; i < 20000; ++i) out.Num(static_cast<float>(i)).EndLine();  // past one buffer
  // About 160,000 bytes are waiting, and still nothing may reach the file before Flush or Close.
  EXPECT_EQ(ReadFileBytes("REPORT.ANS").size(), twoPieces);
  out.Close();
  const std::string all = ReadFileBytes("REPORT.ANS");
  EXPECT_EQ(all.substr(all.size() - 9), " 19999 \r\n");
}

TEST_F(FilesTest, AFailedPieceLeavesTheWholePiecesBefore) {
  TextOutput out = TextOutput::Open("REPORT.ANS", TextOutput::Mode::kCreate);
  out.Line("Trip # 1 ").Flush();
  {
    // The first piece has 11 bytes and the second 62. Of the second, 29 would fit under the limit;
    // they have to be cut off again.
    FileSizeLimit limit(40);
    out.Line(std::string(60, 'x'));
    EXPECT_EQ(ErrorOf([&out] { out.Flush(); }), kDiskFull);
  }
  EXPECT_EQ(ReadFileBytes("REPORT.ANS"), "Trip # 1 \r\n");
}

TEST_F(FilesTest, ReplaceCommitsOnlyAtClose) {
  WriteFileBytes("SHORT", "old");
  {
    TextOutput out = TextOutput::Open("short", TextOutput::Mode::kReplace);
    out.Line("new");
    EXPECT_EQ(ReadFileBytes("SHORT"), "old");
  }  // dropped without Close
  // Leaving the block without Close gives the new text up, where kCreate would have kept it.
  EXPECT_EQ(ReadFileBytes("SHORT"), "old");
  EXPECT_EQ(Entries(), std::set<std::string>{"SHORT"});

  TextOutput out = TextOutput::Open("short", TextOutput::Mode::kReplace);
  for (int i = 0; i < 20000; ++i) out.Num(static_cast<float>(i)).EndLine();  // past one buffer
  out.Close();
  const std::string bytes = ReadFileBytes("SHORT");
  // Each of the first lines is 5 bytes, a blank, the digit, a blank, CR and LF, so 10 bytes show
  // two of them.
  EXPECT_EQ(bytes.substr(0, 10), " 0 \r\n 1 \r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 9), " 19999 \r\n");
  EXPECT_EQ(Entries(), std::set<std::string>{"SHORT"});
}

TEST_F(FilesTest, AppendModeWritesOneRecordAtClose) {
  WriteFileBytes("Flights.BIG", "A\r\n\x1A");
  {
    TextOutput out = TextOutput::Open("FLIGHTS.BIG", TextOutput::Mode::kAppend);
    out.Line("lost");
  }
  // Giving up the output must leave even the final Ctrl-Z in place, so the repair of the file's
  // end belongs to Close.
  EXPECT_EQ(ReadFileBytes("Flights.BIG"), "A\r\n\x1A");
  TextOutput out = TextOutput::Open("FLIGHTS.BIG", TextOutput::Mode::kAppend);
  out.Line("B").Num(35000.0f).Text(", ").Num(120.0f).EndLine();
  out.Close();
  EXPECT_EQ(ReadFileBytes("Flights.BIG"), "A\r\nB\r\n 35000 ,  120 \r\n");
}

TEST_F(FilesTest, OutputFailuresAreReported) {
  fs::create_directory("DATAOUT");
  EXPECT_EQ(ErrorOf([] { TextOutput::Open("dataout", TextOutput::Mode::kCreate); }), kPathFileAccessError);
  // A missing directory has an error of its own, different from a directory standing where the
  // file should be.
  EXPECT_EQ(ErrorOf([] { TextOutput::Open("nodir/x", TextOutput::Mode::kCreate); }), kPathNotFound);

  WriteFileBytes("DEFAULT.MV", "old\r\n");
  {
    FileSizeLimit limit(4);
    // Open succeeds under the limit because nothing has been written yet; the error comes at
    // Close, and the old file survives it.
    TextOutput out = TextOutput::Open("default.mv", TextOutput::Mode::kReplace);
    out.Line("a line longer than four bytes");
    EXPECT_EQ(ErrorOf([&] { out.Close(); }), kDiskFull);
  }
  EXPECT_EQ(ReadFileBytes("DEFAULT.MV"), "old\r\n");
  EXPECT_EQ(Entries(), (std::set<std::string>{"DATAOUT", "DEFAULT.MV"}));
}

// --- Fixed-length records ---------------------------------------------------------------------------

TEST_F(FilesTest, ReadOnlyRecordFileIsNeverCreated) {
  // A read-only open must fail on a missing file instead of making an empty one, which would then
  // read as zero records.
  EXPECT_EQ(ErrorOf([] { RecordFile::OpenReadOnly("NEWCUTOF", 8); }), kFileNotFound);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FilesTest, RecordCountsAndReads) {
  std::string bytes;
  for (char c : {'a', 'b', 'c'}) bytes += std::string(91, c);
  bytes += "extra";  // a piece of a record does not count
  WriteFileBytes("vorn", bytes);
  RecordFile file = RecordFile::OpenReadOnly("VORN", 91);
  // The file has 3 x 91 + 5 = 278 bytes; the count is rounded down to 3.
  EXPECT_EQ(file.Count(), 3);
  EXPECT_EQ(file.RecordLength(), 91u);
  EXPECT_EQ(file.Get(2), std::string(91, 'b'));
  // Reading past the end is no error: the 5 bytes that exist are filled up with 86 NULs, and a
  // record entirely beyond the end is all NULs.
  EXPECT_EQ(file.Get(4), "extra" + std::string(86, '\0'));
  EXPECT_EQ(file.Get(1000000), std::string(91, '\0'));
  // The byte position of this record, (n - 1) x 91, does not fit in a long, so the range must be
  // checked without computing it.
  EXPECT_EQ(file.Get(std::numeric_limits<long>::max()), std::string(91, '\0'));
  EXPECT_EQ(ErrorOf([&] { file.Get(0); }), kBadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { file.Get(-1); }), kBadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { file.Put(1, "x"); }), kBadFileMode);
  file.Close();
  EXPECT_EQ(ReadFileBytes("vorn"), bytes);
}

TEST_F(FilesTest, ReadWriteRecordFile) {
  {
    RecordFile file = RecordFile::OpenReadWrite("file-1.v4", 12);
    EXPECT_EQ(file.Count(), 0);
    file.Put(1, "ABCDEFGHIJKL");
    file.Put(2, "short");                    // padded with blanks
    file.Put(3, "much longer than twelve");  // cut
    EXPECT_EQ(file.Count(), 3);
    // Putting an existing record overwrites it in place and leaves the count at 3.
    file.Put(2, "replaced....");
    EXPECT_EQ(file.Get(2), "replaced....");
    EXPECT_EQ(ErrorOf([&] { file.Put(0, "x"); }), kBadRecordNumber);
  }
  EXPECT_EQ(Entries(), std::set<std::string>{"FILE-1.V4"});
  // Three records of 12 bytes stand directly one after the other, with no line ends. The third is
  // cut to "much longer ", its blank included.
  EXPECT_EQ(ReadFileBytes("FILE-1.V4"), "ABCDEFGHIJKLreplaced....much longer ");
  RecordFile again = RecordFile::OpenReadWrite("File-1.V4", 12);
  // Opening for writing keeps the records already there.
  EXPECT_EQ(again.Count(), 3);
}

TEST_F(FilesTest, FailedRecordWriteDoesNotGrowTheFile) {
  RecordFile file = RecordFile::OpenReadWrite("TEMP", 91);
  file.Put(1, std::string(91, 'x'));
  {
    // After the 91 bytes of the first record only 29 more fit. They must be cut off, or the next
    // record written at the end would not start on a multiple of 91.
    FileSizeLimit limit(120);
    EXPECT_EQ(ErrorOf([&] { file.Put(2, std::string(91, 'y')); }), kDiskFull);
  }
  EXPECT_EQ(file.Count(), 1);
  EXPECT_EQ(fs::file_size("TEMP"), 91u);
}

// Counts the calls of CountPoll; the test sets it to 0 before it installs the hook.
int g_polls = 0;
void CountPoll() { ++g_polls; }
// Ends the program from inside a poll, to show that the exception leaves the read that polled.
void EndAtPoll() { throw ProgramEnd{3}; }

TEST_F(FilesTest, EveryRecordReadIsAPollPoint) {
  WriteFileBytes("EFF-DOSE.095", std::string(40, '\0'));
  RecordFile file = RecordFile::OpenReadOnly("eff-dose.095", 4);
  g_polls = 0;
  SetPollHook(&CountPoll);
  file.Get(1);
  file.Get(2);
  // The file has 10 records of 4 bytes, so this one is past the end; it must poll like the others.
  file.Get(11);
  EXPECT_EQ(g_polls, 3);
  SetPollHook(&EndAtPoll);
  EXPECT_THROW(file.Get(1), ProgramEnd);
  // The hook holds for the whole test program; left in place, it would throw out of record reads
  // in later tests.
  SetPollHook(nullptr);
}

}  // namespace
}  // namespace platform
