// Generated dose tables for tests: the nine table files written by the dose
// engine's table writer from ready rules.
//   constant       every value of a kind the same, so a dose is known exactly
//   record number  each value a function of its record number (by default the
//                  number itself), so a test sees which records were read
//   smooth         linear in potential, latitude and longitude and quadratic
//                  in depth and rigidity, which the engine's interpolations
//                  reproduce, so a rate can be checked against the formula
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "dose-engine/dose-tables.h"
#include "dose-engine/table-writer.h"
#include "platform/poll.h"
#include "testsupport/temp-work-dir.h"

namespace testsupport {

// Every cutoff grid record (A, B), every cutoff dose table value and every
// geographic dose value the same, in all epochs.
dose::DoseTableModel ConstantDoseTables(float offsetA, float factorB, float cutoffDose, float geoDose);

// Each value is f(record); the cutoff grid gets A = f(record), B = 0. The
// epoch is added as epochStep * (0, 1, 2, 3) for 1965, 1980, 1990, 1995, so
// a test also sees which epoch's file was read.
dose::DoseTableRecords RecordNumberDoseTables(std::function<float(long record)> f = {},
                                              float epochStep = 0);

// The smooth rule and its formulas (the epoch scales the geographic dose by
// 1 + 0.1 * epoch number and offsets the cutoff rigidity by the epoch number).
struct SmoothRule {
  static dose::CutoffCell Cutoff(dose::GeomagneticEpoch epoch, float latitude, float longitude);
  static long double CutoffDose(long double potential, long double depth, long double rigidity);
  static long double GeoDose(dose::GeomagneticEpoch epoch, long double potential, long double depth,
                             long double latitude, long double longitude);
};
dose::DoseTableModel SmoothDoseTables();

// Writes the nine files into the current directory (or `directory`).
inline void WriteTables(const dose::DoseTableModel& model, std::string_view directory = {}) {
  dose::WriteDoseTables(model, directory);
}
inline void WriteTables(const dose::DoseTableRecords& records, std::string_view directory = {}) {
  dose::WriteDoseTables(records, directory);
}

// Counts the table values read while it lives: every record read is a poll
// point, so a test sees how many values a procedure took from the files.
class TableReadCounter {
 public:
  TableReadCounter() {
    reads_ = 0;
    platform::SetPollHook(&Count);
  }
  ~TableReadCounter() { platform::SetPollHook(nullptr); }
  int reads() const { return reads_; }

 private:
  static void Count() { ++reads_; }
  static inline int reads_ = 0;
};

// A test suite whose tests share one scratch directory of generated tables
// and one epoch's opened tables (writing the nine files per test would
// dominate the run). The suite names its rule and epoch:
//   class T : public EpochTablesSuite<T> {
//    public:
//     static auto Rule() { return RecordNumberDoseTables(); }
//     static constexpr dose::GeomagneticEpoch kEpoch = dose::GeomagneticEpoch::k1995;
//   };
template <class Suite>
class EpochTablesSuite : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempWorkDir>();
    WriteTables(Suite::Rule());
    tables_ = std::make_unique<dose::EpochTables>(dose::OpenEpochTables(Suite::kEpoch));
  }
  static void TearDownTestSuite() {
    tables_.reset();
    dir_.reset();
  }
  static inline std::unique_ptr<TempWorkDir> dir_;
  static inline std::unique_ptr<dose::EpochTables> tables_;
};

}  // namespace testsupport
