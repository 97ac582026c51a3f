// The code alias file CODES as the airport look-up reads it, over the small
// airport database. Input: CODES, then optionally a code to look up,
// separated by 0x1E; the first item of every CODES line is looked up too.
#include <cmath>
#include <set>
#include <string>

#include "fuzz/fuzz-support.h"
#include "main-program/airport-lookup.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace {

const std::set<std::string> kDatabaseCodes = {"EGLL", "KJFK", "KLAX", "RJAA",
                                              "YSSY", "EDDF", "KSFO"};

void LookUp(std::string_view code) {
  const mainprog::AirportLookupResult r = mainprog::LookupAirportCode(code);
  if (r.notFound) return;
  const std::size_t slash = r.codeText.rfind('/');
  const std::string databaseCode =
      slash == std::string::npos ? r.codeText : r.codeText.substr(slash + 1);
  if (!kDatabaseCodes.count(databaseCode)) {
    fuzzsupport::Broken("found a code the database does not hold: " + r.codeText);
  }
  if (!(std::fabs(r.latitude) <= 90 && std::fabs(r.longitude) <= 180 &&
        std::isfinite(r.elevation))) {
    fuzzsupport::Broken("a found airport with a position off the earth");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool database = (fuzzsupport::WriteSmallAirportDatabase(), true);
  (void)database;
  const std::vector<std::string_view> parts =
      fuzzsupport::SplitParts(fuzzsupport::AsText(data, size));
  fuzzsupport::WriteFile("codes", parts[0]);

  if (parts.size() > 1) LookUp(parts[1]);
  LookUp("KJFK");
  int lookups = 0;
  for (const std::string& line : fuzzsupport::LinesOf(parts[0])) {
    if (++lookups > 16) break;
    platform::TextInput items = platform::TextInput::FromBytes(line);
    try {
      LookUp(items.ReadItemText());
    } catch (const platform::BasicError& e) {
      if (e.number() != platform::kInputPastEndOfFile) throw;
    }
  }
  return 0;
}
