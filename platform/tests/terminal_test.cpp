// The terminal writer and the terminal's mode, in a pseudo-terminal: each
// case runs in a child process whose standard input and output are the
// pty, and the bytes the terminal received are checked.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/errors.h"
#include "platform/key-stream.h"
#include "platform/keyboard.h"
#include "platform/keyevents.h"
#include "platform/poll.h"
#include "platform/process.h"

namespace {

using namespace platform;

// `status` holds the raw word from waitpid, not an exit code, so it has to be read through
// ExitCode or the WIF macros. It stays -1 when no pty could be opened, which those macros take
// neither for an exit nor for a death by signal.
struct PtyRun {
  std::string output;
  int status = -1;
  termios before{};
  termios after{};
};

// What is typed once the output holds a text: pieces with a pause between
// them.
struct Typing {
  std::string after;
  std::vector<std::string> pieces;
};

// Runs `body` in a child on a fresh pty of the given size; its return value
// is the exit status (std::exit, so the exit handlers run). Each typing is
// sent in turn, once the output holds its text.
PtyRun RunInPty(unsigned short columns, unsigned short rows, const std::function<int()>& body,
                std::vector<Typing> typings) {
  PtyRun run;
  int master = -1, slave = -1;
  winsize ws{};
  ws.ws_col = columns;
  ws.ws_row = rows;
  if (::openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return run;
  }
  ::tcgetattr(slave, &run.before);
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    ::close(master);
    std::exit(body());
  }
  std::size_t sent = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 20) > 0) {
      char buffer[4096];
      ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n > 0) run.output.append(buffer, static_cast<std::size_t>(n));
    }
    if (sent < typings.size() && run.output.find(typings[sent].after) != std::string::npos) {
      for (const auto& piece : typings[sent++].pieces) {
        ssize_t ignored = ::write(master, piece.data(), piece.size());
        (void)ignored;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
      }
    }
    int wstatus = 0;
    if (::waitpid(pid, &wstatus, WNOHANG) == pid) {
      run.status = wstatus;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &run.status, 0);
      ADD_FAILURE() << "the child did not end";
      break;
    }
  }
  for (;;) {  // what is left
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) break;
    char buffer[4096];
    ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::tcgetattr(slave, &run.after);
  ::close(master);
  ::close(slave);
  return run;
}

// `typed` is sent once the output holds `typeAfter`.
PtyRun RunInPty(unsigned short columns, unsigned short rows, const std::function<int()>& body,
                const std::string& typeAfter = {}, const std::vector<std::string>& typed = {}) {
  std::vector<Typing> typings;
  if (!typeAfter.empty() || !typed.empty()) typings.push_back({typeAfter, typed});
  return RunInPty(columns, rows, body, std::move(typings));
}

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

std::string Visible(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == 0x1b) out += "\\e";
    else if (c < 0x20) out.append(1, '^').append(1, static_cast<char>(c + 64));
    else out += static_cast<char>(c);
  }
  return out;
}

// A child ended by a signal, or never started, gives -1, which no expected exit code in these
// tests equals.
int ExitCode(const PtyRun& run) { return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1; }

bool SameMode(const termios& a, const termios& b) {
  return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cc[VMIN] == b.c_cc[VMIN];
}

TEST(Terminal, CellsGoOutAsUtf8InAnsiColoursAtTheirPlaces) {
  PtyRun run = RunInPty(80, 25, [] {
    Color(15, 1);
    Locate(2, 3);
    // These are code page 437 bytes: C9 and CD are the double-line corner and bar, U+2554 and
    // U+2550, and B0 further down is the light shade U+2591.
    Print("\xC9\xCD");
    Color(14 + 16, 4);
    Print("A");
    Color(7, 0);
    Locate(3, 1);
    Print("\xB0");
    Color(9, 12);
    Print("b");
    return 0;
  });
  EXPECT_EQ(ExitCode(run), 0);
  const std::string& out = run.output;
  EXPECT_TRUE(Contains(out, "\x1b[2;3H")) << Visible(out);
  // DOS 15 on 1 is bright white on blue; 14 + 16 blinking yellow on red.
  EXPECT_TRUE(Contains(out, "\x1b[0;97;44m\u2554\u2550\x1b[0;5;93;41mA")) << Visible(out);
  // DOS and ANSI number red and blue the other way round. DOS 9 is bright blue, hence 94, and
  // background 12 is bright red, hence 101. No cursor move stands before the b, since it follows
  // the shade cell directly.
  EXPECT_TRUE(Contains(out, "\x1b[3;1H\x1b[0;37;40m\u2591\x1b[0;94;101mb")) << Visible(out);
}

