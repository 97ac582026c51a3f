#include "platform/key-decoder.h"

#include <optional>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr char kEsc = 0x1B;

std::string Extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// Modifier bits as xterm sends them (parameter - 1).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

// F1 to F12 with their DOS scan codes; Ctrl wins over Alt over Shift.
std::string FunctionKey(int n, int mods) {
  int plain, shift, ctrl, alt;
  if (n <= 10) {
    plain = 59 + n - 1, shift = 84 + n - 1, ctrl = 94 + n - 1, alt = 104 + n - 1;
  } else {
    plain = 133 + n - 11, shift = 135 + n - 11, ctrl = 137 + n - 11, alt = 139 + n - 11;
  }
  if (mods & kCtrl) return Extended(ctrl);
  if (mods & (kAlt | kMeta)) return Extended(alt);
  if (mods & kShift) return Extended(shift);
  return Extended(plain);
}

enum class Pad { kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kIns, kDel };

// The cursor block; Shift gives the plain key, as on the PC keyboard.
std::string PadKey(Pad key, int mods) {
  struct Codes { int plain, ctrl, alt; };
  static constexpr Codes kCodes[] = {
      {71, 119, 151}, {72, 141, 152}, {73, 132, 153}, {75, 115, 155}, {77, 116, 157},
      {79, 117, 159}, {80, 145, 160}, {81, 118, 161}, {82, 146, 162}, {83, 147, 163},
  };
  const Codes& c = kCodes[static_cast<int>(key)];
  if (mods & kCtrl) return Extended(c.ctrl);
  if (mods & (kAlt | kMeta)) return Extended(c.alt);
  return Extended(c.plain);
}

std::optional<Pad> PadForLetter(char c) {
  switch (c) {
    case 'A': return Pad::kUp;
    case 'B': return Pad::kDown;
    case 'C': return Pad::kRight;
    case 'D': return Pad::kLeft;
    case 'H': return Pad::kHome;
    case 'F': return Pad::kEnd;
    default: return std::nullopt;
  }
}

// "ESC [ n ~": the editing keys and the function keys by number.
std::optional<std::string> TildeKey(int code, int mods) {
  switch (code) {
    case 1: case 7: return PadKey(Pad::kHome, mods);
    case 2: return PadKey(Pad::kIns, mods);
    case 3: return PadKey(Pad::kDel, mods);
    case 4: case 8: return PadKey(Pad::kEnd, mods);
    case 5: return PadKey(Pad::kPgUp, mods);
    case 6: return PadKey(Pad::kPgDn, mods);
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(code - 10, mods);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(code - 11, mods);
    case 23: case 24: return FunctionKey(code - 12, mods);
    default: return std::nullopt;
  }
}

enum class Outcome { kIncomplete, kKey, kDropped, kLoneEscape };
struct Parsed {
  Outcome outcome;
  std::size_t length = 0;
  std::string key;
};

Parsed Key(std::size_t length, std::string key) { return {Outcome::kKey, length, std::move(key)}; }
Parsed Dropped(std::size_t length) { return {Outcome::kDropped, length, {}}; }
Parsed Incomplete() { return {Outcome::kIncomplete, 0, {}}; }

// The modifier bits of an xterm parameter (1 or missing: none).
int Mods(int parameter) { return parameter > 1 ? parameter - 1 : 0; }

constexpr std::size_t kLongestSequence = 32;

Parsed ParseCsi(std::string_view s) {
  // s starts with ESC [
  if (s.size() < 3) return Incomplete();
  if (s[2] == '[') {  // Linux console F1 to F5: ESC [ [ A .. E
    if (s.size() < 4) return Incomplete();
    if (s[3] >= 'A' && s[3] <= 'E') return Key(4, FunctionKey(s[3] - 'A' + 1, 0));
    return Dropped(4);
  }
  std::size_t j = 2;
  bool privateMarker = false;
  int params[4] = {0, 0, 0, 0};
  int count = 0;
  while (j < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[j]);
    if (b >= '0' && b <= '9') {
      if (count < 4 && params[count] < 10000) params[count] = params[count] * 10 + (b - '0');
    } else if (b == ';') {
      ++count;
    } else if (b >= 0x3C && b <= 0x3F) {
      privateMarker = true;  // mouse reports and the like are not keys
    } else if (b == ':') {
      // sub-parameters: ignored
    } else {
      break;
    }
    ++j;
    if (j > kLongestSequence) return Dropped(j);
  }
  // rxvt ends its shifted keys with "$", elsewhere an intermediate byte.
  const bool rxvtShift = !privateMarker && j < s.size() && s[j] == '$';
  while (!rxvtShift && j < s.size() && static_cast<unsigned char>(s[j]) >= 0x20 &&
         static_cast<unsigned char>(s[j]) <= 0x2F) {
    ++j;
  }
  if (j >= s.size()) {
    if (j > kLongestSequence) return Dropped(j);
    return Incomplete();
  }
  unsigned char final = static_cast<unsigned char>(s[j]);
  if ((final < 0x40 || final > 0x7E) && !rxvtShift) return Dropped(j);  // broken: the byte starts anew
  std::size_t length = j + 1;
  if (privateMarker) return Dropped(length);
  int mods = Mods(params[1]);
  switch (final) {
    case '~':
      if (auto key = TildeKey(params[0], mods)) return Key(length, *key);
      return Dropped(length);
    case '$':  // rxvt: Shift
      if (auto key = TildeKey(params[0], kShift)) return Key(length, *key);
      return Dropped(length);
    case '^':  // rxvt: Ctrl
      if (auto key = TildeKey(params[0], kCtrl)) return Key(length, *key);
      return Dropped(length);
    case '@':  // rxvt: Ctrl and Shift
      if (auto key = TildeKey(params[0], kCtrl | kShift)) return Key(length, *key);
      return Dropped(length);
    case 'P': case 'Q': case 'R': case 'S':
      return Key(length, FunctionKey(final - 'P' + 1, mods));
    case 'Z':
      return Key(length, Extended(15));  // Shift-Tab
    default:
      if (auto pad = PadForLetter(static_cast<char>(final))) return Key(length, PadKey(*pad, mods));
      return Dropped(length);
  }
}

