// The screen model: what each print operation does to the 80 x 25 cells,
// the cursor and the text window, as the programs' screen library did.
#include "platform/console.h"

#include <cstdio>

#include "platform/errors.h"
#include "platform/key-stream.h"
#include "platform/poll.h"
#include "platform/process.h"
#include "platform/screen-model.h"
#include "platform/terminal.h"

namespace platform {
namespace screen {

Model& TheModel() {
  static Model model;
  return model;
}

}  // namespace screen

namespace {

using screen::kColumns;
using screen::kRows;
using screen::Model;

// While an error message is shown at the end of a program no key handler
// may run (it could end the program a second time).
bool g_quiet = false;

bool ShowErrorOnScreen(const std::string& message);

// First use of the console: the terminal and the hooks that other parts of
// the platform call back.
Model& Started() {
  static bool started = false;
  if (!started) {
    started = true;
    SetErrorScreenHook(ShowErrorOnScreen);
    SetTerminalHandOff({[] {
                          keystream::LendToChild();
                          terminal::Release(screen::TheModel());
                        },
                        [] {
                          terminal::Reclaim(screen::TheModel());
                          keystream::TakeBackFromChild();
                        },
                        [] {
                          terminal::HandOn(screen::TheModel());
                          keystream::HandOn();
                        },
                        [] {
                          terminal::HandOnFailed();
                          keystream::HandOnFailed();
                        }});
    keystream::TakeChildRunPipe();
    if (terminal::Attach()) keystream::TakeHandedOn();
  }
  return screen::TheModel();
}

// A print operation: first a poll point, then the change, then the terminal.
Model& BeginOp() {
  Model& m = Started();
  if (!g_quiet) PollPoint();
  return m;
}

void EndOp(const Model& m) { terminal::Flush(m); }

void SetCell(Model& m, int row, int column, std::uint8_t ch) {
  Cell& cell = m.cells[row - 1][column - 1];
  cell.ch = ch;
  cell.fg = static_cast<std::uint8_t>(m.foreground);
  cell.bg = static_cast<std::uint8_t>(m.background);
  m.touched[row - 1][column - 1] = true;
}

void ScrollWindow(Model& m) {
  terminal::ScrollUp(m, m.top, m.bottom);
  for (int r = m.top; r < m.bottom; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      m.cells[r - 1][c - 1] = m.cells[r][c - 1];
      m.touched[r - 1][c - 1] = m.touched[r][c - 1];
    }
  }
  for (int c = 1; c <= kColumns; ++c) SetCell(m, m.bottom, c, ' ');
}

// To column 1 of the next row; on the window's last row the window scrolls.
// Below the window (row 25 under a smaller window) the cursor stays.
void NextLine(Model& m) {
  m.column = 1;
  if (m.row == m.bottom) {
    ScrollWindow(m);
  } else if (m.row < kRows) {
    ++m.row;
  }
}

void PutChar(Model& m, std::uint8_t ch) {
  if (ch == 7) {
    ++m.bells;
    terminal::Bell();
    return;
  }
  if (ch == 13) {
    NextLine(m);
    return;
  }
  SetCell(m, m.row, m.column, ch);
  if (++m.column > kColumns) NextLine(m);  // wrap at column 80
}

bool ShowErrorOnScreen(const std::string& message) {
  g_quiet = true;
  Model& m = Started();
  if (m.column != 1) NextLine(m);
  for (char ch : message) PutChar(m, static_cast<std::uint8_t>(ch));
  NextLine(m);
  EndOp(m);
  g_quiet = false;
  return terminal::Attach();
}

}  // namespace

void Locate(int row, int column) {
  Model& m = BeginOp();
  if (row < 1 || row > kRows || column < 1 || column > kColumns)
    Fail(kIllegalFunctionCall, "cursor position " + std::to_string(row) + "," + std::to_string(column));
  m.row = row;
  m.column = column;
  EndOp(m);
}

void SetCursorVisible(bool visible) {
  Model& m = BeginOp();
  m.cursorVisible = visible;
  EndOp(m);
}

void Color(int foreground, int background) {
  Model& m = BeginOp();
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15)
    Fail(kIllegalFunctionCall,
         "colour " + std::to_string(foreground) + " on " + std::to_string(background));
  m.foreground = foreground;
  m.background = background;
}

void Print(std::string_view text) {
  Model& m = BeginOp();
  for (char ch : text) PutChar(m, static_cast<std::uint8_t>(ch));
  EndOp(m);
}

void EndLine() {
  Model& m = BeginOp();
  NextLine(m);
  EndOp(m);
}

void Cls() {
  Model& m = BeginOp();
  for (int r = m.top; r <= m.bottom; ++r)
    for (int c = 1; c <= kColumns; ++c) SetCell(m, r, c, ' ');
  m.row = m.top;
  m.column = 1;
  EndOp(m);
}

void ViewPrint(int top, int bottom) {
  Model& m = BeginOp();
  if (top < 1 || bottom > kRows || top > bottom)
    Fail(kIllegalFunctionCall, "text window " + std::to_string(top) + " to " + std::to_string(bottom));
  m.top = top;
  m.bottom = bottom;
}

void ViewPrintAll() {
  Model& m = BeginOp();
  m.top = 1;
  m.bottom = kRows;
}

void Beep() {
  Model& m = BeginOp();
  PutChar(m, 7);
}

int CursorRow() { return Started().row; }
int CursorColumn() { return Started().column; }
bool CursorVisible() { return Started().cursorVisible; }
int CurrentForeground() { return Started().foreground; }
int CurrentBackground() { return Started().background; }

Cell CellAt(int row, int column) {
  const Model& m = Started();
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return Cell{};
  return m.cells[row - 1][column - 1];
}

std::string TextAt(int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length && c <= kColumns; ++c)
    text += static_cast<char>(CellAt(row, c).ch);
  return text;
}

std::string RowText(int row) { return TextAt(row, 1, kColumns); }

int BellCount() { return Started().bells; }

bool HaveTerminal() {
  Started();
  return terminal::Attach();
}

void RequireTerminal(const char* program) {
  if (HaveTerminal()) return;
  std::fprintf(stderr, "%s: an interactive program; it needs a terminal of at least 80 x 25 (%s).\n",
               program, terminal::Reason().c_str());
  throw ProgramEnd{1};
}

void ResetScreen() {
  Started() = Model{};
}

void DetachTerminal() {
  Started();
  terminal::Detach();
}

}  // namespace platform