TEST(Terminal, TheTerminalIsNeitherClearedNorSwitchedToAnotherScreen) {
  PtyRun run = RunInPty(80, 25, [] {
    Locate(10, 10);
    Print("hello");
    return 0;
  });
  // The literal for Esc c is split in two because c is a hex digit and would otherwise be taken
  // into the \x escape.
  for (const char* s : {"\x1b[2J", "\x1b[?1049h", "\x1b[?47h", "\x1b" "c", "\x1b[H\x1b[J"})
    EXPECT_FALSE(Contains(run.output, s)) << Visible(s);
  // Only the cells written are sent.
  EXPECT_TRUE(Contains(run.output, "\x1b[10;10H")) << Visible(run.output);
  EXPECT_TRUE(Contains(run.output, "\x1b[0;37;40mhello\x1b[0m")) << Visible(run.output);
}

TEST(Terminal, RawWhileTheProgramRunsAndTheUsersModeAgainAtExit) {
  PtyRun run = RunInPty(80, 25, [] {
    Print("x");
    termios mode{};
    ::tcgetattr(0, &mode);
    // Raw here means no line editing and no echo, while ISIG stays on so that the interrupt key
    // still raises its signal.
    bool raw = !(mode.c_lflag & ICANON) && !(mode.c_lflag & ECHO) && (mode.c_lflag & ISIG);
    return raw ? 0 : 3;
  });
  EXPECT_EQ(ExitCode(run), 0) << "not in raw mode while running";
  EXPECT_TRUE(SameMode(run.before, run.after));
  // On the way out the attributes are reset and the cursor is made visible again.
  EXPECT_TRUE(Contains(run.output, "\x1b[0m\x1b[?25h")) << Visible(run.output);
}

TEST(Terminal, AFatalSignalRestoresTheUsersMode) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    PtyRun run = RunInPty(80, 25, [sig] {
      Print("x");
      ::raise(sig);
      // Reached only if the signal did not end the process; the check on WIFSIGNALED then fails.
      return 9;
    });
    // The child has to die of the same signal, not exit normally after cleaning up, so that its
    // parent sees the true cause.
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == sig) << sig;
    EXPECT_TRUE(SameMode(run.before, run.after)) << sig;
  }
}

TEST(Terminal, ATerminalSmallerThan80By25GetsAClearMessageAndIsNotUsed) {
  PtyRun run = RunInPty(70, 20, [] {
    Print("x");
    return HaveTerminal() ? 1 : 0;
  });
  EXPECT_EQ(ExitCode(run), 0);
  EXPECT_TRUE(Contains(run.output, "at least 80 columns and 25 rows")) << run.output;
  EXPECT_TRUE(Contains(run.output, "70 columns and 20 rows")) << run.output;
  // Not one escape sequence may go out to a terminal that was turned down.
  EXPECT_FALSE(Contains(run.output, "\x1b[")) << Visible(run.output);
  EXPECT_TRUE(SameMode(run.before, run.after));
}

TEST(Terminal, TheSizeMessageIsShownOncePerRunNotOncePerChild) {
  // The first program of the run tells it, and leaves the note to its children.
  PtyRun first = RunInPty(70, 20, [] {
    ::unsetenv("DOSE_SUITE_SCREEN_SIZE_TOLD");
    Print("x");
    return !HaveTerminal() && std::getenv("DOSE_SUITE_SCREEN_SIZE_TOLD") != nullptr ? 0 : 1;
  });
  EXPECT_EQ(ExitCode(first), 0);
  EXPECT_TRUE(Contains(first.output, "at least 80 columns and 25 rows")) << first.output;
  PtyRun child = RunInPty(70, 20, [] {
    ::setenv("DOSE_SUITE_SCREEN_SIZE_TOLD", "1", 1);
    Print("x");
    return HaveTerminal() ? 1 : 0;
  });
  EXPECT_EQ(ExitCode(child), 0);
  EXPECT_EQ(child.output, "");
}

