// Inside the platform: the real terminal behind the screen model and the
// keyboard. Set up on first use when standard input and output are a
// terminal of at least 80 x 25: raw mode, restored at exit and on SIGINT,
// SIGTERM and SIGHUP. Nothing here clears the terminal or switches to an
// alternate screen.
#pragma once

#include <string>

#include "platform/screen-model.h"

namespace platform::terminal {

// Sets the terminal up on the first call; true while there is one.
bool Attach();
// Why there is no terminal (empty while there is one).
const std::string& Reason();
// Stops sending for good (tests); the terminal's mode is restored.
void Detach();

// Sends the cells of the model that differ from what the terminal shows,
// then the cursor.
void Flush(const screen::Model& model);
// Called before the model scrolls rows top to bottom up by one line: the
// terminal scrolls the same rows, so what it showed moves with them.
void ScrollUp(const screen::Model& model, int top, int bottom);
void Bell();
// Draws the screen again when the terminal was resized since the last
// flush (a program waiting for a key prints nothing that would do it).
void RefreshAfterResize(const screen::Model& model);

// Around a child run: the terminal stays raw for the child (nothing typed
// is echoed), which is told the user's mode as at a hand-over and leaves
// the terminal raw at its end; then the model is drawn again.
void Release(const screen::Model& model);
void Reclaim(const screen::Model& model);

// At a hand-over: the terminal stays raw for the next program of the suite,
// which is told the mode to give back at the end; HandOnFailed when the
// hand-over did not happen.
void HandOn(const screen::Model& model);
void HandOnFailed();

// The file descriptor of the keyboard, -1 without a terminal.
int InputFd();

}  // namespace platform::terminal
