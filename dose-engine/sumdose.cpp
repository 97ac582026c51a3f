// SUMDOSE: the dose engine. No arguments; reads datadump and the dose tables
// of the current directory and writes SUMDOSE.ANS.
#include "dose-engine/dose-run.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, [] { return dose::RunDoseJob(); });
}
