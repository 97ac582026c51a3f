// Terminal input decoded to DOS keys, and the key stream between the key
// source and the reads.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "platform/key-decoder.h"
#include "testsupport/screen-script.h"

namespace {

using namespace platform;
using testsupport::ScriptedKeys;
using testsupport::ScriptExhausted;

// The braces pick the initializer-list constructor, so the zero byte counts as a real character
// and the result has two characters; a plain "\0" literal would stop at the zero. Scan codes above
// 127, such as 133, may turn negative in a char but keep the same byte, so comparisons still hold.
std::string Ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// With final set, no more input is expected, so an unfinished sequence is resolved at once. The
// count of bytes used is thrown away here; tests that depend on it call DecodeKeys themselves.
std::vector<std::string> Decode(std::string_view bytes, bool final = true) {
  std::vector<std::string> keys;
  DecodeKeys(bytes, final, keys);
  return keys;
}

struct SequenceCase {
  const char* terminal;
  std::string bytes;
  std::string key;
};

TEST(KeyDecoder, EscapeSequencesOfTheCommonTerminalsGiveTheDosKeys) {
  // A modifier changes the scan code: F5 is 63 from "[15~", but 98 with Ctrl, from "[15;5~" or
  // from "[15^", where the last byte carries the modifier. Shift-up keeps the plain 72. When
  // adding rows, remember that a \x escape takes in every hex digit after it, so a literal may
  // need splitting.
  const SequenceCase cases[] = {
      // function keys
      {"xterm F1", "\x1bOP", Ext(59)},
      {"xterm F2", "\x1bOQ", Ext(60)},
      {"xterm F3", "\x1bOR", Ext(61)},
      {"xterm F4", "\x1bOS", Ext(62)},
      {"rxvt F1", "\x1b[11~", Ext(59)},
      {"rxvt F4", "\x1b[14~", Ext(62)},
      {"xterm F5", "\x1b[15~", Ext(63)},
      {"xterm F6", "\x1b[17~", Ext(64)},
      {"xterm F9", "\x1b[20~", Ext(67)},
      {"xterm F10", "\x1b[21~", Ext(68)},
      {"xterm F11", "\x1b[23~", Ext(133)},
      {"xterm F12", "\x1b[24~", Ext(134)},
      {"linux F1", "\x1b[[A", Ext(59)},
      {"linux F5", "\x1b[[E", Ext(63)},
      // with modifiers
      {"xterm Shift-F1", "\x1b[1;2P", Ext(84)},
      {"xterm Ctrl-F5", "\x1b[15;5~", Ext(98)},
      {"xterm Alt-F10", "\x1b[21;3~", Ext(113)},
      {"xterm Shift-F12", "\x1b[24;2~", Ext(136)},
      {"old xterm Shift-F1", "\x1bO2P", Ext(84)},
      {"rxvt Shift-F5", "\x1b[15$", Ext(88)},
      {"rxvt Ctrl-F5", "\x1b[15^", Ext(98)},
      // cursor keys
      {"up", "\x1b[A", Ext(72)},
      {"down", "\x1b[B", Ext(80)},
      {"right", "\x1b[C", Ext(77)},
      {"left", "\x1b[D", Ext(75)},
      {"application up", "\x1bOA", Ext(72)},
      {"application down", "\x1bOB", Ext(80)},
      {"Ctrl-up", "\x1b[1;5A", Ext(141)},
      {"Ctrl-left", "\x1b[1;5D", Ext(115)},
      {"Shift-up is up", "\x1b[1;2A", Ext(72)},
      // editing keys
      {"xterm Home", "\x1b[H", Ext(71)},
      {"xterm End", "\x1b[F", Ext(79)},
      {"application Home", "\x1bOH", Ext(71)},
      {"tmux Home", "\x1b[1~", Ext(71)},
      {"tmux End", "\x1b[4~", Ext(79)},
      {"rxvt Home", "\x1b[7~", Ext(71)},
      {"rxvt End", "\x1b[8~", Ext(79)},
      {"Ins", "\x1b[2~", Ext(82)},
      {"Del", "\x1b[3~", Ext(83)},
      {"PgUp", "\x1b[5~", Ext(73)},
      {"PgDn", "\x1b[6~", Ext(81)},
      {"Ctrl-PgUp", "\x1b[5;5~", Ext(132)},
      {"Shift-Tab", "\x1b[Z", Ext(15)},
      // keypad in application mode
      {"keypad Enter", "\x1bOM", "\r"},
      {"keypad 7", "\x1bOw", "7"},
      // ordinary keys
      {"Enter as CR", "\r", "\r"},
      {"Enter as LF", "\n", "\r"},
      {"Backspace as DEL", "\x7f", "\b"},
      {"Backspace as BS", "\b", "\b"},
      {"Tab", "\t", "\t"},
      {"a letter", "q", "q"},
      {"a lone Escape", "\x1b", "\x1b"},
      {"e acute in UTF-8", "\xc3\xa9", "\x82"},
      {"pound sign in UTF-8", "\xc2\xa3", "\x9c"},
  };
  for (const auto& c : cases) {
    auto keys = Decode(c.bytes);
    // The assertion leaves the test on a wrong count, so keys[0] is not read from an empty vector;
    // the remaining rows then go unchecked.
    ASSERT_EQ(keys.size(), 1u) << c.terminal;
    EXPECT_EQ(keys[0], c.key) << c.terminal;
  }
}

TEST(KeyDecoder, UnknownSequencesAndReportsAreDropped) {
  // Each sequence must vanish whole: "[99~" may not leave "9", "9" and "~" behind as typed keys.
  const char* cases[] = {
      "\x1b[99~",         // no such key
      "\x1b[<0;12;5M",    // a mouse report
      "\x1b[?1;2c",       // a device attributes answer
      "\x1bOz",           // unknown SS3 key
      "\xe2\x82\xac",     // the euro sign: not in the code page
      "\xff",             // not UTF-8
  };
  // The message starts at the second byte, which keeps the raw Escape or invalid lead byte out of
  // the output.
  for (const char* bytes : cases) EXPECT_TRUE(Decode(bytes).empty()) << bytes + 1;
}

TEST(KeyDecoder, SeveralKeysInOneReadComeInOrder) {
  // The letter P completes the F1 sequence, so the "c" right after it is a key of its own.
  auto keys = Decode("ab\x1bOPc\x1b[B\r");
  std::vector<std::string> expected = {"a", "b", Ext(59), "c", Ext(80), "\r"};
  EXPECT_EQ(keys, expected);
}

TEST(KeyDecoder, EscapeFollowedByAnotherKeyStandsAlone) {
  // A second Escape cannot continue the first, so the first becomes a key and the second opens the
  // cursor sequence.
  EXPECT_EQ(Decode("\x1b\x1b[A"), (std::vector<std::string>{"\x1b", Ext(72)}));
  EXPECT_EQ(Decode("\x1bx"), (std::vector<std::string>{"\x1b", "x"}));  // Alt-x
}

TEST(KeyDecoder, ACutOffSequenceWaitsForItsRestUnlessTheTimeoutHasPassed) {
  struct Case {
    const char* what;
    std::string bytes;
    // Bytes consumed while more input may come; the caller keeps the rest. For "a" plus Escape
    // this is 1: the letter is done, the Escape is held.
    std::size_t usedWhileWaiting;
    // At the timeout a cut-off escape sequence falls apart into its single characters, while half
    // a UTF-8 character yields nothing.
    std::vector<std::string> keysAtTimeout;
  };
  const Case cases[] = {
      {"lone Escape", "a\x1b", 1, {"a", "\x1b"}},
      {"CSI without its end", "\x1b[15", 0, {"\x1b", "[", "1", "5"}},
      {"SS3 without its letter", "\x1bO", 0, {"\x1b", "O"}},
      {"Linux F-key without its letter", "\x1b[[", 0, {"\x1b", "[", "["}},
      {"half a UTF-8 character", "x\xc3", 1, {"x"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> keys;
    EXPECT_EQ(DecodeKeys(c.bytes, false, keys), c.usedWhileWaiting) << c.what;
    EXPECT_EQ(Decode(c.bytes, true), c.keysAtTimeout) << c.what;
  }
}

TEST(KeyDecoder, ASequenceCompletedByTheNextReadGivesOneKey) {
  std::string pending = "\x1b[2";
  std::vector<std::string> keys;
  std::size_t used = DecodeKeys(pending, false, keys);
  EXPECT_EQ(used, 0u);
  // The caller removes only what was used. Here that is nothing, so "1~" joins the held "[2" to
  // form "[21~", which is F10, scan code 68.
  pending.erase(0, used);
  pending += "1~";
  used = DecodeKeys(pending, false, keys);
  EXPECT_EQ(used, pending.size());
  EXPECT_EQ(keys, (std::vector<std::string>{Ext(68)}));
}

TEST(KeyDecoder, AnOverlongSequenceIsDroppedNotHeldForEver) {
  // Forty digits with no closing letter never complete a sequence. A result of 0 would make the
  // caller hold these bytes and add to them without end.
  std::string bytes = "\x1b[" + std::string(40, '1');
  std::vector<std::string> keys;
  EXPECT_GT(DecodeKeys(bytes, false, keys), 0u);
}

// ---------------------------------------------------------------------------
// The key stream with a script.

TEST(KeyStream, ScriptedKeysArriveOnlyWhenTheProgramReads) {
  ScriptedKeys keys;
  keys.Type("ab");
  DiscardKeys();  // the program empties the buffer, then waits
  // Typed keys are not in the buffer until a read asks for them, so the discard leaves both.
  EXPECT_EQ(keys.Remaining(), 2u);
  EXPECT_EQ(InKey(), "a");
  EXPECT_EQ(WaitKey(), "b");
  // Reading past the end of the script throws instead of returning an empty string, so a program
  // waiting for a key cannot loop for ever in a test.
  EXPECT_THROW(InKey(), ScriptExhausted);
  EXPECT_EQ(keys.ExhaustedReads(), 1);
}

TEST(KeyStream, KeysTypedAheadAreDiscarded) {
  ScriptedKeys keys;
  // Only "xyz" is already waiting when the discard comes; "1" arrives with the later read.
  keys.TypeAhead("xyz").Type("1");
  DiscardKeys();
  EXPECT_EQ(InKey(), "1");
}

TEST(KeyStream, KeysTypedAheadAreReadFirstWhenNotDiscarded) {
  ScriptedKeys keys;
  keys.TypeAhead("x").Type("1");
  EXPECT_EQ(InKey(), "x");
  EXPECT_EQ(InKey(), "1");
}

TEST(KeyStream, ExtendedKeysKeepTheirTwoCharacters) {
  ScriptedKeys keys;
  keys.Press(testsupport::F(1)).Press(testsupport::Up()).Press(testsupport::F(10));
  // One read returns both characters, the zero and the scan code, not one per read.
  EXPECT_EQ(InKey(), Ext(kScanF1));
  EXPECT_EQ(InKey(), Ext(kScanUp));
  EXPECT_EQ(InKey(), Ext(kScanF10));
}

}  // namespace
