// The 80 x 25 text screen as the programs see it.
//
// An in-memory model (character in code page 437, colours, cursor, text
// window) is the truth; the terminal writer mirrors it to a real terminal
// when there is one. Rows and columns count from 1. Texts passed here are
// code-page-437 bytes ("\xC9" is the double top-left corner).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;  // 0-15, +16 blinks
  std::uint8_t bg = 0;  // 0-15
};

// Print operations of the programs. Each is a poll point.
void Locate(int row, int column);
void SetCursorVisible(bool visible);
void Color(int foreground, int background);
void Print(std::string_view text);  // at the cursor, the cursor moves behind it
void EndLine();                     // column 1 of the next row, scrolling the window
void Cls();                         // clears the text window in the current colours
void ViewPrint(int top, int bottom);  // the text window (rows that scroll)
void ViewPrintAll();                  // the whole screen again
void Beep();                          // character 7

int CursorRow();
int CursorColumn();
bool CursorVisible();
int CurrentForeground();
int CurrentBackground();

// Reading the model (tests, and the screen's own writer).
Cell CellAt(int row, int column);
std::string TextAt(int row, int column, int length);  // CP437 bytes
std::string RowText(int row);                         // 80 characters
int BellCount();

// The terminal: standard input and output a terminal of at least 80 x 25.
// Without one the model is kept and nothing is sent; programs that need no
// keys run as usual.
bool HaveTerminal();
// For an interactive program, first thing in its body: without a terminal
// it says so on standard error and ends the program with status 1
// (ProgramEnd, so it belongs inside RunMain).
void RequireTerminal(const char* program);

// Tests: a blank screen as at a program's start (colours 7 on 0, cursor
// visible at 1,1, the whole screen as text window, no bells).
void ResetScreen();
// Tests: nothing is sent to a terminal from now on, and its mode is restored.
void DetachTerminal();

}  // namespace platform
