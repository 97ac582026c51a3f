/*
 * Holds the state the entry dialogues share: the F5 flag, the ordinal words for the altitude
 * questions, and the list of flight names in use. The list keeps each name as given and, beside
 * it, a normalised key for the look-up.
 */
#include "flight-entry/entry-state.h"

#include "main-program/basic-text.h"
#include "main-program/util-k.h"
#include "platform/numbers.h"

namespace flightentry {

float F5Flag = mainprog::kFalse;

std::array<std::string, kMostAltitudes> OrdinalWords;

// Has to run before EnterAltitudes asks for several altitudes; until then the words are empty and
// the questions would lack their number.
void FillOrdinalWords() {
  static constexpr std::array<std::string_view, kMostAltitudes> kWords = {
      "1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",  "9th",
      "10th", "llth", "12th", "13th", "14th", "15th", "16th", "17th", "18th",
      "19th", "20th", "21st", "22nd", "23rd", "24th", "25th"};
  for (std::size_t i = 0; i < kWords.size(); ++i) OrdinalWords[i] = kWords[i];
}

// " Trip 7" and "TRIP 7 " share the key "TRIP 7"; blanks inside a name still count.
std::string FlightIdList::Key(std::string_view identification) {
  return mainprog::UpperCase(
      mainprog::TrimLeadingBlanks(mainprog::TrimTrailingBlanks(identification)));
}

void FlightIdList::Add(std::string identification) {
  // The key is taken first because the move on the next line gives the text away. A duplicate is
  // still appended to ids_.
  keys_.insert(Key(identification));
  ids_.push_back(std::move(identification));
}

bool FlightIdList::Holds(std::string_view identification) const {
  return keys_.count(Key(identification)) != 0;
}

void FlightIdList::Clear() {
  ids_.clear();
  keys_.clear();
}

// Worked out from nText at each call, so it follows the text without a second copy to keep in
// step.
int EnteredFlight::N() const { return static_cast<int>(platform::RoundEven(platform::ValueOf(nText))); }

}  // namespace flightentry
