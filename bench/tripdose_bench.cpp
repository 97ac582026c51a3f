// The batch in process: TRIPDOSE over a flight file of mixed flights with
// children that answer at once, which is the run's own cost per flight
// (look-ups, route building, the report) without the two process starts.
//
//   tripdose_bench                             runs the benchmark in a scratch directory
//   tripdose_bench --write-fixture DIR [N]     writes the working directory and BENCH.BIG
//                                              of N flights (default 1000) into DIR
//                                              (for bench/tripdose-bench.sh)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "flight-batch/batch-run.h"
#include "flight-batch/tests/batch-fixture.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "testsupport/fake-process-runner.h"

namespace {

// Flights of 190 to 9000 nautical miles, one to four cruise altitudes,
// minutes about in proportion to the distance.
std::vector<mainprog::FlightProfile> MixedFlights(int count) {
  struct Pair {
    std::string_view from, to;
    float minutes;
  };
  const Pair pairs[] = {{"KAAA", "KHHH", 45},   {"KAAA", "EBBB", 400}, {"EBBB", "KAAA", 440},
                        {"RCCC", "PDDD", 410},  {"KAAA", "PDDD", 600}, {"YGGG", "RCCC", 560},
                        {"EBBB", "YGGG", 1180}, {"KHHH", "AAA", 50}};
  const char* dates[] = {"01/1999", "07/1999", "00/1999", "03/2000", "06/1990"};
  std::vector<mainprog::FlightProfile> flights;
  for (int k = 0; k < count; ++k) {
    const Pair& pair = pairs[k % std::size(pairs)];
    const int legs = 1 + k % 4;
    std::vector<mainprog::AltitudeLeg> profile;
    for (int i = 0; i < legs; ++i) {
      profile.push_back(
          {static_cast<float>(31000 + 2000 * i), pair.minutes / static_cast<float>(legs)});
    }
    flights.push_back(batchfixture::Flight("BENCH " + std::to_string(k + 1),
                                           dates[k % std::size(dates)], pair.from, pair.to, 20,
                                           profile, 25));
  }
  return flights;
}

void WriteFixture(const std::string& directory, int flights, bool tables) {
  std::filesystem::create_directories(directory);
  std::filesystem::current_path(directory);
  batchfixture::WriteDataDirectory(tables);
  testsupport::WriteFileBytes("BENCH.BIG", batchfixture::BigText(MixedFlights(flights)));
}

constexpr std::string_view kDataFiles[] = {"VURK",  "VORN",      "FILE-1.V4",
                                           "CODES", "FT-GM.DAT", "MV-DATES.L99"};

void BM_BatchRunWithoutProcessStarts(benchmark::State& state) {
  const int flights = static_cast<int>(state.range(0));
  const std::filesystem::path home = std::filesystem::current_path();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tripdose-bench";
  WriteFixture(dir.string(), flights, false);
  testsupport::FakeProcessRunner children;
  children.Script("arclen", [](const std::vector<std::string>&, std::string&) {
    testsupport::WriteFileBytes("INVERSE.SAV", "\r\n\r\n\r\n\r\n 5000000 \r\n");
    return 0;
  });
  children.Script("sumdose", [](const std::vector<std::string>&, std::string&) {
    testsupport::WriteFileBytes("SUMDOSE.ANS", " 4000 total microrem\r\n");
    return 0;
  });
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(flightbatch::TripdoseMain("BENCH.BIG", kDataFiles));
    } catch (const platform::ProgramEnd&) {
      state.SkipWithError("the run ended early");
    }
  }
  state.SetItemsProcessed(state.iterations() * flights);
  std::filesystem::current_path(home);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BatchRunWithoutProcessStarts)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string_view(argv[1]) == "--write-fixture") {
    const int flights = argc >= 4 ? std::atoi(argv[3]) : 1000;
    WriteFixture(argv[2], flights > 0 ? flights : 1000, true);
    return 0;
  }
  // The screen model only; nothing is drawn on a terminal.
  platform::DetachTerminal();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
