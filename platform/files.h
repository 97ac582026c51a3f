// Files of the current (data) directory as the suite's programs see them.
//
// Names are matched without regard to case, component by component: an
// existing file is used whatever its case (the exact spelling first, else the
// first in sorted order); a name that matches nothing is created in upper
// case. Text files are written with CR LF; readers accept CR LF, LF and a
// lone CR, and a Ctrl-Z ends the file wherever it stands.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numbers.h"

namespace platform {

// The path to use for `name`: an existing entry of any case, else the name
// with its last component in upper case (directories are resolved too).
std::string ResolveName(std::string_view name);
// The existing entry for `name` of any case, or an empty text.
std::string FindExisting(std::string_view name);

// -1 when the file can be opened for reading and closed again, 0 otherwise
// (missing, unreadable, an empty name, or no regular file: a directory, a
// FIFO or a device is no data file).
std::int16_t FileExists(std::string_view name);
// Why FileExists says 0 for `name`: the system's reason ("No such file or
// directory", "Permission denied") or "not a regular file"; empty when it
// can be read.
std::string ReadProblem(std::string_view name);

// The absolute path of the current (data) directory.
std::string DataDirectory();
// True when both names stand for one existing file (device and inode),
// whatever the links and spellings that lead to it.
bool SameFile(std::string_view a, std::string_view b);
// True when `path` is an entry of the current directory, however written
// ("X", "./X", "sub/../X", the absolute path).
bool InDataDirectory(std::string_view path);

// Directory search in the current directory: ordinary files matching a DOS
// wildcard pattern ("*.BIG", "?"), case-insensitive, in sorted order.
// FirstFile starts a search and returns the first name or an empty text;
// when it finds a name it also ends the current screen line (the cursor goes
// to column 1 of the next row), and the callers' screens count on that;
// NextFile returns the next, then empty texts.
std::string FirstFile(std::string_view pattern);
std::string NextFile();
// The whole listing at once, for callers that want it.
std::vector<std::string> MatchingFiles(std::string_view pattern);

// Deleting: DeleteFile fails with "File not found" on a missing file;
// RemoveIfExists is for exchange files that must not survive.
void DeleteFile(std::string_view name);
void RemoveIfExists(std::string_view name);
void RenameFile(std::string_view from, std::string_view to);
std::uintmax_t FileLength(std::string_view name);  // 0 when missing

// How a whole-file rewrite reaches the disk. Either way the new bytes go to
// a temporary file that is renamed over the old one, so no reader ever sees
// half a file. kDurable also syncs the new file before the rename, so the
// user's data (BIG files, FILE-1.V4, the indexes, reports) survive a crash
// of the machine. kExchange leaves the sync out: for the files that carry
// one flight between two programs (INVERSE.DAT, INVERSE.SAV, datadump,
// SUMDOSE.ANS), written anew for every flight, the rename is all the
// safety they need.
enum class Durability { kDurable, kExchange };

// Hidden temporary files that a rewrite of `name` (in its directory, any
// case) left behind when its program was killed before the rename.
void RemoveStaleTemporaries(std::string_view name);

// Whole-file operations. ReadWholeFile fails with "File not found".
std::string ReadWholeFile(std::string_view name);
// Writes a unique temporary file beside `name` and renames it over it; on
// any failure the old file is left byte-identical and BasicError is thrown.
void RewriteFile(std::string_view name, std::string_view bytes,
                 Durability durability = Durability::kDurable);
// Appends one whole record to a text file: drops a Ctrl-Z at the very end,
// adds CR LF when the last line lacks one, writes the record at once; a
// failed write cuts the file back to its old length and throws. A missing
// file is made beside and renamed in (a link to nothing under the name is
// replaced); a FIFO or a device under the name is refused.
void AppendText(std::string_view name, std::string_view record);

// A sequential text file opened for input (the whole file is read at open).
class TextInput {
 public:
  // Fails with "File not found" when missing.
  static TextInput Open(std::string_view name);
  static TextInput FromBytes(std::string bytes);  // for readers of memory