TEST(Terminal, AProgramInTheBackgroundRunsAsWithoutATerminal) {
  // A session of its own on the pty, with "stty tostop": a background job
  // that set the terminal's mode or wrote to it would be stopped.
  PtyRun run = RunInPty(80, 25, [] {
    if (::setsid() < 0 || ::ioctl(0, TIOCSCTTY, 0) != 0) return 10;
    termios mode{};
    ::tcgetattr(0, &mode);
    mode.c_lflag |= TOSTOP;
    ::tcsetattr(0, TCSANOW, &mode);
    const pid_t job = ::fork();
    if (job == 0) {
      ::setpgid(0, 0);  // its own process group, not the terminal's foreground one
      Print("x");
      std::exit(HaveTerminal() ? 1 : 0);
    }
    ::setpgid(job, job);
    int status = 0;
    ::waitpid(job, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
      ::kill(job, SIGKILL);
      ::waitpid(job, &status, 0);
      return 11;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 12;
  });
  EXPECT_EQ(ExitCode(run), 0);
  EXPECT_FALSE(Contains(run.output, "\x1b[")) << Visible(run.output);
}

TEST(Terminal, AnInteractiveProgramWithoutAUsableTerminalSaysSoAndFails) {
  PtyRun run = RunInPty(60, 25, [] {
    // argv takes pointers to writable char, so the name is a local array and not a string literal.
    char name[] = "demo";
    char* argv[] = {name, nullptr};
    return RunMain(1, argv, [] {
      RequireTerminal("demo");
      return 0;
    });
  });
  EXPECT_EQ(ExitCode(run), 1);
  EXPECT_TRUE(Contains(run.output, "demo: an interactive program")) << run.output;
}

TEST(Terminal, AnErrorThatEndsTheProgramStandsOnTheScreenOnce) {
  // Standard error is the terminal the screen is drawn on: the message is
  // shown once, where the screen shows it, not again by standard error.
  PtyRun run = RunInPty(80, 25, [] {
    char name[] = "demo";
    char* argv[] = {name, nullptr};
    return RunMain(1, argv, [] {
      Print("working");
      Fail(kFileNotFound, "opening GONE");
      return 0;
    });
  });
  EXPECT_EQ(ExitCode(run), 1);
  EXPECT_TRUE(Contains(run.output, "File not found")) << Visible(run.output);
  EXPECT_FALSE(Contains(run.output, "demo: File not found")) << Visible(run.output);
}

TEST(Terminal, KeysAreReadRawAndDecoded) {
  PtyRun run = RunInPty(
      80, 25,
      [] {
        // The keys are sent only after this text has appeared, by which time the terminal is raw.
        // Typed earlier, they could be echoed and held back for a whole line.
        Print("READY");
        // The first piece carries F1 (Esc O P), Up (Esc [ A) and a bare Esc in a single write, so
        // the decoder has to find the borders itself. Each step has its own exit code, which names
        // the key that went wrong.
        if (WaitKey() != ExtendedKey(kScanF1)) return 11;
        if (WaitKey() != ExtendedKey(kScanUp)) return 12;
        if (WaitKey() != "\x1b") return 13;  // alone, told by the timeout
        // The terminal sends this letter as the two UTF-8 bytes C3 A9; the program gets one key,
        // the code page 437 byte 82.
        if (WaitKey() != "\x82") return 14;  // e acute
        if (WaitKey() != "\r") return 15;
        return 0;
      },
      "READY", {"\x1bOP\x1b[A\x1b", "\xc3\xa9\r"});
  EXPECT_EQ(ExitCode(run), 0);
  EXPECT_FALSE(Contains(run.output, "OP")) << "keys were echoed: " << Visible(run.output);
}

TEST(Terminal, TheWindowScrollsOnTheTerminalToo) {
  PtyRun run = RunInPty(80, 25, [] {
    Locate(24, 1);
    Print("last");
    ViewPrint(2, 24);
    Locate(24, 1);
    EndLine();
    return 0;
  });
  // The terminal moves the rows itself: the scrolling region is set to rows 2 to 24, a line feed
  // on its bottom row scrolls it, and the region is then lifted.
  EXPECT_TRUE(Contains(run.output, "\x1b[2;24r\x1b[24;1H\r\n\x1b[r")) << Visible(run.output);
}

TEST(Terminal, AResizedTerminalIsDrawnAgainWhileTheProgramWaitsForAKey) {
  PtyRun run = RunInPty(
      80, 25,
      [] {
        Locate(3, 3);
        Print("shown");
        ::raise(SIGWINCH);  // as the terminal does when its window changes
        return WaitKey() == "k" ? 0 : 1;
      },
      "shown", {"k"});
  EXPECT_EQ(ExitCode(run), 0);
  std::size_t first = run.output.find("shown");
  ASSERT_NE(first, std::string::npos);
  // The body prints the word once, so a second occurrence can only come from the redraw.
  EXPECT_NE(run.output.find("shown", first + 1), std::string::npos) << Visible(run.output);
}

class RecordingRunner : public ProcessRunner {
 public:
  bool rawDuringRun = false;
  bool usersModeHandedOn = false;
  int Run(const std::string&, const std::vector<std::string>&) override {
    termios mode{};
    ::tcgetattr(0, &mode);
    rawDuringRun = !(mode.c_lflag & ICANON) && !(mode.c_lflag & ECHO);
    usersModeHandedOn = std::getenv("DOSE_SUITE_TERMINAL_MODE") != nullptr;
    ssize_t ignored = ::write(1, "CHILD", 5);
    (void)ignored;
    return 0;
  }
  void Exec(const std::string&, const std::vector<std::string>&) override {}
};

TEST(Terminal, AChildRunGetsTheTerminalRawWithTheUsersModeAndTheScreenIsDrawnAgainAfter) {
  PtyRun run = RunInPty(80, 25, [] {
    static RecordingRunner runner;
    SetProcessRunner(&runner);
    Locate(5, 5);
    Print("before");
    ChildRun("glance");
    termios mode{};
    ::tcgetattr(0, &mode);
    bool rawAgain = !(mode.c_lflag & ICANON);
    bool handOnGone = std::getenv("DOSE_SUITE_TERMINAL_MODE") == nullptr;
    return runner.rawDuringRun && runner.usersModeHandedOn && rawAgain && handOnGone ? 0 : 4;
  });
  EXPECT_EQ(ExitCode(run), 0);
  std::size_t child = run.output.find("CHILD");
  ASSERT_NE(child, std::string::npos) << Visible(run.output);
  EXPECT_NE(run.output.find("before", child), std::string::npos) << Visible(run.output);
}

}  // namespace

