// Writer of the nine dose table files, for whoever supplies their values (the
// demo data builder, the tests). Each file is written whole in its exact
// layout and size (see dose-tables.h), as little-endian singles, to a
// temporary file renamed over the name, so a failure leaves the old file.
//
// Values come from callables, in one of two forms:
//   by record:  f(record number)            record 1..N of the file
//   by axes:    f(grid values of the record) potential MV, depth g/cm2,
//               rigidity GV, latitude and longitude degrees (east, 0..360)
//
// Example, all nine files in the current directory from a model:
//   dose::DoseTableModel model;
//   model.cutoffGrid = [](dose::GeomagneticEpoch, float lat, float lon) {
//     return dose::CutoffCell{MyOffset(lat, lon), MyFactor(lat, lon)};
//   };
//   model.cutoffDose = [](float potential, float depth, float rigidity) { ... };
//   model.geoDose = [](dose::GeomagneticEpoch, float potential, float depth,
//                      float lat, float lon) { ... };
//   dose::WriteDoseTables(model);            // or WriteDoseTables(model, "demo")
//
// A value that is not finite is refused with std::invalid_argument naming the
// file and the record: a table must never carry one into a dose.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dose-engine/dose-tables.h"

namespace dose {

// The two values of one CutoffGridFile record: cutoff rigidity = S * B + A.
struct CutoffCell {
  float offsetA = 0;  // GV
  float factorB = 0;  // GV, multiplied by the depth and place factor S
};

// --- One file ------------------------------------------------------------------

// CutoffGridFile: 64440 records of 8 bytes.
void WriteCutoffGridByRecord(std::string_view name, const std::function<CutoffCell(long record)>& value);
// ... by the cell's whole-degree latitude (89..-89) and longitude (0..359).
void WriteCutoffGridByPlace(std::string_view name,
                            const std::function<CutoffCell(float latitude, float longitude)>& value);

// CutoffDoseTable: 7667 records of 4 bytes, microrem per hour.
void WriteCutoffDoseByRecord(std::string_view name, const std::function<float(long record)>& value);
// ... by potential (0, 200, ..., 2000), DoseDepthGrid depth and RigidityGrid rigidity.
void WriteCutoffDoseByAxes(std::string_view name,
                           const std::function<float(float potential, float depth, float rigidity)>& value);

// GeoDoseGridFile: 98175 records of 4 bytes, microrem per hour.
void WriteGeoDoseByRecord(std::string_view name, const std::function<float(long record)>& value);
// ... by potential, BeltDepthGrid depth, latitude (45, 40, ..., -55) and
// longitude (0, 15, ..., 360).
void WriteGeoDoseByAxes(
    std::string_view name,
    const std::function<float(float potential, float depth, float latitude, float longitude)>& value);

// The bytes of the files, for callers that want them in memory.
std::string CutoffGridBytes(const std::function<CutoffCell(long record)>& value);
std::string DoseBytes(long records, const std::function<float(long record)>& value);

// --- All nine files --------------------------------------------------------------

// By axes: the cutoff grid and the geographic dose grid per epoch, the one
// cutoff dose table for all epochs.
struct DoseTableModel {
  std::function<CutoffCell(GeomagneticEpoch epoch, float latitude, float longitude)> cutoffGrid;
  std::function<float(float potential, float depth, float rigidity)> cutoffDose;
  std::function<float(GeomagneticEpoch epoch, float potential, float depth, float latitude,
                      float longitude)>
      geoDose;
};

// By record number.
struct DoseTableRecords {
  std::function<CutoffCell(GeomagneticEpoch epoch, long record)> cutoffGrid;
  std::function<float(long record)> cutoffDose;
  std::function<float(GeomagneticEpoch epoch, long record)> geoDose;
};

// Writes NEWCUTOF, NEWCUTOF.065/.090/.095, EFF-D-41.l99 and EFF-DOSE.065/.08A/
// .090/.095 into `directory` (empty: the current directory). Names are
// matched without regard to case, so existing files are replaced whatever
// their case; new ones are created in upper case.
void WriteDoseTables(const DoseTableModel& model, std::string_view directory = {});
void WriteDoseTables(const DoseTableRecords& records, std::string_view directory = {});

}  // namespace dose