Parsed ParseSs3(std::string_view s) {
  // s starts with ESC O; an old xterm puts a modifier digit before the letter
  std::size_t j = 2;
  int mods = 0;
  while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
    mods = Mods(s[j] - '0');
    ++j;
  }
  if (j >= s.size()) return Incomplete();
  char c = s[j];
  std::size_t length = j + 1;
  if (c >= 'P' && c <= 'S') return Key(length, FunctionKey(c - 'P' + 1, mods));
  if (auto pad = PadForLetter(c)) return Key(length, PadKey(*pad, mods));
  if (c == 'M') return Key(length, "\r");  // keypad Enter in application mode
  if (c >= 'j' && c <= 'y') {                // keypad characters in application mode
    static constexpr char kPad[] = "*+,-./0123456789";
    return Key(length, std::string(1, kPad[c - 'j']));
  }
  return Dropped(length);
}

Parsed ParseEscape(std::string_view s) {
  if (s.size() < 2) return Incomplete();
  if (s[1] == '[') return ParseCsi(s);
  if (s[1] == 'O') return ParseSs3(s);
  // Escape followed by anything else (another Escape, an Alt-modified
  // character): the Escape stands alone.
  return {Outcome::kLoneEscape, 1, {}};
}

}  // namespace

std::size_t DecodeKeys(std::string_view bytes, bool final, std::vector<std::string>& keys) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == static_cast<unsigned char>(kEsc)) {
      Parsed p = ParseEscape(bytes.substr(i));
      switch (p.outcome) {
        case Outcome::kIncomplete:
          if (!final) return i;
          keys.emplace_back(1, kEsc);  // the rest is read as ordinary keys
          i += 1;
          break;
        case Outcome::kLoneEscape:
          keys.emplace_back(1, kEsc);
          i += 1;
          break;
        case Outcome::kKey:
          keys.push_back(std::move(p.key));
          i += p.length;
          break;
        case Outcome::kDropped:
          i += p.length;
          break;
      }
    } else if (b == '\r' || b == '\n') {
      keys.emplace_back(1, '\r');
      ++i;
    } else if (b == 0x7F || b == 0x08) {
      keys.emplace_back(1, '\b');
      ++i;
    } else if (b < 0x80) {
      keys.emplace_back(1, static_cast<char>(b));
      ++i;
    } else {
      // UTF-8: the characters of code page 437 come through as its bytes
      std::size_t need = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                         : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
      if (need == 0) {
        ++i;
        continue;
      }
      if (i + need > bytes.size()) {
        bool continuationsSoFar = true;
        for (std::size_t k = i + 1; k < bytes.size(); ++k)
          continuationsSoFar &= (static_cast<unsigned char>(bytes[k]) & 0xC0) == 0x80;
        if (!final && continuationsSoFar) return i;
        ++i;
        continue;
      }
      char32_t cp = b & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
      bool valid = true;
      for (std::size_t k = 1; k < need; ++k) {
        unsigned char c = static_cast<unsigned char>(bytes[i + k]);
        if ((c & 0xC0) != 0x80) {
          valid = false;
          break;
        }
        cp = (cp << 6) | (c & 0x3F);
      }
      if (!valid) {
        ++i;
        continue;
      }
      i += need;
      if (auto byte = UnicodeToCp437(cp); byte && *byte >= 0x80)
        keys.emplace_back(1, static_cast<char>(*byte));
    }
  }
  return i;
}

}  // namespace platform