namespace {

constexpr char kSecondProgram[] = "TERMINAL_TEST_SECOND_PROGRAM";

// A user's mode no program would make up: flow control off, BREAK on.
termios UsersOwnMode(termios mode) {
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON);
  mode.c_iflag |= BRKINT;
  return mode;
}

// The first program of the suite starts at a terminal in that mode.
void EnterUsersOwnMode() {
  termios mode{};
  ::tcgetattr(0, &mode);
  mode = UsersOwnMode(mode);
  ::tcsetattr(0, TCSANOW, &mode);
}

}  // namespace

// The program handed over to: this test binary again, running only the
// case below, which takes the key left over and ends normally.
TEST(Terminal, HandedOverToSecondProgram) {
  if (std::getenv(kSecondProgram) == nullptr) GTEST_SKIP() << "run by the hand-over case only";
  Print("second");
  termios mode{};
  ::tcgetattr(0, &mode);
  if (mode.c_lflag & (ICANON | ECHO)) std::exit(6);  // not raw at the start
  for (int i = 0; i < 300; ++i) {
    const std::string key = InKey();
    if (!key.empty()) std::exit(key == "k" ? 0 : 5);
    ::usleep(10000);
  }
  std::exit(7);
}

TEST(Terminal, AHandOverKeepsTheTerminalRawTheKeysTypedAndTheUsersModeForTheEnd) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  ASSERT_EQ(ProgramPath(self), ProgramDirectory() + "/" + self) << "a lower-case test program";
  PtyRun run = RunInPty(
      80, 25,
      [&self] {
        EnterUsersOwnMode();
        Print("first");
        // "a" is read, "k" typed with it is left for the next program.
        if (WaitKey() != "a") return 4;
        ::setenv(kSecondProgram, "1", 1);
        SetCommandLine({"--gtest_filter=Terminal.HandedOverToSecondProgram"});
        HandOver(self);
      },
      "first", {"ak"});
  EXPECT_EQ(ExitCode(run), 0) << Visible(run.output);
  EXPECT_TRUE(Contains(run.output, "second")) << Visible(run.output);
  const termios users = UsersOwnMode(run.before);
  EXPECT_TRUE(SameMode(run.after, users)) << std::hex << run.after.c_iflag << " " << users.c_iflag;
  EXPECT_EQ(run.after.c_iflag, users.c_iflag);
}

