// HUBSEEK: started from the command prompt, takes no arguments, reads the
// airport files and indexes of the current directory and writes none.
#include "code-finder/hubseek.h"
#include "platform/console.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, [] {
    platform::RequireTerminal("hubseek");
    return codefinder::RunHubseek();
  });
}
