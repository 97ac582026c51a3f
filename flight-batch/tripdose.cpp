// TRIPDOSE: the doses of all flights of a flight file, from the command
// line, into the batch report file beside it.
//   tripdose FILE [MM/YYYY]
#include "flight-batch/batch-run.h"
#include "platform/errors.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, [] {
    return flightbatch::TripdoseMain(flightbatch::CommandTail(platform::CommandLine()));
  });
}