  // True once no more data precedes the end (or a Ctrl-Z).
  bool AtEnd() const;
  // True once only blanks and line ends precede the end: no item is left
  // (trailing blank lines end a file of items).
  bool AtEndOfItems() const;

  // Item reads: blanks and line ends before an item are skipped; a text
  // item runs to a comma or the line end (a quoted one to its closing
  // quote), trailing blanks dropped; a number item ends at a blank, comma
  // or line end and takes the numeric value of its text. After an item,
  // blanks and one comma or one line end are consumed. Reading with no
  // item left fails with "Input past end of file".
  std::string ReadItemText();
  // How a number item starting with "%" reads: the print zones write "%"
  // before a number too wide for its zone.
  enum class OverflowMark {
    kText,           // like any other text: the value 0
    kNumberAfterIt,  // the number written after the mark
  };
  float ReadItemNumber(OverflowMark mark = OverflowMark::kText);
  double ReadItemDouble();

  // Whole-line read without its line end; "Input past end of file" at end.
  std::string ReadLine();

  // Moves back to the first byte (files are read again after counting).
  void Rewind() { pos_ = 0; }

 private:
  explicit TextInput(std::string bytes);
  std::string data_;  // cut at the first Ctrl-Z
  std::size_t pos_ = 0;
};

// A sequential text file opened for output or append. Lines are built with
// the print routine's zones and end with CR LF.
class TextOutput {
 public:
  enum class Mode {
    kCreate,   // a new file in place of the old one, written piece by piece
    kReplace,  // write a temporary file, rename it over the old one at Close
    kAppend,   // keep everything and append it as one record at Close
  };
  // `durability` tells how kReplace commits (see Durability).
  static TextOutput Open(std::string_view name, Mode mode,
                         Durability durability = Durability::kDurable);
  TextOutput(TextOutput&&) noexcept;
  TextOutput& operator=(TextOutput&&) noexcept;
  ~TextOutput();  // without Close: kReplace and kAppend leave the old file

  TextOutput& Num(float value);
  TextOutput& Num(double value);
  TextOutput& Text(std::string_view text);
  TextOutput& Zone();
  TextOutput& EndLine();  // CR LF
  // Writes a line text as it stands, then CR LF.
  TextOutput& Line(std::string_view text);

  // kCreate: the lines ended since the last Flush reach the file in one
  // write, so a program killed at any moment leaves whole pieces; a failed
  // write leaves the file as it was before the piece and throws. kCreate
  // writes nothing before a Flush or Close. A link standing under the name
  // (a symbolic link, or a file with more than one name) is replaced by a
  // new file, never written through; an existing file that may not be
  // written is refused.
  TextOutput& Flush();

  // Flushes, closes and (kReplace, kAppend) commits. Errors throw BasicError
  // ("Disk full", ...) and leave the old file as it was.
  void Close();

 private:
  TextOutput() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A file of fixed-length records, numbered from 1; the count is the file
// length divided by the record length. Every record read is a poll point.
class RecordFile {
 public:
  // Reference data: never created by opening; "File not found" if missing.
  static RecordFile OpenReadOnly(std::string_view name, std::size_t recordLength);
  // Read-write, created empty when missing (the user's own data files), as
  // AppendText makes a missing file.
  static RecordFile OpenReadWrite(std::string_view name, std::size_t recordLength);
  RecordFile(RecordFile&&) noexcept;
  RecordFile& operator=(RecordFile&&) noexcept;
  ~RecordFile();

  long Count() const;
  std::size_t RecordLength() const { return record_length_; }
  // Record n (1-based). A number below 1 fails with "Bad record number";
  // a record beyond the end reads as all zero bytes.
  std::string Get(long n);
  // Records n to n + count - 1 read straight into `into`, which has room for
  // them; nothing is cleared first, so bytes beyond what the file holds stay
  // as they were. Returns the number of whole records read. A number below
  // 1 fails with "Bad record number".
  long Read(long n, long count, void* into);
  // Writes record n (padded or cut to the record length).
  void Put(long n, std::string_view bytes);
  void Close();

 private:
  RecordFile() = default;
  int fd_ = -1;
  std::size_t record_length_ = 0;
  bool writable_ = false;
};

}  // namespace platform
