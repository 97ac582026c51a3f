// The airport indexes CITY.ndx and PORT.ndx as the airport list browser
// reads them: the 12-byte AirportIndexRecord, every page of the list and
// the search by a typed name, over the small airport database. Input:
// CITY.ndx, then optionally PORT.ndx and a typed name, separated by 0x1E.
#include <string>

#include "fuzz/fuzz-support.h"
#include "main-program/airport-browser.h"
#include "main-program/airport-records.h"
#include "platform/console.h"

namespace {

using mainprog::AirportIndexRecord;
using mainprog::kIndexRecordLength;

// Walks the file in 12-byte steps, at most 64 of them, so a large input stays cheap. A short tail
// of 1 to 11 bytes is still parsed, but only a full record has to encode back to the same bytes.
void CheckRecords(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size() && at < 64 * kIndexRecordLength;
       at += kIndexRecordLength) {
    const std::string_view record = bytes.substr(at, kIndexRecordLength);
    const AirportIndexRecord r = AirportIndexRecord::Parse(record);
    if (record.size() == kIndexRecordLength &&
        (r.Encode() != record || !(AirportIndexRecord::Parse(r.Encode()) == r))) {
      fuzzsupport::Broken("an index record does not encode back to its bytes");
    }
  }
}

void Browse(std::string_view mode, std::string_view typed) {
  mainprog::AirportIndexFile index = mainprog::AirportIndexFile::Open(mode);
  const long count = index.Count();
  // These positions straddle both ends of the list and the page's own limits, half a page being 7
  // lines. With a small count, count - 8 turns negative, which the page has to bring back into
  // range too.
  for (const long position : {-32768L, -1L, 0L, 1L, 7L, 8L, 9L, count / 2, count - 8, count - 1,
                              count, count + 1, 32767L}) {
    platform::ViewPrint(2, 16);
    platform::Locate(2, 1);
    mainprog::ShowAirportPage(index, position);
  }
  const long found = mainprog::SeekIndexKey(index, typed);
  // The search gives 0 only for an empty index, otherwise the last entry it probed, so 0 to count
  // is its whole range.
  if (found < 0 || found > count) fuzzsupport::Broken("the search left the index");
  if (count > 0) {
    platform::Locate(2, 1);
    mainprog::ShowAirportPage(index, found);
  }
  mainprog::SwitchIndex(index,
                        mode == mainprog::kCityMode ? mainprog::kPortMode : mainprog::kCityMode,
                        mainprog::kBrowserPrompts);
  mainprog::ShowAirportPage(index, 1);
  platform::ViewPrintAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The static initialiser writes the database once per process; later inputs reuse it.
  static const bool database = (fuzzsupport::WriteSmallAirportDatabase(), true);
  (void)database;
  const std::vector<std::string_view> parts =
      fuzzsupport::SplitParts(fuzzsupport::AsText(data, size));
  fuzzsupport::WriteFile("CITY.ndx", parts[0]);
  CheckRecords(parts[0]);
  if (parts.size() > 1) {
    fuzzsupport::WriteFile("PORT.ndx", parts[1]);
    CheckRecords(parts[1]);
  } else {
    // Without this, PORT.ndx from an earlier input would still be there and the result would
    // depend on the order of inputs.
    fuzzsupport::RemoveFile("PORT.ndx");
  }
  const std::string_view typed = parts.size() > 2 ? parts[2] : "NEW YORK";
  Browse(mainprog::kCityMode, typed);
  Browse(mainprog::kPortMode, typed);
  return 0;
}
