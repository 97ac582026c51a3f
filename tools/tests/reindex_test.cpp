// reindex: the two index files byte for byte from all three data files,
// and the refusal that keeps the old indexes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "main-program/airport-records.h"
#include "testsupport/airport-files.h"
#include "testsupport/temp-work-dir.h"
#include "tools/airport-index.h"

namespace {

using testsupport::Airport;
using testsupport::FileIsThere;
using testsupport::IndexRecordBytes;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Runs the built program through the shell, so its exit status and messages are tested as a user
// gets them. Standard error lands in stderr.txt in the current directory, where it counts as one
// more file. A run that did not exit normally gives -1, which matches neither 0 nor 2.
int RunReindex() {
  const int status = std::system("'" SUITE_BIN_DIR "/reindex' 2>stderr.txt");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Data files written in the given order (each is sorted by code already).
void WriteRaw(const std::string& name, const std::vector<mainprog::AirportRecord>& airports) {
  // With sorting off, a record's number in the expected indexes is its place in the list, counted
  // from 1.
  testsupport::WriteAirportFile(name, airports, /*sorted=*/false);
}

// Three files with keys shorter than nine characters, keys cut at nine,
// equal keys across files and within one file.
void WriteThreeFiles() {
  // In the expected index entries FILE-1.V4 is digit 1, VORN digit 2 and VURK digit 3.
  WriteRaw("FILE-1.V4", {Airport("AAA1", "Paris", "Orly Private Field"),
                         Airport("BBB1", "Oslo", "Fornebu")});
  WriteRaw("VORN", {Airport("EGLL", "London", "London Heathrow Airport"),
                    Airport("KJFK", "new york", "John F Kennedy International"),
                    Airport("LFPG", "Paris", "Charles de Gaulle")});
  WriteRaw("VURK", {Airport("XXX", "Paris", "Charles de Gaulle Helipad"),
                    Airport("YYY", "Oslo", "Fornebu"),
                    Airport("ZZZ", "London Gatwick Area", "Gatwick"),
                    Airport("ZZZZ", "Paris", "Orly")});
}

TEST(Reindex, WritesBothIndexesByteForByteFromAllThreeFiles) {
  // Comes before any file is written, because the helpers and reindex all work with bare names in
  // the current directory.
  testsupport::TempWorkDir dir;
  WriteThreeFiles();
  ASSERT_EQ(RunReindex(), 0) << ReadFileBytes("stderr.txt");
  // Entries go by key, then file digit, then record number: PARIS comes as 1/1, 2/3, 3/1, 3/4. The
  // padded LONDON precedes LONDON GA because a space sorts below G.
  const std::string city = IndexRecordBytes("LONDON   ", '2', 1) + IndexRecordBytes("LONDON GA", '3', 3) +
                           IndexRecordBytes("NEW YORK ", '2', 2) + IndexRecordBytes("OSLO     ", '1', 2) +
                           IndexRecordBytes("OSLO     ", '3', 2) + IndexRecordBytes("PARIS    ", '1', 1) +
                           IndexRecordBytes("PARIS    ", '2', 3) + IndexRecordBytes("PARIS    ", '3', 1) +
                           IndexRecordBytes("PARIS    ", '3', 4);
  // The key outranks the file digit: ORLY from file 3 stands before ORLY PRIV from file 1.
  const std::string port = IndexRecordBytes("CHARLES D", '2', 3) + IndexRecordBytes("CHARLES D", '3', 1) +
                           IndexRecordBytes("FORNEBU  ", '1', 2) + IndexRecordBytes("FORNEBU  ", '3', 2) +
                           IndexRecordBytes("GATWICK  ", '3', 3) + IndexRecordBytes("JOHN F KE", '2', 2) +
                           IndexRecordBytes("LONDON HE", '2', 1) + IndexRecordBytes("ORLY     ", '3', 4) +
                           IndexRecordBytes("ORLY PRIV", '1', 1);
  EXPECT_EQ(ReadFileBytes("CITY.NDX"), city);
  EXPECT_EQ(ReadFileBytes("PORT.NDX"), port);
}

TEST(Reindex, IndexRecordIsKeyDigitAndLittleEndianNumber) {
  testsupport::TempWorkDir dir;
  WriteRaw("VURK", {Airport("A", "Rome", "Ciampino")});
  tools::RebuildAirportIndexes();
  // Spelled out as raw bytes: nine of key, one digit, two of number with the low byte first. The
  // length 12 has to be given, since the string would otherwise end before the zero byte.
  EXPECT_EQ(ReadFileBytes("CITY.NDX"), std::string("ROME     3\x01\x00", 12));
  EXPECT_EQ(ReadFileBytes("PORT.NDX"), std::string("CIAMPINO 3\x01\x00", 12));
}

TEST(Reindex, IndexesOnlyTheFilesThatArePresent) {
  testsupport::TempWorkDir dir;
  WriteRaw("VORN", {Airport("EGLL", "London", "Heathrow"), Airport("KJFK", "New York", "Kennedy")});
  tools::RebuildAirportIndexes();
  // The digit stays 2 although VORN is the only file there: it names the file, not its place among
  // those found.
  EXPECT_EQ(ReadFileBytes("CITY.NDX"),
            IndexRecordBytes("LONDON   ", '2', 1) + IndexRecordBytes("NEW YORK ", '2', 2));
  EXPECT_EQ(ReadFileBytes("PORT.NDX"),
            IndexRecordBytes("HEATHROW ", '2', 1) + IndexRecordBytes("KENNEDY  ", '2', 2));
}

TEST(Reindex, NamesEachDataFileItCouldNotRead) {
  testsupport::TempWorkDir dir;
  WriteRaw("FILE-1.V4", {Airport("EGLL", "London", "Heathrow")});
  // A directory under the data file's name exists but cannot be read as a file, so its reason
  // differs from that of the absent VORN.
  std::filesystem::create_directory("VURK");
  // One readable file is enough for status 0; the unread ones are only reported.
  ASSERT_EQ(RunReindex(), 0);
  EXPECT_EQ(ReadFileBytes("stderr.txt"),
            "reindex: cannot read VORN: No such file or directory\n"
            "reindex: cannot read VURK: is a directory\n");
  EXPECT_EQ(ReadFileBytes("CITY.NDX"), IndexRecordBytes("LONDON   ", '1', 1));
}

TEST(Reindex, KeepsTheOldIndexesWhenItCouldReadNoDataFile) {
  testsupport::TempWorkDir dir;
  WriteFileBytes("CITY.NDX", "old city");
  WriteFileBytes("PORT.NDX", "old port");
  EXPECT_EQ(RunReindex(), 2);
  // The whole text is compared, so the order counts too: one line for each unread file, then the
  // reason for the refusal.
  EXPECT_EQ(ReadFileBytes("stderr.txt"),
            "reindex: cannot read FILE-1.V4: No such file or directory\n"
            "reindex: cannot read VORN: No such file or directory\n"
            "reindex: cannot read VURK: No such file or directory\n"
            "reindex: none of the airport data files could be read; CITY.NDX and PORT.NDX left "
            "as they were\n");
  EXPECT_EQ(ReadFileBytes("CITY.NDX"), "old city");
  EXPECT_EQ(ReadFileBytes("PORT.NDX"), "old port");
}

TEST(Reindex, NoDataFilesGiveEmptyIndexes) {
  testsupport::TempWorkDir dir;
  // An empty file still counts as read, so this is a success with no entries and not the refusal
  // of the test above.
  WriteFileBytes("FILE-1.V4", "");
  ASSERT_EQ(RunReindex(), 0);
  // Checked apart from the contents, so that an index never written cannot pass for an empty one.
  ASSERT_TRUE(FileIsThere("CITY.NDX"));
  ASSERT_TRUE(FileIsThere("PORT.NDX"));
  EXPECT_EQ(ReadFileBytes("CITY.NDX"), "");
  EXPECT_EQ(ReadFileBytes("PORT.NDX"), "");
}

TEST(Reindex, SortsByCharacterCodeAndIgnoresAPartialLastRecord) {
  testsupport::TempWorkDir dir;
  // A byte above 127 sorts after every letter; only a to z are made upper case.
  WriteRaw("VORN", {Airport("LPEV", "\xC9vora", "Evora"), Airport("LSZH", "Zurich", "Kloten"),
                    Airport("OOO", "abc-def 9", "x")});
  // Fifty stray bytes after the third record must not become a fourth entry.
  WriteFileBytes("VORN", ReadFileBytes("VORN") + std::string(50, 'Q'));
  tools::RebuildAirportIndexes();
  // The byte C9 is compared as unsigned; as a negative char it would sort before ABC-DEF 9. It is
  // also kept as it is while the letters after it become upper case.
  EXPECT_EQ(ReadFileBytes("CITY.NDX"), IndexRecordBytes("ABC-DEF 9", '2', 3) +
                                           IndexRecordBytes("ZURICH   ", '2', 2) +
                                           IndexRecordBytes("\xC9VORA    ", '2', 1));
}

TEST(Reindex, ReplacesExistingIndexesUnderTheirOwnNames) {
  testsupport::TempWorkDir dir;
  // The data file must be found in lower case as well.
  WriteRaw("vorn", {Airport("EGLL", "London", "Heathrow")});
  WriteFileBytes("City.ndx", "old");
  WriteFileBytes("port.NDX", "old");
  ASSERT_EQ(RunReindex(), 0);
  EXPECT_EQ(ReadFileBytes("City.ndx"), IndexRecordBytes("LONDON   ", '2', 1));
  EXPECT_EQ(ReadFileBytes("port.NDX"), IndexRecordBytes("HEATHROW ", '2', 1));
  // Where file names are case-sensitive, writing the upper-case names would leave a second pair
  // beside the old one.
  EXPECT_FALSE(FileIsThere("CITY.NDX"));
  EXPECT_FALSE(FileIsThere("PORT.NDX"));
}

// A file of `count` copies of one airport record.
void WriteCopies(const std::string& name, long count) {
  // Encoded once and repeated, so all keys are equal and only the record number tells the entries
  // apart.
  const std::string record = Airport("ZZZ", "Big City", "Big Field").Encode();
  std::string bytes;
  bytes.reserve(record.size() * static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) bytes += record;
  WriteFileBytes(name, bytes);
}

TEST(Reindex, NumbersTheLargestFileThatFitsSixteenBits) {
  testsupport::TempWorkDir dir;
  WriteCopies("VURK", 32767);
  ASSERT_EQ(RunReindex(), 0) << ReadFileBytes("stderr.txt");
  const std::string city = ReadFileBytes("CITY.NDX");
  ASSERT_EQ(city.size(), 32767u * 12u);
  // With equal keys the last entry is the last record: 32767 is 7FFF in hexadecimal, stored as FF
  // then 7F.
  EXPECT_EQ(city.substr(city.size() - 12), std::string("BIG CITY 3\xFF\x7F", 12));
}

TEST(Reindex, RefusesAFileOfMoreThan32767RecordsAndKeepsTheOldIndexes) {
  testsupport::TempWorkDir dir;
  // A good file beside the oversized one shows that the whole rebuild is refused, not just the
  // entries of VURK.
  WriteRaw("VORN", {Airport("EGLL", "London", "Heathrow")});
  // One record more than the largest count accepted above.
  WriteCopies("VURK", 32768);
  WriteFileBytes("CITY.NDX", "old city index");
  WriteFileBytes("PORT.NDX", "old port index");
  EXPECT_NE(RunReindex(), 0);
  EXPECT_NE(ReadFileBytes("stderr.txt").find("VURK"), std::string::npos);
  EXPECT_EQ(ReadFileBytes("CITY.NDX"), "old city index");
  EXPECT_EQ(ReadFileBytes("PORT.NDX"), "old port index");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  // The five are VORN, VURK, CITY.NDX, PORT.NDX and the stderr.txt that RunReindex makes.
  EXPECT_EQ(files, 5u) << "no temporary file is left behind";
}

}  // namespace
