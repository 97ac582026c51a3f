// The whole batch run over any flight file: TRIPDOSE's start-up, flight
// loop and report, with its two children (arclen and sumdose) run inside
// this process, over a working directory of the small airport database,
// the standard atmosphere, the demo dose tables and potentials of 1999.
// Input: the flight file, then optionally the month override of the
// command line, separated by 0x1E.
#include <iostream>
#include <string>

#include "demo-data/dose-model.h"
#include "demo-data/standard-atmosphere.h"
#include "dose-engine/dose-run.h"
#include "flight-batch/batch-run.h"
#include "fuzz/fuzz-support.h"
#include "main-program/basic-text.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"
#include "tools/inverse-exchange.h"

namespace {

// arclen and sumdose as functions; a failure is the status their RunMain
// would give.
class InProcessChildren : public platform::ProcessRunner {
 public:
  int Run(const std::string& path, const std::vector<std::string>&) override {
    const std::string name = mainprog::UpperCase(path.substr(path.rfind('/') + 1));
    try {
      if (name == "ARCLEN") return tools::ArclenMain();
      if (name == "SUMDOSE") return dose::RunDoseJob(dose::TableAccess::kOnDemand);
    } catch (const platform::BasicError&) {
      return 1;
    } catch (const platform::ProgramEnd& end) {
      return end.status;
    }
    fuzzsupport::Broken("the batch ran a program it never runs: " + path);
  }
  void Exec(const std::string& path, const std::vector<std::string>&) override {
    fuzzsupport::Broken("the batch handed over to " + path);
  }
};

// TRIPDOSE's list without the two programs, which live beside the real
// tripdose, not beside this target.
constexpr std::string_view kDataFiles[] = {
    "VURK",         "VORN",         "FILE-1.V4",    "CODES",        "NEWCUTOF.095",
    "NEWCUTOF.090", "NEWCUTOF",     "NEWCUTOF.065", "EFF-D-41.L99", "FT-GM.DAT",
    "EFF-DOSE.090", "EFF-DOSE.08A", "EFF-DOSE.065", "EFF-DOSE.095", "MV-DATES.L99",
};

void WriteWorkingDirectory() {
  fuzzsupport::WriteSmallAirportDatabase();
  fuzzsupport::WriteFile("CODES", "JFK,KJFK\r\nLHR,EGLL\r\nLAX,KLAX\r\n");
  fuzzsupport::WriteFile("MV-DATES.L99",
                         "01/1999, 764\r\n07/1999, 700\r\n00/1999, 650\r\n06/1975, 400\r\n");
  fuzzsupport::WriteFile("mordates.2k", "03/2000,  1100\r\n");
  fuzzsupport::WriteFile("FT-GM.DAT", demo::AltitudeDepthTableText());
  demo::WriteModelDoseTables(".");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static InProcessChildren children;
  static const bool ready = [] {
    WriteWorkingDirectory();
    platform::SetProcessRunner(&children);
    // The children's reasons would fill the fuzzer's log.
    std::cerr.rdbuf(nullptr);
    return true;
  }();
  (void)ready;

  const std::vector<std::string_view> parts =
      fuzzsupport::SplitParts(fuzzsupport::AsText(data, size));
  const std::string flights(parts[0]);
  fuzzsupport::WriteFile("FLIGHTS.BIG", flights);
  fuzzsupport::RemoveFile("FLIGHTS.ANS");
  std::string tail = "FLIGHTS.BIG";
  if (parts.size() > 1) tail += " " + std::string(parts[1]);

  try {
    const int status = flightbatch::TripdoseMain(tail, kDataFiles);
    if (status != 0 && status != 1) fuzzsupport::Broken("an unknown exit status");
  } catch (const platform::BasicError& e) {
    // The ends the Parts give a standard message: the file ending where no
    // record may end, a number no single holds.
    if (e.number() != platform::kInputPastEndOfFile && e.number() != platform::kOverflow) {
      fuzzsupport::Broken("the batch ended with \"" + platform::StandardMessage(e.number()) +
                          "\" " + e.detail());
    }
  } catch (const platform::ProgramEnd& end) {
    if (end.status != 0)
      fuzzsupport::Broken("the batch ended with status " + std::to_string(end.status));
  }

  if (platform::ReadWholeFile("FLIGHTS.BIG") != flights)
    fuzzsupport::Broken("the flight file was changed");
  return 0;
}
