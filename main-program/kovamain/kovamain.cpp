// KOVAMAIN: the main program. Started at a terminal in the data directory,
// no arguments; its start-up checks the required files, reads default.mv
// and the altitude-to-depth table, then the MAIN MENU takes over.
#include "main-program/kovamain/main-menu.h"
#include "platform/console.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, [] {
    platform::RequireTerminal("kovamain");
    return kovamain::StartUp();
  });
}
