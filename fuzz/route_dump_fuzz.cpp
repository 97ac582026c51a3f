// The route file datadump as SUMDOSE reads it, and the dose run over every
// route it reads: the engine either refuses a route with its message or
// computes it without leaving its tables.
#include <string>

#include "demo-data/dose-model.h"
#include "dose-engine/dose-run.h"
#include "dose-engine/route-files.h"
#include "fuzz/fuzz-support.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace {

void WriteTablesOnce() {
  static bool written = false;
  if (written) return;
  demo::WriteModelDoseTables(".");
  written = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteTablesOnce();
  platform::TextInput in =
      platform::TextInput::FromBytes(std::string(fuzzsupport::AsText(data, size)));
  dose::DoseEngine engine;
  dose::ReadGrids(engine.grids);
  engine.access = size % 2 == 0 ? dose::TableAccess::kOnDemand : dose::TableAccess::kMixed;
  try {
    dose::ReadRouteDump(in, engine);
  } catch (const platform::BasicError& e) {
    if (e.number() != platform::kInputPastEndOfFile && e.number() != platform::kOverflow) throw;
    return 0;
  }
  if (engine.points.size() < 2) fuzzsupport::Broken("a route of fewer than two points was read");

  const float month = dose::MonthIndex(engine.dateText);
  (void)dose::ChooseEpochs(month);
  try {
    dose::CheckRoute(engine);
  } catch (const platform::BasicError& e) {
    if (e.number() != platform::kIllegalFunctionCall) throw;
    return 0;  // refused before any table is read
  }
  try {
    (void)dose::ComputeFlightDose(engine);
  } catch (const platform::BasicError& e) {
    fuzzsupport::Broken("a route the engine accepted failed in the dose run: " +
                        platform::StandardMessage(e.number()) + " " + e.detail());
  }
  return 0;
}
