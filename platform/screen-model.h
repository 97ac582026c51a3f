// Inside the platform: the 80 x 25 screen model that the console operations
// change and the terminal writer mirrors.
#pragma once

#include "platform/console.h"

namespace platform::screen {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

struct Model {
  Cell cells[kRows][kColumns];
  // Written by the program at least once: only such cells are sent, so the
  // terminal's earlier contents stay where the program has not drawn.
  bool touched[kRows][kColumns] = {};
  int row = 1, column = 1;
  bool cursorVisible = true;
  int foreground = 7, background = 0;
  int top = 1, bottom = kRows;  // the text window
  int bells = 0;
};

Model& TheModel();

}  // namespace platform::screen
