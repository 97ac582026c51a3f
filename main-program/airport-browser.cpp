/*
 * Shows the airports as a scrolling list in city or airport order and jumps to a typed name.
 * BrowseAirports holds the open index and a position in it: keys move the position or build up a
 * name, which SeekIndexKey turns into a position. ShowAirportPage then draws the lines around it.
 * An index entry holds just a key, a file digit and a record number, so the text shown comes from
 * the data files. All drawing shares the console's text window, cursor and colours, so the window
 * is set before each page is drawn.
 */
#include "main-program/airport-browser.h"

#include <algorithm>
#include <array>

#include "main-program/basic-text.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace mainprog {
namespace {

constexpr std::string_view kHeading =
    "  CITY                            CODE    AIRPORT                           ";
constexpr std::string_view kCitySearchPrompt =
    " Search by city:  type city name and press <ENTER> ";
constexpr std::string_view kPortSearchPrompt =
    " Search by airport:  type airport name and press <ENTER> ";
constexpr std::string_view kScrollDownLine = " To scroll down, press <PAGE DOWN> ";
constexpr std::string_view kScrollUpLine = " To scroll up, press <PAGE UP>";
constexpr std::string_view kIndexMissing = " Index file (or databases) missing";

// A page shows 16 lines, one more than this step, so one line stays in view when paging: position
// 50 shows 43 to 58, position 65 shows 58 to 73.
constexpr long kPageStep = 15;
constexpr long kHalfPage = kPageStep / 2;  // INT(15 / 2)
// Limits what can be typed and is also the length the search pads a name to.
constexpr std::size_t kEntryLength = 10;
constexpr int kEntryRow = 19, kEntryColumn = 60;


const std::string kBlankLine(80, ' ');

std::string_view SearchPrompt(std::string_view mode) {
  return mode == kPortMode ? kPortSearchPrompt : kCitySearchPrompt;
}

std::string_view SearchOtherOrderLine(std::string_view mode, const BrowserPrompts& prompts) {
  return mode == kPortMode ? prompts.searchByCity : prompts.searchByAirport;
}

void PrintAt(int row, int column, std::string_view text) {
  platform::Locate(row, column);
  platform::Print(text);
}

// An airport data file as the page reads it: a missing file is never
// created, it simply holds no records.
struct PageDataFile {
  std::optional<platform::RecordFile> file;
  long count = 0;

  explicit PageDataFile(std::string_view name) {
    if (!platform::FileExists(name)) return;
    file = platform::RecordFile::OpenReadOnly(name, kAirportRecordLength);
    count = file->Count();
  }

  // The record, or nothing when the number lies outside the file: a line
  // of blank fields is shown then, never the record read before.
  std::optional<AirportRecord> Get(long n) {
    if (!file || n < 1 || n > count) return std::nullopt;
    return AirportRecord::Parse(file->Get(n));
  }
};

// A missing airport gives blanks of the full field widths, so the line still covers whatever an
// earlier page left in that row.
std::string PageLine(const std::optional<AirportRecord>& airport) {
  if (!airport) {
    return "  " + std::string(kAirportCityWidth, ' ') + "  " + std::string(kAirportCodeWidth, ' ') +
           "  " + std::string(kAirportNameWidth, ' ');
  }
  return "  " + airport->city + "  " + airport->code + "  " + airport->name;
}

// The page at the top of the browser's text window (whose top is row 2).
void ShowPageInWindow(AirportIndexFile& index, long position, int bottomRow) {
  platform::ViewPrint(2, bottomRow);
  platform::Locate(2, 1);
  ShowAirportPage(index, position);
}

}  // namespace

// A missing index file is no error: the index then has no file and a count of 0, which callers
// must check before they call Get.
AirportIndexFile AirportIndexFile::Open(std::string_view mode) {
  AirportIndexFile index;
  index.mode_ = std::string(mode);
  const std::string name = index.mode_ + ".ndx";
  if (platform::FileExists(name)) {
    index.file_ = platform::RecordFile::OpenReadOnly(name, kIndexRecordLength);
    index.count_ = index.file_->Count();
  }
  return index;
}

// Entries count from 1. Nothing is checked here, so n must lie in 1 to Count() and the index must
// be open.
AirportIndexRecord AirportIndexFile::Get(long n) {
  return AirportIndexRecord::Parse(file_->Get(n));
}

void AirportIndexFile::Close() {
  if (file_) file_->Close();
  file_.reset();
  count_ = 0;
}

void ShowAirportPage(AirportIndexFile& index, long position) {
  const long count = index.Count();
  if (position < kHalfPage) position = kHalfPage + 1;
  if (position > count - kHalfPage) position = count - kHalfPage;
  long first = std::max(position - kHalfPage, 1L);
  long last = first + kPageStep;
  if (last > count) {
    last = count;
    first = std::max(last - kPageStep, 1L);
  }

  std::array<PageDataFile, 3> dataFiles = {PageDataFile(kAirportDataFiles[0]),
                                           PageDataFile(kAirportDataFiles[1]),
                                           PageDataFile(kAirportDataFiles[2])};
  for (long n = first; n <= last; ++n) {
    const AirportIndexRecord entry = index.Get(n);
    std::optional<AirportRecord> airport;
    // The digit is a character, '1' standing for the first data file. Any other value would index
    // outside the array, so it leaves the airport empty and the line blank.
    if (entry.fileDigit >= '1' && entry.fileDigit <= '3') {
      airport = dataFiles[entry.fileDigit - '1'].Get(entry.recordNumber);
    }
    platform::Print(PageLine(airport));
    platform::EndLine();
  }
  for (PageDataFile& data : dataFiles) {
    if (data.file) data.file->Close();
  }
}

