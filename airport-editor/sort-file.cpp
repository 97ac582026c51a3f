// FILE-1.V4 kept in code order, which every look-up's bisection relies on.
#include <utility>

#include "airport-editor/hubedit.h"
#include "main-program/airport-records.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"

namespace hubedit {

// Sorts the user airport file by code and reports codes held more than once. SortFile reads every
// counted record into memory, QuickSort orders small keys that carry their record numbers, and the
// records are then written back in key order. Sorting puts equal keys side by side, which the
// duplicate report needs. Equal keys may change places: three records X1, X2, X3 of one code come
// out as X2, X1, X3.
void QuickSort(std::vector<SortKey>& sortKeys, long n) {
  // Entries 1 to n, by the numbers of the table: entry k is sortKeys[k - 1].
  auto entry = [&](long k) -> SortKey& { return sortKeys[static_cast<std::size_t>(k - 1)]; };
  auto key = [&](long k) -> const std::string& { return entry(k).key; };
  struct Range {
    long lower, upper;
  };
  // The smaller part is sorted first, so at most log2(n) + 1 ranges wait.
  std::vector<Range> ranges = {{1, n}};
  while (!ranges.empty()) {
    Range& range = ranges.back();
    if (range.lower >= range.upper) {
      ranges.pop_back();
      continue;
    }
    long i = range.lower - 1;
    long j = range.upper;
    const std::string pivot = key(range.upper);
    // The pivot stays at range.upper during this loop, so the upward scan stops there at the
    // latest. B D A C with pivot C becomes B A D C, and the swap below gives B A C D.
    while (j > i) {
      ++i;
      --j;
      while (key(i) < pivot) ++i;
      while (i < j && key(j) > pivot) --j;
      if (j > i) std::swap(entry(i), entry(j));
    }
    j = range.upper;
    if (i != j && key(i) > key(j)) std::swap(entry(i), entry(j));
    // Both parts are copied before range is overwritten, and range is set before push_back, which
    // may move the vector and leave the reference dangling.
    const Range left{range.lower, i - 1}, right{i + 1, range.upper};
    if (i - range.lower < range.upper - i) {
      range = right;
      ranges.push_back(left);
    } else {
      range = left;
      ranges.push_back(right);
    }
  }
}

void SortFile() {
  using namespace platform;
  CloseDataFile(1);
  CloseDataFile(3);
  ViewPrintAll();
  Cls();
  const long n = RecordCount(kUserAirportFile);
  std::vector<SortKey> sortKeys;
  if (n > 0) {
    OpenDataFile(1, kUserAirportFile);
    std::vector<std::string> records;
    records.reserve(static_cast<std::size_t>(n));
    sortKeys.reserve(static_cast<std::size_t>(n));
    for (long i = 1; i <= n; ++i) {
      records.push_back(DataFile(1)->Get(i));
      sortKeys.push_back(
          {records.back().substr(mainprog::kAirportCodeOffset, mainprog::kAirportCodeWidth) + "   ",
           '1', i});
    }
    CloseDataFile(1);
    QuickSort(sortKeys, n);
    std::string sorted;
    sorted.reserve(records.size() * mainprog::kAirportRecordLength);
    for (const SortKey& k : sortKeys) sorted += records[static_cast<std::size_t>(k.recordNumber - 1)];
    // The new file takes the old one's place only once it is whole.
    RewriteFile(kUserAirportFile, sorted);
  }

  Locate(CursorRow() + 2, 1);
  int count = 0;
  // Neighbours are compared, so a code held three times is printed twice.
  for (std::size_t i = 0; i + 1 < sortKeys.size(); ++i) {
    if (sortKeys[i].key != sortKeys[i + 1].key) continue;
    Beep();
    Locate(CursorRow(), 20);
    Print(sortKeys[i].key);
    EndLine();
    ++count;
  }
  // Without duplicates there is no wait for a key.
  if (count == 0) return;
  EndLine();
  Locate(CursorRow(), 20);
  Print("Code(s) duplicated in FILE-1.V4");
  EndLine();
  Locate(CursorRow(), 20);
  Print("To delete unwanted entry, press any key to return to previous menu");
  EndLine();
  EndLine();
  EndLine();
  WaitKey();
}

}  // namespace hubedit
