// The terminal writer: mirrors the screen model with ANSI sequences, code
// page 437 as UTF-8 and the DOS colours as ANSI colours. It owns the
// terminal's mode: raw while a program runs, the user's own mode again at
// exit, on SIGINT, SIGTERM and SIGHUP, and while a child runs.
#include "platform/terminal.h"

#include <errno.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/cp437.h"

namespace platform::terminal {
namespace {

using screen::kColumns;
using screen::kRows;
using screen::Model;

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;

// Read by the signal handlers, so plain objects of static storage.
termios g_userMode;
termios g_rawMode;
volatile sig_atomic_t g_raw = 0;
volatile sig_atomic_t g_resized = 0;

struct Writer {
  bool started = false;
  bool active = false;
  std::string reason;
  // What the terminal shows; only made when there is a terminal.
  struct Shown {
    Cell cells[kRows][kColumns];
    bool known[kRows][kColumns] = {};
  };
  std::unique_ptr<Shown> screen;
  int atRow = 0, atColumn = 0;  // where the terminal's cursor is; 0: unknown
  int sgrForeground = -1, sgrBackground = -1;
  int cursorShown = -1;
};

Writer& W() {
  static Writer writer;
  return writer;
}

void WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(kOut, data, size);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      W().active = false;  // the terminal has gone; the model goes on
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void WriteAll(const std::string& s) { WriteAll(s.data(), s.size()); }

void MarkUnknown(Writer& w) {
  for (auto& row : w.screen->known)
    for (bool& k : row) k = false;
  w.atRow = w.atColumn = 0;
  w.sgrForeground = w.sgrBackground = -1;
  w.cursorShown = -1;
}

// DOS colour numbers in ANSI order: blue is 1 on the PC, 4 for ANSI.
constexpr int kAnsiOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendSgr(std::string& out, int fg, int bg) {
  bool blink = fg >= 16;
  fg &= 15;
  out += "\x1b[0;";
  if (blink) out += "5;";
  out += std::to_string(fg < 8 ? 30 + kAnsiOfDos[fg] : 90 + kAnsiOfDos[fg - 8]);
  out += ';';
  out += std::to_string(bg < 8 ? 40 + kAnsiOfDos[bg] : 100 + kAnsiOfDos[bg - 8]);
  out += 'm';
}

void AppendMove(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

// The user's mode back; safe inside a signal handler.
void RestoreUserMode() {
  if (!g_raw) return;
  static const char kReset[] = "\x1b[0m\x1b[?25h\r\n";
  ssize_t ignored = ::write(kOut, kReset, sizeof kReset - 1);
  (void)ignored;
  ::tcsetattr(kIn, TCSADRAIN, &g_userMode);
  g_raw = 0;
}

void OnFatalSignal(int sig) {
  RestoreUserMode();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void OnResize(int) { g_resized = 1; }

bool EnterRaw() {
  if (::tcsetattr(kIn, TCSADRAIN, &g_rawMode) != 0) return false;
  g_raw = 1;
  return true;
}

void AtExit();

void InstallSignals() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = OnFatalSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &sa, nullptr);
  sa.sa_handler = OnResize;
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &sa, nullptr);
}

bool SizeTooSmall(std::string& reason) {
  winsize ws{};
  if (::ioctl(kOut, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
  if (ws.ws_col >= kColumns && ws.ws_row >= kRows) return false;
  reason = "the terminal has " + std::to_string(ws.ws_col) + " columns and " +
           std::to_string(ws.ws_row) + " rows";
  return true;
}

}  // namespace

bool Attach() {
  Writer& w = W();
  if (w.started) return w.active;
  w.started = true;
  if (!::isatty(kIn) || !::isatty(kOut)) {
    w.reason = "standard input or output is not a terminal";
    return false;
  }
  if (SizeTooSmall(w.reason)) {
    std::fprintf(stderr,
                 "The screen needs a terminal of at least 80 columns and 25 rows; %s. "
                 "Nothing is shown on it.\n",
                 w.reason.c_str());
    return false;
  }
  if (::tcgetattr(kIn, &g_userMode) != 0) {
    w.reason = "the terminal's mode cannot be read";
    return false;
  }
  // A program handed over to by another of the suite finds the terminal in
  // that one's raw mode; the mode to give back is then an ordinary one.
  if (!(g_userMode.c_lflag & ICANON) && !(g_userMode.c_lflag & ECHO)) {
    g_userMode.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
    g_userMode.c_iflag |= ICRNL | IXON;
    g_userMode.c_oflag |= OPOST | ONLCR;
    g_userMode.c_cc[VMIN] = 1;
    g_userMode.c_cc[VTIME] = 0;
    g_userMode.c_cc[VSUSP] = 032;  // Ctrl-Z
    g_userMode.c_cc[VQUIT] = 034;  // Ctrl-backslash
  }
  g_rawMode = g_userMode;
  // Keys one by one, unechoed, CR and DEL as typed; Ctrl-C still interrupts
  // (the mode is restored on the way out); Ctrl-Z and Ctrl-\ are keys.
  g_rawMode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                               ICRNL | IXON);
  g_rawMode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  g_rawMode.c_cflag |= CS8;
  g_rawMode.c_cc[VMIN] = 0;
  g_rawMode.c_cc[VTIME] = 0;
  g_rawMode.c_cc[VSUSP] = _POSIX_VDISABLE;
  g_rawMode.c_cc[VQUIT] = _POSIX_VDISABLE;
  InstallSignals();
  if (!EnterRaw()) {
    w.reason = "the terminal cannot be put in raw mode";
    return false;
  }
  std::atexit(AtExit);
  w.screen = std::make_unique<Writer::Shown>();
  w.active = true;
  MarkUnknown(w);
  return true;
}

const std::string& Reason() { return W().reason; }

void Detach() {
  Writer& w = W();
  w.started = true;
  if (w.active) {
    WriteAll("\x1b[0m\x1b[?25h");
    if (g_raw) ::tcsetattr(kIn, TCSADRAIN, &g_userMode);
    g_raw = 0;
  }
  w.active = false;
  if (w.reason.empty()) w.reason = "detached";
}

void Flush(const Model& m) {
  Writer& w = W();
  if (!w.active || !g_raw) return;
  if (g_resized) {
    g_resized = 0;
    MarkUnknown(w);  // a resized terminal may have lost or moved what it showed
  }
  std::string out;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (!m.touched[r][c]) continue;
      const Cell& cell = m.cells[r][c];
      Cell& shown = w.screen->cells[r][c];
      if (w.screen->known[r][c] && shown.ch == cell.ch && shown.fg == cell.fg && shown.bg == cell.bg)
        continue;
      if (w.atRow != r + 1 || w.atColumn != c + 1) AppendMove(out, r + 1, c + 1);
      if (w.sgrForeground != cell.fg || w.sgrBackground != cell.bg) {
        AppendSgr(out, cell.fg, cell.bg);
        w.sgrForeground = cell.fg;
        w.sgrBackground = cell.bg;
      }
      AppendUtf8(out, Cp437ToUnicode(cell.ch));
      shown = cell;
      w.screen->known[r][c] = true;
      w.atRow = r + 1;
      w.atColumn = c + 2;
      if (w.atColumn > kColumns) w.atRow = w.atColumn = 0;  // terminals differ at the margin
    }
  }
  if (w.atRow != m.row || w.atColumn != m.column) {
    AppendMove(out, m.row, m.column);
    w.atRow = m.row;
    w.atColumn = m.column;
  }
  int visible = m.cursorVisible ? 1 : 0;
  if (w.cursorShown != visible) {
    out += visible ? "\x1b[?25h" : "\x1b[?25l";
    w.cursorShown = visible;
  }
  if (!out.empty()) WriteAll(out);
}