namespace {

constexpr char kChildRun[] = "TERMINAL_TEST_CHILD_RUN";

bool Raw(int fd) {
  termios mode{};
  return ::tcgetattr(fd, &mode) == 0 && !(mode.c_lflag & (ICANON | ECHO));
}

// The real runner, telling whether the child left the terminal raw at its
// end (before the caller takes it back).
class RawAfterChildRunner : public ProcessRunner {
 public:
  bool rawAfter = false;
  int Run(const std::string& path, const std::vector<std::string>& args) override {
    return RunChild(path, args).status;
  }
  ChildRunResult RunChild(const std::string& path, const std::vector<std::string>& args) override {
    ChildRunResult result = SystemProcessRunner().RunChild(path, args);
    rawAfter = Raw(0);
    return result;
  }
  void Exec(const std::string&, const std::vector<std::string>&) override {}
};

// A key read within a few seconds, "" when none came.
std::string KeyWithin(double seconds) {
  for (int i = 0; i < seconds * 100; ++i) {
    std::string key = InKey();
    if (!key.empty()) return key;
    ::usleep(10000);
  }
  return {};
}

}  // namespace

// The child of a child run: this test binary again, running only this case,
// which reads the keyboard and ends as the variable says.
TEST(Terminal, ChildRunOfTheSuite) {
  const char* how = std::getenv(kChildRun);
  if (how == nullptr) GTEST_SKIP() << "run by the child-run cases only";
  const std::string end = how;
  if (end == "quiet") {
    // Never looks at the keyboard: the keys wait at the terminal.
    ssize_t ignored = ::write(1, "child ready", 11);
    (void)ignored;
    int waiting = 0;
    for (int i = 0; i < 1000 && waiting < 2; ++i) {
      ::usleep(10000);
      if (::ioctl(0, FIONREAD, &waiting) != 0) std::exit(19);
    }
    std::exit(Raw(0) ? 0 : 18);
  }
  char name[] = "child";
  char* argv[] = {name, nullptr};
  std::exit(RunMain(1, argv, [&end] {
    Print("child ready");
    for (const char* taken : {"DOSE_SUITE_TERMINAL_MODE", "DOSE_SUITE_TERMINAL_LENT",
                              "DOSE_SUITE_KEYS_BACK"}) {
      if (std::getenv(taken) != nullptr) return 20;
    }
    if (!Raw(0)) return 21;
    if (end == "abort") {
      // As sumdose watches for F5: keys come in at poll points, unread.
      RouteKeyEvent(EventKey::kF5, [] { throw ProgramEnd{0}; });
      ArmKeyEvent(EventKey::kF5);
      for (int i = 0; i < 1000; ++i) {
        PollPoint();
        ::usleep(10000);
      }
      return 22;
    }
    if (WaitKey() != "!") return 23;
    keystream::Collect(KeySource::Demand::kDiscard);  // typed with it, not read
    if (end == "error") Fail(kFileNotFound, "the end of the case");
    return 0;
  }));
}

TEST(Terminal, KeysAChildRunDidNotUseComeBackToTheCallerInOrderWithoutEcho) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  struct Case {
    std::string how;
    std::string typedToChild;
    int status;
  };
  const Case cases[] = {
      {"normal", "!Yq", 0},
      {"error", "!Yq", 1},
      {"abort", "Yq\x1b[15~", 0},  // F5 ends the child: used, never given back
      {"quiet", "Yq", 0},          // a child that never reads the keyboard
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    PtyRun run = RunInPty(
        80, 25,
        [&self, &c] {
          EnterUsersOwnMode();
          Print("first");
          // "p" came with "0": the caller holds it while the child runs.
          if (WaitKey() != "0") return 30;
          static RawAfterChildRunner runner;
          SetProcessRunner(&runner);
          ::setenv(kChildRun, c.how.c_str(), 1);
          const ChildRunResult result = RunChild(self, {"--gtest_filter=Terminal.ChildRunOfTheSuite"});
          if (result.status != c.status) return 31;
          if (!runner.rawAfter) return 32;
          if (std::getenv("DOSE_SUITE_KEYS_BACK") != nullptr) return 33;
          Print("back");
          int at = 40;
          for (const char* expected : {"p", "Y", "q", "c"}) {
            if (KeyWithin(5) != expected) return at;
            ++at;
          }
          return 0;
        },
        {{"first", {"0p"}}, {"child ready", {c.typedToChild}}, {"back", {"c"}}});
    EXPECT_EQ(ExitCode(run), 0) << Visible(run.output);
    EXPECT_FALSE(Contains(run.output, "Yq")) << "keys were echoed: " << Visible(run.output);
    EXPECT_FALSE(Contains(run.output, "[15~")) << "keys were echoed: " << Visible(run.output);
    const termios users = UsersOwnMode(run.before);
    EXPECT_TRUE(SameMode(run.after, users)) << std::hex << run.after.c_iflag << " " << users.c_iflag;
  }
}
