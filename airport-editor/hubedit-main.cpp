// HUBEDIT: started from the command prompt or by a hand-over from KOVAMAIN or
// TRIPEDIT; reads no argument and no file about who started it.
#include "airport-editor/hubedit.h"
#include "platform/console.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, [] {
    platform::RequireTerminal("hubedit");
    return hubedit::RunHubedit();
  });
}
