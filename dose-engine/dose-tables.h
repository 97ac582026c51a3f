// The dose table files, their constant axes, the opening of one geomagnetic
// epoch's tables and the cutoff rigidity of a place.
//
// Three kinds of file of fixed-length records (numbered from 1, no header,
// little-endian 4-byte singles):
//   CutoffGridFile   8-byte records (A, B), one per 1-degree cell: rows of
//                    latitude 89 down to -89, columns of longitude 0..359 east;
//                    record = (89 - row) * 360 + column, 64440 records.
//   CutoffDoseTable  4-byte records: block * 697 + depth index * 41 + rigidity
//                    index (block 0..10 = potential / 200, depth 0..16,
//                    rigidity 1..41), 7667 records.
//   GeoDoseGridFile  4-byte records: block * 8925 + level * 525 + (row - 1) * 25
//                    + column (level 0..16, latitude row 1..21 = 45..-55,
//                    longitude column 1..25 = 0..360), 98175 records.
// SUMDOSE and SPOTRATE share everything here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dose {

// --- The grids ----------------------------------------------------------------

inline constexpr int kRigidityCount = 41;

// The constant axes of the dose tables. Indices are those of the tables:
// rigidity 1..41, the two depth grids 0..16, potential 1..11 (element 0 of
// the 1-based grids is unused).
struct Grids {
  std::array<float, kRigidityCount + 1> rigidity{};  // RigidityGrid, GV, falling
  std::array<float, 17> doseDepth{};                 // DoseDepthGrid, g/cm2, falling
  std::array<float, 17> beltDepth{};                 // BeltDepthGrid, g/cm2, falling
  std::array<float, 12> potential{};                 // PotentialGrid, MV
  int rigidityCount = 0;
};

// Fills the four grids from their constant lists (RigidityGrid, PotentialGrid,
// DoseDepthGrid, BeltDepthGrid, in that order) and sets the rigidity count.
void ReadGrids(Grids& grids);

// The grids as ReadGrids fills them, built once.
const Grids& StandardGrids();

// --- Record layouts -----------------------------------------------------------

inline constexpr std::size_t kCutoffGridRecordLength = 8;
inline constexpr std::size_t kDoseRecordLength = 4;
inline constexpr long kCutoffGridRecords = 64440;        // 179 rows x 360 columns
inline constexpr long kCutoffDoseBlock = 697;            // 17 depths x 41 rigidities
inline constexpr long kCutoffDoseRecords = 11 * kCutoffDoseBlock;  // 7667
inline constexpr long kGeoDoseLevel = 525;               // 21 rows x 25 columns
inline constexpr long kGeoDoseBlock = 17 * kGeoDoseLevel;          // 8925
inline constexpr long kGeoDoseRecords = 11 * kGeoDoseBlock;        // 98175
inline constexpr int kPotentialBlocks = 11;              // 0, 200, ..., 2000 MV

// The axes of a record number (the inverse of the record formulas above).
struct CutoffGridAxes {
  int latitudeRow;     // 89 .. -89, degrees
  int column;          // 1 .. 360
  int longitude;       // column - 1, degrees east
};
struct CutoffDoseAxes {
  int block;           // 0 .. 10 (potential = 200 * block MV)
  int depthIndex;      // 0 .. 16, DoseDepthGrid
  int rigidityIndex;   // 1 .. 41, RigidityGrid
};
struct GeoDoseAxes {
  int block;           // 0 .. 10
  int level;           // 0 .. 16, BeltDepthGrid
  int latitudeRow;     // 1 .. 21 (latitude 45 - 5 * (row - 1))
  int longitudeColumn; // 1 .. 25 (longitude 15 * (column - 1))
};
// Records outside the file's range give std::out_of_range.
CutoffGridAxes CutoffGridAxesOf(long record);
CutoffDoseAxes CutoffDoseAxesOf(long record);
GeoDoseAxes GeoDoseAxesOf(long record);