// Binary search that needs the keys in ascending order and upper case. It returns the last entry
// probed, which may be a neighbour of the name, or 0 for an empty index. With keys A, C and E, a
// search for D probes 2, then 3, and returns 3.
long SeekIndexKey(AirportIndexFile& index, std::string_view entry) {
  const std::string wanted =
      UpperCase((std::string(TrimLeadingBlanks(entry)) + std::string(kEntryLength, ' '))
                    .substr(0, kEntryLength));
  long hi = index.Count(), lo = 1, mid = 0;
  // A 9-character key never equals the 10-character entry: the search runs
  // until the range is empty and ends next to where the entry would stand.
  while (hi >= lo) {
    mid = (hi + lo) / 2;
    const std::string key = index.Get(mid).key;
    if (key == wanted) break;
    // A key equal to the name except for its missing tenth character compares as smaller, so the
    // search goes on to its right.
    if (key < wanted) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return mid;
}

void SwitchIndex(AirportIndexFile& index, std::string_view mode, const BrowserPrompts& prompts) {
  // Opens the whole screen first, because rows 19 and 23 may lie outside the window the caller had
  // set.
  platform::ViewPrintAll();
  index.Close();
  index = AirportIndexFile::Open(mode);
  // The airport prompt is longer than the city prompt, so without blanking its end would stay on
  // the row.
  PrintAt(19, 1, kBlankLine);
  PrintAt(23, 1, kBlankLine);
  platform::Color(15, 4);
  PrintAt(19, 1, SearchPrompt(mode));
  platform::Color(15, 0);
  PrintAt(23, 1, SearchOtherOrderLine(mode, prompts));
  platform::Color(15, 0);
  platform::ViewPrint(2, 16);
}

void BrowseAirports(const BrowserPrompts& prompts) {
  platform::ViewPrintAll();
  platform::Color(15, 0);
  platform::Cls();
  platform::Color(15, 12);
  PrintAt(1, 1, kHeading);
  platform::Color(15, 0);
  platform::ViewPrint(2, 25);

  AirportIndexFile index = AirportIndexFile::Open(kCityMode);

  // Sixteen lines from row 2 fill rows 2 to 17, just above this rule.
  PrintAt(18, 1, std::string(77, '-'));
  platform::Color(15, 4);
  PrintAt(19, 1, kCitySearchPrompt);
  platform::Color(15, 0);
  PrintAt(20, 1, kScrollDownLine);
  PrintAt(21, 1, kScrollUpLine);
  PrintAt(22, 1, kBlankLine);
  PrintAt(23, 1, prompts.searchByAirport);
  platform::Color(15, 1);
  PrintAt(24, 1, prompts.returnLine);

  long position = kHalfPage + 1;
  ShowPageInWindow(index, position, 21);
  platform::ViewPrint(1, 24);

  for (;;) {
    PrintAt(kEntryRow, kEntryColumn, std::string(19, ' '));
    if (index.Count() == 0) PrintAt(20, 20, kIndexMissing);
    platform::Locate(kEntryRow, kEntryColumn);
    platform::SetCursorVisible(true);

    std::string entry;
    bool moved = false;
    // Collects keys until Enter or a scroll key. Plain keys arrive as one character, extended keys
    // as two with the scan code second.
    for (;;) {
      const std::string key = platform::WaitKey();
      if (key.size() == 1) {
        const char ch = key[0];
        if (ch == '\r') break;
        if (ch == '\b') {
          if (entry.empty()) continue;
          entry.pop_back();
          // The added blank wipes the character just removed from the screen.
          PrintAt(kEntryRow, kEntryColumn, entry + " ");
          continue;
        }
        // The cast keeps characters above 127 from turning negative where char is signed, which
        // would drop them as control codes.
        if (entry.size() >= kEntryLength || static_cast<unsigned char>(ch) < 31) continue;
        entry += UpperCase(key);
        PrintAt(kEntryRow, kEntryColumn, entry);
        continue;
      }
      if (key.size() < 2) continue;
      switch (key[1]) {
        case platform::kScanDown: position += 1; moved = true; break;
        case platform::kScanPgDn: position += kPageStep; moved = true; break;
        case platform::kScanUp: position -= 1; moved = true; break;
        case platform::kScanPgUp: position -= kPageStep; moved = true; break;
        default: break;
      }
      // Held within 7 .. count - 8 after any extended key; the page display
      // then centres within 8 .. count - 7.
      const long count = index.Count();
      if (position < kHalfPage + 1) position = kHalfPage;
      // With 100 entries, Page Down from 90 gives 105, held at 92, which shows the last page, 85
      // to 100. Without the hold, extra presses would pile up and have to be undone before the
      // list moved back.
      if (position > count - (kHalfPage + 1)) position = count - (kHalfPage + 1);
      if (moved) break;
    }

    // A scroll discards a half-typed name.
    if (!entry.empty() && !moved) {
      // The single characters 1, 2 and 3 are commands, not names: airport order, city order and
      // leave.
      if (entry == "3") break;
      if (entry == "2" || entry == "1") {
        SwitchIndex(index, entry == "2" ? kCityMode : kPortMode, prompts);
        position = kHalfPage;
      } else {
        // The result is not held to the scroll range here; the page display limits its own copy,
        // and the next extended key limits this one.
        position = SeekIndexKey(index, entry);
      }
    }
    ShowPageInWindow(index, position, 22);
    platform::ViewPrint(2, 24);
  }

  index.Close();
  platform::ViewPrintAll();
  platform::Color(0, 15);
  platform::Cls();
}

}  // namespace mainprog
