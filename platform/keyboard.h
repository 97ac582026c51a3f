// Key reads in the form the programs expect: one character for ordinary keys
// (Enter 13, Backspace 8, Escape 27), two (0 and the scan code) for extended
// keys: F1 0,59; F5 0,63; F10 0,68; PgUp 0,73; PgDn 0,81; up 0,72; down 0,80.
// Every read is a poll point; an armed key event's key never arrives here.
#pragma once

#include <deque>
#include <string>

namespace platform {

inline constexpr char kScanF1 = 59;
inline constexpr char kScanF5 = 63;
inline constexpr char kScanF10 = 68;
inline constexpr char kScanPgUp = 73;
inline constexpr char kScanPgDn = 81;
inline constexpr char kScanUp = 72;
inline constexpr char kScanDown = 80;

std::string InKey();    // without waiting: "" when no key is there
std::string WaitKey();  // waits for one key
void DiscardKeys();     // drops every key waiting

// An extended key as its two characters.
inline std::string ExtendedKey(char scan) { return std::string(1, '\0') + scan; }

// Where keys come from: the terminal, or a test's script. The key stream
// asks the source for the keys typed since it last asked; the demand tells
// why it asks, so a script can "type" its next key only when the program
// reads one.
class KeySource {
 public:
  enum class Demand {
    kPoll,     // a poll point between two steps of the program
    kDiscard,  // DiscardKeys: only keys already typed are wanted
    kRead,     // InKey or WaitKey: the program waits for a key
  };
  virtual ~KeySource() = default;
  // Appends the keys that have arrived to `keys` (the keys waiting, which
  // the source may look at but must not change otherwise).
  virtual void Collect(std::deque<std::string>& keys, Demand demand) = 0;
};
void SetKeySource(KeySource* source);  // nullptr: the terminal

}  // namespace platform
