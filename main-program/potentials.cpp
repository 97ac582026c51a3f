#include "main-program/potentials.h"

#include <cmath>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace mainprog {
namespace {

// A number item must start with a number: sign, digits, a point.
bool StartsWithNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// Calls `visit` for each well-formed line of the file until it returns true.
template <typename Visit>
void ForEachPotentialLine(std::string_view fileName, Visit visit) {
  platform::TextInput in = platform::TextInput::Open(fileName);
  while (!in.AtEnd()) {
    if (auto parsed = ParsePotentialLine(in.ReadLine()); parsed && visit(*parsed)) break;
  }
}

}  // namespace

std::optional<PotentialLine> ParsePotentialLine(std::string_view line) {
  // Each line is read as its own items, so a malformed line cannot shift
  // the items of the lines after it.
  platform::TextInput items = platform::TextInput::FromBytes(std::string(line));
  PotentialLine parsed;
  std::string value;
  try {
    parsed.month = items.ReadItemText();
    value = items.ReadItemText();  // none when the line has no comma
  } catch (const platform::BasicError& e) {
    if (e.number() != platform::kInputPastEndOfFile) throw;
    return std::nullopt;
  }
  if (!StartsWithNumber(value)) return std::nullopt;
  parsed.potential = platform::StoreSingle(platform::ValueOf(value));
  // A number too large for a single holds no potential either: passed
  // over like the other malformed lines, never carried on as infinite.
  if (!std::isfinite(parsed.potential)) return std::nullopt;
  return parsed;
}

void PotentialLookup(std::string_view month, float& potential, float& status) {
  status = kPotentialNotFound;
  if (platform::FileExists(kUserPotentialFile)) {
    // A month entered again later replaces the earlier value: the last counts.
    ForEachPotentialLine(kUserPotentialFile, [&](const PotentialLine& line) {
      if (line.month == month) {
        potential = line.potential;
        status = kPotentialInUserList;
      }
      return false;
    });
  }
  if (status != kPotentialInUserList) {
    status = kPotentialNotFound;
    ForEachPotentialLine(kShippedPotentialFile, [&](const PotentialLine& line) {
      if (line.month != month) return false;
      potential = line.potential;
      status = kPotentialInShippedList;
      return true;
    });
    if (status != kPotentialInShippedList) potential = kNoPotential;
  }
}

}  // namespace mainprog
