// The potential lists mordates.2k and mv-dates.l99 as the look-up reads
// them. Input: the month looked up, then mordates.2k, then mv-dates.l99,
// separated by 0x1E; a part that is not there is a file that is not there.
#include <string>

#include "fuzz/fuzz-support.h"
#include "main-program/potentials.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> parts =
      fuzzsupport::SplitParts(fuzzsupport::AsText(data, size));
  const std::string_view month = parts[0];
  const char* const names[] = {"mordates.2k", "mv-dates.l99"};
  for (std::size_t f = 0; f < 2; ++f) {
    if (parts.size() > f + 1) {
      fuzzsupport::WriteFile(names[f], parts[f + 1]);
      for (const std::string& line : fuzzsupport::LinesOf(parts[f + 1])) {
        (void)mainprog::ParsePotentialLine(line);
      }
    } else {
      fuzzsupport::RemoveFile(names[f]);
    }
  }

  float potential = 12345;
  float status = 12345;
  try {
    mainprog::PotentialLookup(month, potential, status);
  } catch (const platform::BasicError& e) {
    if (e.number() == platform::kFileNotFound && parts.size() < 3) return 0;
    throw;
  }
  // mv-dates.l99 is read only when mordates.2k does not hold the month.
  if (parts.size() < 3 && status != mainprog::kPotentialInUserList) {
    fuzzsupport::Broken("a look-up without mv-dates.l99 went on");
  }
  if (status == mainprog::kPotentialNotFound) {
    if (potential != mainprog::kNoPotential) fuzzsupport::Broken("no month found, yet a potential");
  } else if (status != mainprog::kPotentialInUserList &&
             status != mainprog::kPotentialInShippedList) {
    fuzzsupport::Broken("an unknown look-up status");
  }
  return 0;
}
