/*
 * Generates dose table files from caller-supplied rules, which give a value either per record
 * number or per physical place. Place rules are wrapped into record rules by inverting the record
 * formulas, so both kinds share one path: build the table's bytes in memory, then hand them to
 * RewriteFile. A rule that throws or yields a non-finite value therefore stops the work before its
 * own file is touched. The two WriteDoseTables forms write a whole set this way, one file after
 * another, so tables finished before a failure stay written.
 */
#include "dose-engine/table-writer.h"

#include <cmath>
#include <stdexcept>

#include "platform/files.h"
#include "platform/numbers.h"

namespace dose {

namespace {

// Overwrites four bytes in place and does not grow the string, so the caller must have sized it to
// reach at + 4. The record number in the error is 1-based, as in the table layouts.
void PutValue(std::string& bytes, std::size_t at, float value, std::string_view what, long record) {
  if (!std::isfinite(value)) {
    throw std::invalid_argument(std::string(what) + ": record " + std::to_string(record) +
                                " is not a finite value");
  }
  platform::PutSingleLE(reinterpret_cast<unsigned char*>(bytes.data()) + at, value);
}

std::string CutoffGridBytesNamed(std::string_view what, const std::function<CutoffCell(long)>& value) {
  std::string bytes(static_cast<std::size_t>(kCutoffGridRecords) * kCutoffGridRecordLength, '\0');
  for (long r = 1; r <= kCutoffGridRecords; ++r) {
    const CutoffCell cell = value(r);
    // Records count from 1 but bytes from 0: record 2 starts at byte 8, with A at 8 and B at 12.
    const std::size_t at = static_cast<std::size_t>(r - 1) * kCutoffGridRecordLength;
    PutValue(bytes, at, cell.offsetA, what, r);
    PutValue(bytes, at + 4, cell.factorB, what, r);
  }
  return bytes;
}

std::string DoseBytesNamed(std::string_view what, long records, const std::function<float(long)>& value) {
  std::string bytes(static_cast<std::size_t>(records) * kDoseRecordLength, '\0');
  for (long r = 1; r <= records; ++r) {
    PutValue(bytes, static_cast<std::size_t>(r - 1) * kDoseRecordLength, value(r), what, r);
  }
  return bytes;
}

// Record 361 is (89 - 88) * 360 + 1, so the rule is asked for latitude 88, longitude 0. The rule
// is captured by value because the returned function outlives this call.
std::function<CutoffCell(long)> CutoffGridFromPlace(const std::function<CutoffCell(float, float)>& value) {
  return [value](long r) {
    const CutoffGridAxes a = CutoffGridAxesOf(r);
    return value(static_cast<float>(a.latitudeRow), static_cast<float>(a.longitude));
  };
}

// Record 698 is 1 * 697 + 0 * 41 + 1, so the rule gets 200 MV, the first depth and the first
// rigidity. The grids can be held by reference since StandardGrids returns one lasting object.
std::function<float(long)> CutoffDoseFromAxes(const std::function<float(float, float, float)>& value) {
  const Grids& g = StandardGrids();
  return [value, &g](long r) {
    const CutoffDoseAxes a = CutoffDoseAxesOf(r);
    return value(static_cast<float>(200 * a.block), g.doseDepth[a.depthIndex], g.rigidity[a.rigidityIndex]);
  };
}

// Record 9477 is 8925 + 525 + 25 + 2: block 1, level 1, row 2, column 2, so the rule gets 200 MV,
// beltDepth[1], latitude 40 and longitude 15. Columns 1 and 25 are the same meridian, asked for as
// 0 and as 360.
std::function<float(long)> GeoDoseFromAxes(const std::function<float(float, float, float, float)>& value) {
  const Grids& g = StandardGrids();
  return [value, &g](long r) {
    const GeoDoseAxes a = GeoDoseAxesOf(r);
    return value(static_cast<float>(200 * a.block), g.beltDepth[a.level],
                 static_cast<float>(45 - 5 * (a.latitudeRow - 1)),
                 static_cast<float>(15 * (a.longitudeColumn - 1)));
  };
}

// An empty directory leaves the bare name, relative to the current directory; a trailing slash is
// not doubled.
std::string InDirectory(std::string_view directory, std::string_view name) {
  if (directory.empty()) return std::string(name);
  std::string path(directory);
  if (path.back() != '/') path += '/';
  return path + std::string(name);
}

}  // namespace

std::string CutoffGridBytes(const std::function<CutoffCell(long record)>& value) {
  return CutoffGridBytesNamed("cutoff grid", value);
}

std::string DoseBytes(long records, const std::function<float(long record)>& value) {
  return DoseBytesNamed("dose table", records, value);
}

void WriteCutoffGridByRecord(std::string_view name, const std::function<CutoffCell(long record)>& value) {
  platform::RewriteFile(name, CutoffGridBytesNamed(name, value));
}

void WriteCutoffGridByPlace(std::string_view name,
                            const std::function<CutoffCell(float latitude, float longitude)>& value) {
  WriteCutoffGridByRecord(name, CutoffGridFromPlace(value));
}

void WriteCutoffDoseByRecord(std::string_view name, const std::function<float(long record)>& value) {
  platform::RewriteFile(name, DoseBytesNamed(name, kCutoffDoseRecords, value));
}

void WriteCutoffDoseByAxes(std::string_view name,
                           const std::function<float(float potential, float depth, float rigidity)>& value) {
  WriteCutoffDoseByRecord(name, CutoffDoseFromAxes(value));
}

void WriteGeoDoseByRecord(std::string_view name, const std::function<float(long record)>& value) {
  platform::RewriteFile(name, DoseBytesNamed(name, kGeoDoseRecords, value));
}

void WriteGeoDoseByAxes(
    std::string_view name,
    const std::function<float(float potential, float depth, float latitude, float longitude)>& value) {
  WriteGeoDoseByRecord(name, GeoDoseFromAxes(value));
}

void WriteDoseTables(const DoseTableRecords& records, std::string_view directory) {
  // Checked before the first write, so an absent rule leaves all files untouched instead of
  // failing halfway through the set.
  if (!records.cutoffGrid || !records.cutoffDose || !records.geoDose) {
    throw std::invalid_argument("dose tables: every rule must be given");
  }
  // This rule takes no epoch, so its table is written once, outside the loop, under the name in
  // the 1980 entry.
  WriteCutoffDoseByRecord(InDirectory(directory, InfoOf(GeomagneticEpoch::k1980).cutoffDose),
                          records.cutoffDose);
  for (GeomagneticEpoch epoch : kAllEpochs) {
    const EpochInfo& info = InfoOf(epoch);
    // Binds the epoch so that the writer sees a plain record rule; capturing by reference is
    // enough because the rule is used up before the call returns.
    WriteCutoffGridByRecord(InDirectory(directory, info.cutoffGrid),
                            [&](long r) { return records.cutoffGrid(epoch, r); });
    WriteGeoDoseByRecord(InDirectory(directory, info.geoDose), [&](long r) { return records.geoDose(epoch, r); });
  }
}

void WriteDoseTables(const DoseTableModel& model, std::string_view directory) {
  if (!model.cutoffGrid || !model.cutoffDose || !model.geoDose) {
    throw std::invalid_argument("dose tables: every rule must be given");
  }
  WriteCutoffDoseByAxes(InDirectory(directory, InfoOf(GeomagneticEpoch::k1980).cutoffDose), model.cutoffDose);
  for (GeomagneticEpoch epoch : kAllEpochs) {
    const EpochInfo& info = InfoOf(epoch);
    WriteCutoffGridByPlace(InDirectory(directory, info.cutoffGrid),
                           [&](float lat, float lon) { return model.cutoffGrid(epoch, lat, lon); });
    WriteGeoDoseByAxes(InDirectory(directory, info.geoDose), [&](float p, float d, float lat, float lon) {
      return model.geoDose(epoch, p, d, lat, lon);
    });
  }
}

}  // namespace dose
