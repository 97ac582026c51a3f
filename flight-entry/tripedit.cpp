// TRIPEDIT: started by KOVAMAIN's hand-over, takes no arguments; appends new
// flight profiles to a BIG file of the current directory and hands back to
// KOVAMAIN (or over to HUBEDIT from the airport entry).
#include "flight-entry/flight-entry.h"
#include "platform/console.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, [] {
    platform::RequireTerminal("tripedit");
    flightentry::RunTripedit();
    return 0;
  });
}