void ScrollUp(const Model& m, int top, int bottom) {
  Writer& w = W();
  if (!w.active || !g_raw) return;
  Flush(m);
  std::string out;
  out += "\x1b[" + std::to_string(top) + ';' + std::to_string(bottom) + 'r';
  AppendMove(out, bottom, 1);
  out += '\n';
  out += "\x1b[r";
  WriteAll(out);
  for (int r = top; r < bottom; ++r)
    for (int c = 0; c < kColumns; ++c) {
      w.screen->cells[r - 1][c] = w.screen->cells[r][c];
      w.screen->known[r - 1][c] = w.screen->known[r][c];
    }
  for (int c = 0; c < kColumns; ++c) w.screen->known[bottom - 1][c] = false;
  w.atRow = w.atColumn = 0;
}

void RefreshAfterResize(const Model& m) {
  if (g_resized) Flush(m);
}

void Bell() {
  if (W().active && g_raw) WriteAll("\a");
}

void Release(const Model& m) {
  Writer& w = W();
  if (!w.active || !g_raw) return;
  Flush(m);
  WriteAll("\x1b[0m\x1b[?25h");
  ::tcsetattr(kIn, TCSADRAIN, &g_userMode);
  g_raw = 0;
  MarkUnknown(w);
}

void Reclaim(const Model& m) {
  Writer& w = W();
  if (!w.active || g_raw) return;
  if (!EnterRaw()) {
    w.active = false;
    return;
  }
  MarkUnknown(w);  // the child drew over the screen: draw ours again
  Flush(m);
}

int InputFd() { return W().active && g_raw ? kIn : -1; }

namespace {

// At the end the screen stays as the program left it; the shell's prompt
// comes on the line below the cursor, as after a program on DOS.
void AtExit() {
  Writer& w = W();
  if (!w.active || !g_raw) return;
  const Model& m = screen::TheModel();
  Flush(m);
  std::string out = "\x1b[0m\x1b[?25h";
  if (m.column == 1) {
    AppendMove(out, m.row, 1);
  } else if (m.row < kRows) {
    AppendMove(out, m.row + 1, 1);
  } else {
    AppendMove(out, m.row, m.column);
    out += "\r\n";
  }
  WriteAll(out);
  ::tcsetattr(kIn, TCSADRAIN, &g_userMode);
  g_raw = 0;
  w.active = false;
}

}  // namespace

}  // namespace platform::terminal