// --- Geomagnetic epochs -------------------------------------------------------

enum class GeomagneticEpoch { k1965, k1980, k1990, k1995 };

struct EpochInfo {
  GeomagneticEpoch epoch;
  int year;
  int anchor;                 // month index of January of the year
  const char* cutoffGrid;     // channel 101
  const char* cutoffDose;     // channel 4
  const char* geoDose;        // channel 20
};
const EpochInfo& InfoOf(GeomagneticEpoch epoch);
inline constexpr std::array<GeomagneticEpoch, 4> kAllEpochs = {
    GeomagneticEpoch::k1965, GeomagneticEpoch::k1980, GeomagneticEpoch::k1990,
    GeomagneticEpoch::k1995};

// --- Table files ----------------------------------------------------------------

// How a table file's records reach the look-ups; the results are the same.
enum class TableReading {
  kWhole,     // the file is read once, whole, when it is opened
  kByRecord,  // each record is read from the file when a look-up needs it
              // (the values of one record come from one read)
  kInPieces,  // each piece of kTablePieceBytes is read the first time a
              // look-up needs a record of it, and kept
};
inline constexpr std::size_t kTablePieceBytes = 4096;

// How an epoch's three files are read. kMixed reads the cutoff grid (one
// record per look-up, 515 kB) by record and the two dose tables (tens of
// records per look-up) whole; kLoaded all whole, kOnDemand all by record.
// kInPieces, the default, reads all three in pieces: a route needs a few
// pieces of each, and a piece read serves many look-ups, so it is the
// fastest for a route.
enum class TableAccess { kMixed, kLoaded, kOnDemand, kInPieces };

// One open table file of the current directory (name matched without regard
// to case), opened read-only. A missing file fails with "File not found", a
// file shorter than its layout with "Input past end of file", also when it
// is cut short while open; the detail names the file. Every value read is a
// poll point, so F5 is taken inside the dose-rate procedures too.
class TableFile {
 public:
  TableFile();
  TableFile(TableFile&&) noexcept;
  TableFile& operator=(TableFile&&) noexcept;
  ~TableFile();

  static TableFile Open(std::string_view name, std::size_t recordLength, long records,
                        TableReading reading = TableReading::kWhole);

  // The single at byte `offset` of record `record` (1-based). A record
  // outside the layout fails with "Bad record number": never a read past it.
  float Single(long record, std::size_t offset = 0) const;

  bool IsOpen() const;
  const std::string& Name() const { return name_; }
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string name_;
};

// The three open table files of one epoch (channels 101, 4 and 20).
struct EpochTables {
  GeomagneticEpoch epoch = GeomagneticEpoch::k1980;
  TableFile cutoffGrid;   // CutoffGridFile, read by CutoffAtPlace
  TableFile cutoffDose;   // CutoffDoseTable, read by QuadDoseRate
  TableFile geoDose;      // GeoDoseGridFile, read by BeltDoseRate

  void Close();  // closes all three
};

// Opens the epoch's three files. Fails as TableFile::Open does; then no file
// of the epoch stays open.
EpochTables OpenEpochTables(GeomagneticEpoch epoch, TableAccess access = TableAccess::kInPieces);

// --- Cutoff rigidity ----------------------------------------------------------

// Record of the CutoffGridFile for a place: the nearest whole-degree cell,
// halves away from the equator, latitude clamped to +-89, longitude 359.5 and
// above wrapping to the cell of 0. Longitude east 0..360.
long CutoffRecordNumber(float latitude, float longitude);

// Band factor S of a depth (the first step of CutoffAtPlace).
float CutoffBandFactor(float depth);

// Cutoff rigidity in GV of a place at a depth (g/cm2): S * B + A, with S the
// band factor of the depth modulated by longitude and latitude and (A, B)
// the place's record of the CutoffGridFile.
float CutoffAtPlace(const EpochTables& tables, float latitude, float longitude, float depth);

}  // namespace dose
