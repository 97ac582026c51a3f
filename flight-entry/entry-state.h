// TRIPEDIT's module-wide state and constants: the F5 flag, the ordinal
// words of the altitude prompts, the identifications already used in the
// chosen BIG file, and the flight being entered, all as typed.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace flightentry {

// TRUE (-1) after F5 was pressed while armed; set only by the F5 handler,
// cleared by the airport entry.
extern float F5Flag;

inline constexpr std::string_view kBanner = " To return to MAIN MENU, press <F1> ";

// Letters of both cases, full stop, blank, parentheses, square brackets,
// digits; the identification also takes "-".
inline constexpr std::string_view kCodeCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ. abcdefghijklmnopqrstuvwxyz()[]1234567890";
inline constexpr std::string_view kIdentificationCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ. abcdefghijklmnopqrstuvwxyz()[]1234567890-";
inline constexpr std::string_view kDigits = "1234567890";

// The most en-route altitudes a flight is entered with.
inline constexpr int kMostAltitudes = 25;

// "1st" to "25th", entry n labelling the n-th en-route altitude. The
// eleventh is written with two lower-case letters l, as the screens have
// always shown it.
extern std::array<std::string, kMostAltitudes> OrdinalWords;
void FillOrdinalWords();

// The identifications of the chosen BIG file, then those appended since the
// start. Two identifications are the same when they match without regard
// to case and to leading and trailing blanks, as every reader reads them;
// each is kept as read or typed. Holds any number.
class FlightIdList {
 public:
  void Add(std::string identification);
  bool Holds(std::string_view identification) const;
  std::size_t Count() const { return ids_.size(); }
  const std::vector<std::string>& Ids() const { return ids_; }
  void Clear();

  // The form two identifications are compared in.
  static std::string Key(std::string_view identification);

 private:
  std::vector<std::string> ids_;
  std::unordered_set<std::string> keys_;
};

// One airport of the flight once confirmed.
struct EnteredAirport {
  std::string code;     // the database code (an alias typed is replaced)
  float latitude = 0;   // degrees, negative south
  float longitude = 0;  // degrees east, 0 to 360
  float elevation = 0;  // feet
};

// The flight being entered. The altitude and minutes texts keep their slots
// from one flight to the next; only slots 1 to N of the current one count.
struct EnteredFlight {
  std::string date;
  std::string identification;
  EnteredAirport origin;
  EnteredAirport destination;
  std::string nText;
  std::string climbMinutes;
  std::array<std::string, kMostAltitudes> altitudes;
  std::array<std::string, kMostAltitudes> minutes;
  std::string descentMinutes;

  // N as a number: the value of the N text (1 to 25 once accepted).
  int N() const;
};

}  // namespace flightentry
