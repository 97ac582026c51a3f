// The dose engine in process: one whole SUMDOSE job (route file in, answer
// file out) on a 91-point route whose month needs two epochs, with the tables
// loaded at open or read record by record, and the parts of it.
//
//   sumdose_bench                              runs the benchmarks in a scratch directory
//   sumdose_bench --write-fixture DIR [ROUTE]  writes the tables and datadump into DIR,
//                                              ROUTE one-epoch (default) or two-epochs
//                                              (for bench/sumdose-bench.sh)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dose-engine/belt-5.h"
#include "dose-engine/dose-run.h"
#include "dose-engine/quad-4.h"
#include "dose-engine/route-files.h"
#include "dose-engine/table-writer.h"
#include "platform/console.h"
#include "platform/files.h"
#include "testsupport/temp-work-dir.h"

namespace {

// A smooth, plausible model: rates fall with depth and rigidity, rise with latitude.
dose::DoseTableModel BenchModel() {
  dose::DoseTableModel model;
  model.cutoffGrid = [](dose::GeomagneticEpoch e, float lat, float lon) {
    return dose::CutoffCell{static_cast<float>(15 * std::cos(lat * 3.14159265 / 180) + 0.1 * static_cast<int>(e)),
                            static_cast<float>(1 + lon / 3600)};
  };
  model.cutoffDose = [](float p, float d, float r) {
    return static_cast<float>((1100 - 0.2 * p) * std::exp(-d / 180.0) / (1 + 0.08 * r));
  };
  model.geoDose = [](dose::GeomagneticEpoch e, float p, float d, float lat, float) {
    return static_cast<float>((800 - 0.15 * p) * std::exp(-d / 190.0) * (1 + std::fabs(lat) / 60) *
                              (1 + 0.01 * static_cast<int>(e)));
  };
  return model;
}

// The routes of the whole-process timing, both from 60 N 340 E southward
// (across 360 E), climbing from sea level to 250 g/cm2 and descending again,
// so every point path and both near-ground corrections are taken:
//   one epoch   40 points down to 21 N, 07/1999 (the 1995 tables alone)
//   two epochs  91 points down to 30 S, 06/1985 (between 1980 and 1990)
enum class BenchRoute { kOneEpoch, kTwoEpochs };

void WriteBenchRoute(const std::string& name, BenchRoute route) {
  const int last = route == BenchRoute::kOneEpoch ? 39 : 90;
  const int climb = route == BenchRoute::kOneEpoch ? 5 : 10;  // points from the ground to cruise
  std::vector<dose::RouteDumpPoint> points;
  for (int k = 0; k <= last; ++k) {
    dose::RouteDumpPoint p;
    p.latitude = static_cast<float>(60 - k);
    p.longitude = static_cast<float>(std::fmod(340 + 2.0 * k, 360.0));
    const int edge = std::min(k, last - k);
    p.depth = edge >= climb ? 250.0f : static_cast<float>(1033 - 783.0 / climb * edge);
    p.distance = static_cast<float>(40 * k);
    p.minutes = k == 0 ? 0.0f : 6.0f;
    points.push_back(p);
  }
  dose::WriteRouteDump(name, 1000, route == BenchRoute::kOneEpoch ? "07/1999" : "06/1985", points);
}

void WriteFixture(const std::string& dir, BenchRoute route) {
  dose::WriteDoseTables(BenchModel(), dir);
  WriteBenchRoute(dir + "/datadump", route);
}

const char* Label(dose::TableAccess access) {
  switch (access) {
    case dose::TableAccess::kMixed: return "grid by record, dose tables whole";
    case dose::TableAccess::kLoaded: return "all tables whole";
    case dose::TableAccess::kOnDemand: return "all by record";
    case dose::TableAccess::kInPieces: return "all in pieces read when first needed";
  }
  return "";
}

void BM_RunDoseJob(benchmark::State& state) {
  const auto access = static_cast<dose::TableAccess>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(dose::RunDoseJob(access));
  state.SetLabel(Label(access));
}
BENCHMARK(BM_RunDoseJob)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ComputeFlightDose(benchmark::State& state) {
  dose::DoseEngine engine;
  dose::ReadGrids(engine.grids);
  platform::TextInput in = platform::TextInput::Open("datadump");
  dose::ReadRouteDump(in, engine);
  engine.access = static_cast<dose::TableAccess>(state.range(0));
  for (auto _ : state) {
    dose::ComputeFlightDose(engine);
    benchmark::DoNotOptimize(engine.totalDose);
  }
  state.SetLabel(Label(engine.access));
}
BENCHMARK(BM_ComputeFlightDose)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_OpenEpochTables(benchmark::State& state) {
  const auto access = static_cast<dose::TableAccess>(state.range(0));
  for (auto _ : state) {
    dose::EpochTables t = dose::OpenEpochTables(dose::GeomagneticEpoch::k1990, access);
    benchmark::DoNotOptimize(t.geoDose.IsOpen());
  }
  state.SetLabel(Label(access));
}
BENCHMARK(BM_OpenEpochTables)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_QuadDoseRate(benchmark::State& state) {
  const dose::EpochTables t = dose::OpenEpochTables(dose::GeomagneticEpoch::k1990);
  for (auto _ : state) {
    float rigidity = 3.7f, depth = 262.5f;
    benchmark::DoNotOptimize(dose::QuadDoseRate(t, dose::StandardGrids(), rigidity, depth, 764));
  }
}
BENCHMARK(BM_QuadDoseRate);

void BM_BeltDoseRate(benchmark::State& state) {
  const dose::EpochTables t = dose::OpenEpochTables(dose::GeomagneticEpoch::k1990);
  for (auto _ : state) {
    dose::BeltPlace place{12.3f, 100.7f, 237, 764};
    benchmark::DoNotOptimize(dose::BeltDoseRate(t, dose::StandardGrids(), place));
  }
}
BENCHMARK(BM_BeltDoseRate);

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--write-fixture") {
    const bool two = argc == 4 && std::string(argv[3]) == "two-epochs";
    if (argc == 4 && !two && std::string(argv[3]) != "one-epoch") {
      std::fprintf(stderr, "sumdose_bench: the route is one-epoch or two-epochs\n");
      return 2;
    }
    WriteFixture(argv[2], two ? BenchRoute::kTwoEpochs : BenchRoute::kOneEpoch);
    return 0;
  }
  platform::DetachTerminal();  // the banner stays in the screen model
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  testsupport::TempWorkDir scratch;
  WriteFixture(scratch.path().string(), BenchRoute::kTwoEpochs);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
