#include "dose-engine/dose-tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <stdexcept>
#include <utility>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/poll.h"

namespace dose {

using platform::StoreSingle;

namespace {
constexpr int kBadFileNameOrNumber = 52;  // "Bad file name or number"
}

// --- The grids ----------------------------------------------------------------

namespace {

// The constant lists as the program carries them; the potential list ends
// with its end mark -9.
constexpr float kPotentialList[] = {0, 200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000, -9};
constexpr float kDoseDepthList[17] = {1033, 1000, 900, 800, 700, 600, 500, 400, 300,
                                      200,  100,  75,  50,  20,  10,  5,   2};
// The depths must keep falling: BeltFindCell looks for the neighbouring pair that encloses the
// wanted depth.
constexpr float kBeltDepthList[17] = {1033, 900, 800, 700, 600, 500, 400, 350, 300,
                                      250,  200, 150, 100, 75,  50,  20,  5};

}  // namespace

void ReadGrids(Grids& grids) {
  // Rigidities are indexed from 1 and fall from 40 to 1 in whole steps; entry 41 breaks the step
  // with 0.5. Entry 0 is not set here.
  for (int i = 1; i <= 40; ++i) grids.rigidity[i] = static_cast<float>(41 - i);
  grids.rigidity[41] = 0.5f;
  grids.rigidityCount = kRigidityCount;
  // The potentials up to the end mark; the look-ups compute the block from
  // the potential itself, so the grid is only carried.
  for (int i = 0; kPotentialList[i] >= 0; ++i) grids.potential[i + 1] = kPotentialList[i];
  for (int d = 0; d <= 16; ++d) grids.doseDepth[d] = kDoseDepthList[d];
  for (int d = 0; d <= 16; ++d) grids.beltDepth[d] = kBeltDepthList[d];
}

const Grids& StandardGrids() {
  // Built on the first call and shared afterwards; C++ guarantees that a local static is
  // initialised once, even with concurrent callers.
  static const Grids grids = [] {
    Grids g;
    ReadGrids(g);
    return g;
  }();
  return grids;
}

// --- Record layouts -----------------------------------------------------------

CutoffGridAxes CutoffGridAxesOf(long record) {
  if (record < 1 || record > kCutoffGridRecords) throw std::out_of_range("cutoff grid record");
  const long r = record - 1;
  CutoffGridAxes axes{};
  // Rows run south from latitude 89 with 360 columns each: record 1 is row 89, column 1, and
  // record 361 is row 88, column 1. This undoes the formula in CutoffRecordNumber.
  axes.latitudeRow = 89 - static_cast<int>(r / 360);
  axes.column = static_cast<int>(r % 360) + 1;
  axes.longitude = axes.column - 1;
  return axes;
}

CutoffDoseAxes CutoffDoseAxesOf(long record) {
  if (record < 1 || record > kCutoffDoseRecords) throw std::out_of_range("cutoff dose record");
  const long r = record - 1;
  CutoffDoseAxes axes{};
  // Rigidity varies fastest, then depth, then block. Block and depth index count from 0, the
  // rigidity index from 1 to match Grids::rigidity.
  axes.block = static_cast<int>(r / kCutoffDoseBlock);
  axes.depthIndex = static_cast<int>((r % kCutoffDoseBlock) / kRigidityCount);
  axes.rigidityIndex = static_cast<int>(r % kRigidityCount) + 1;
  return axes;
}

GeoDoseAxes GeoDoseAxesOf(long record) {
  if (record < 1 || record > kGeoDoseRecords) throw std::out_of_range("geographic dose record");
  const long r = record - 1;
  GeoDoseAxes axes{};
  // Undoes the record formula of BeltCorners: longitude varies fastest, then latitude, level and
  // block. Record 27 gives r = 26, hence row 2, column 2.
  axes.block = static_cast<int>(r / kGeoDoseBlock);
  axes.level = static_cast<int>((r % kGeoDoseBlock) / kGeoDoseLevel);
  axes.latitudeRow = static_cast<int>((r % kGeoDoseLevel) / 25) + 1;
  axes.longitudeColumn = static_cast<int>(r % 25) + 1;
  return axes;
}

// --- Geomagnetic epochs -------------------------------------------------------

const EpochInfo& InfoOf(GeomagneticEpoch epoch) {
  // The enumerator's value is the index, so the rows must stay in enum order. The number after the
  // year is the month index of that January: 1980 * 12 - 23496 + 1 = 265.
  static const EpochInfo kInfo[] = {
      {GeomagneticEpoch::k1965, 1965, 85, "NEWCUTOF.065", "EFF-D-41.l99", "EFF-DOSE.065"},
      {GeomagneticEpoch::k1980, 1980, 265, "NEWCUTOF", "EFF-D-41.l99", "EFF-DOSE.08A"},
      {GeomagneticEpoch::k1990, 1990, 385, "NEWCUTOF.090", "EFF-D-41.l99", "EFF-DOSE.090"},
      {GeomagneticEpoch::k1995, 1995, 445, "NEWCUTOF.095", "EFF-D-41.l99", "EFF-DOSE.095"},
  };
  return kInfo[static_cast<int>(epoch)];
}

// --- Table files ----------------------------------------------------------------

struct TableFile::Impl {
  TableReading reading = TableReading::kWhole;
  std::size_t recordLength = 0;
  long records = 0;
  // kWhole, kInPieces: the whole layout, read straight into storage that
  // nothing clears first (every byte of it is read before it is used); in
  // pieces, each the first time a look-up needs a record of it, so a route
  // reads the few pieces it needs and the memory for no others.
  struct FreeAligned {
    void operator()(unsigned char* p) const { ::operator delete[](p, std::align_val_t{kTablePieceBytes}); }
  };
  std::unique_ptr<unsigned char[], FreeAligned> bytes;
  long pieceRecords = 0;
  std::unique_ptr<bool[]> pieceRead;
  // kByRecord: the file, and the record last read, whose values serve the
  // look-up that read it as one record buffer does.
  std::unique_ptr<platform::RecordFile> file;
  long heldRecord = 0;  // 0: none
  std::array<unsigned char, kCutoffGridRecordLength> held{};
};

// The special members are defined here because destroying the owned Impl needs its complete type.
TableFile::TableFile() = default;
TableFile::TableFile(TableFile&&) noexcept = default;
TableFile& TableFile::operator=(TableFile&&) noexcept = default;
TableFile::~TableFile() = default;

namespace {

// A short table would give zeros for the missing records: a dose that
// looks computed but is not.
[[noreturn]] void FailShort(const std::string& name, long present, long records) {
  platform::Fail(platform::kInputPastEndOfFile, "table file " + name + " is short: " +
                                                    std::to_string(present) + " of its " +
                                                    std::to_string(records) + " records");
}

}  // namespace

TableFile TableFile::Open(std::string_view name, std::size_t recordLength, long records,
                          TableReading reading) {
  if (recordLength == 0 || records < 1 ||
      (reading == TableReading::kByRecord && recordLength > kCutoffGridRecordLength)) {
    platform::Fail(platform::kIllegalFunctionCall, "layout of table file " + std::string(name));
  }
  TableFile table;
  // Messages name the file as it is stored (EFF-D-41.L99), not as the
  // engine spells it.
  const std::string stored = platform::FindExisting(name);
  table.name_ = stored.empty() ? std::string(name) : stored;
  auto impl = std::make_unique<Impl>();
  impl->reading = reading;
  impl->recordLength = recordLength;
  impl->records = records;
  impl->file = std::make_unique<platform::RecordFile>(platform::RecordFile::OpenReadOnly(table.name_, recordLength));
  if (reading != TableReading::kByRecord) {
    // Pieces aligned with the memory's pages: a piece read fills its pages
    // and no others.
    const std::size_t size = recordLength * static_cast<std::size_t>(records);
    impl->bytes.reset(static_cast<unsigned char*>(::operator new[](size, std::align_val_t{kTablePieceBytes})));
  }
  if (reading == TableReading::kWhole) {
    const long present = impl->file->Read(1, records, impl->bytes.get());
    if (present < records) FailShort(table.name_, present, records);
    impl->file->Close();
    impl->file.reset();
  } else if (const long present = impl->file->Count(); present < records) {
    FailShort(table.name_, present, records);
  }
  if (reading == TableReading::kInPieces) {
    impl->pieceRecords = std::max<long>(1, static_cast<long>(kTablePieceBytes / recordLength));
    impl->pieceRead = std::make_unique<bool[]>(static_cast<std::size_t>((records - 1) / impl->pieceRecords + 1));
  }
  table.impl_ = std::move(impl);
  return table;
}

float TableFile::Single(long record, std::size_t offset) const {
  if (!impl_) platform::Fail(kBadFileNameOrNumber, "table file " + name_ + " not open");
  Impl& impl = *impl_;
  if (record < 1 || record > impl.records || offset + 4 > impl.recordLength) {
    platform::Fail(platform::kBadRecordNumber,
                   "record " + std::to_string(record) + " of table file " + name_);
  }
  if (impl.reading == TableReading::kByRecord) {
    if (record != impl.heldRecord) {
      impl.heldRecord = 0;
      // A record read is a poll point itself. A table cut short while it
      // is open is as short as one that was short at the start.
      if (impl.file->Read(record, 1, impl.held.data()) != 1) {
        FailShort(name_, platform::FileLength(name_) / static_cast<long>(impl.recordLength), impl.records);
      }
      impl.heldRecord = record;
    } else {
      platform::PollPoint();
    }
    return platform::GetSingleLE(impl.held.data() + offset);
  }
  if (impl.reading == TableReading::kInPieces) {
    const long piece = (record - 1) / impl.pieceRecords;
    if (!impl.pieceRead[piece]) {
      const long first = piece * impl.pieceRecords + 1;
      const long count = std::min(impl.pieceRecords, impl.records - first + 1);
      unsigned char* into = impl.bytes.get() + static_cast<std::size_t>(first - 1) * impl.recordLength;
      // A record read is a poll point itself.
      if (impl.file->Read(first, count, into) != count) {
        FailShort(name_, platform::FileLength(name_) / static_cast<long>(impl.recordLength), impl.records);
      }
      impl.pieceRead[piece] = true;
    } else {
      platform::PollPoint();
    }
  } else {
    platform::PollPoint();
  }
  const std::size_t at = static_cast<std::size_t>(record - 1) * impl.recordLength + offset;
  return platform::GetSingleLE(impl.bytes.get() + at);
}

bool TableFile::IsOpen() const { return impl_ != nullptr; }

void TableFile::Close() {
  if (!impl_) return;
  // Ownership leaves the member first, so the table already counts as closed if closing the file
  // throws, and a second Close does nothing.
  std::unique_ptr<Impl> impl = std::move(impl_);
  if (impl->file) impl->file->Close();
}

void EpochTables::Close() {
  cutoffGrid.Close();
  cutoffDose.Close();
  geoDose.Close();
}

EpochTables OpenEpochTables(GeomagneticEpoch epoch, TableAccess access) {
  const EpochInfo& info = InfoOf(epoch);
  TableReading doseReading =
      access == TableAccess::kOnDemand ? TableReading::kByRecord : TableReading::kWhole;
  TableReading gridReading =
      access == TableAccess::kLoaded ? TableReading::kWhole : TableReading::kByRecord;
  if (access == TableAccess::kInPieces) doseReading = gridReading = TableReading::kInPieces;
  EpochTables tables;
  tables.epoch = epoch;
  tables.cutoffGrid = TableFile::Open(info.cutoffGrid, kCutoffGridRecordLength, kCutoffGridRecords, gridReading);
  tables.cutoffDose = TableFile::Open(info.cutoffDose, kDoseRecordLength, kCutoffDoseRecords, doseReading);
  tables.geoDose = TableFile::Open(info.geoDose, kDoseRecordLength, kGeoDoseRecords, doseReading);
  return tables;
}

// --- Cutoff rigidity ----------------------------------------------------------

long CutoffRecordNumber(float latitude, float longitude) {
  // Longitude is rounded to the nearest degree, and 359.6 wraps through 360 to column 1 rather
  // than spilling into the next row.
  long column = static_cast<long>(std::floor(static_cast<long double>(longitude) + 0.5L));
  if (column == 360) column = 0;
  column = column + 1;
  float a = latitude;
  if (a > 89) a = 89;
  if (a < -89) a = -89;
  // Rounding the magnitude and restoring the sign treats both hemispheres alike: -44.5 becomes
  // -45, where rounding the signed value this way would give -44.
  const long double magnitude = std::floor(std::fabs(static_cast<long double>(a)) + 0.5L);
  const int sign = (a > 0) - (a < 0);
  const long row = static_cast<long>(magnitude) * sign;
  // Latitude 42 and longitude 100.4 give row 42 and column 101, so (89 - 42) * 360 + 101 = 17021.
  long record = (89 - row) * 360 + column;
  if (record < 1) record = 1;
  return record;
}

float CutoffBandFactor(float depth) {
  // Each band includes its upper bound; the factors are measured values and
  // do not run steadily with depth.
  struct Band {
    float above;
    float factor;
  };
  static constexpr Band kBands[] = {
      {1000, 0.5f}, {950, 0.4f},  {900, 0.45f}, {850, 0.45f}, {800, 0.5f},  {750, 0.45f},
      {700, 0.5f},  {650, 0.55f}, {600, 0.6f},  {550, 0.55f}, {500, 0.6f},  {450, 0.55f},
      {400, 0.6f},  {350, 0.6f},  {320, 0.65f}, {280, 0.65f}, {200, 0.7f},  {100, 0.7f},
      {75, 0.75f},  {45, 0.8f},   {25, 0.85f},
  };
  // The first bound exceeded wins, so the bands must stay in falling order: 1033 takes 0.5, while
  // exactly 1000 takes 0.4 from the next band.
  for (const Band& band : kBands) {
    if (depth > band.above) return band.factor;
  }
  return 0.85f;
}

float CutoffAtPlace(const EpochTables& tables, float latitude, float longitude, float depth) {
  // The constant has eight digits, more than a single holds: kept as given.
  constexpr long double kPi = 3.1415927L;
  float s = CutoffBandFactor(depth);
  // The longitude term leaves the factor alone at 80 degrees, lowers it to 0.86 of itself at 170
  // and raises it to 1.14 at 350.
  s = StoreSingle((1.0L - std::sin((static_cast<long double>(longitude) - 80) * kPi / 180) * 0.14f) * s);
  if (latitude < 65 && latitude > -70 && std::fabs(latitude) > 45) {
    const long double magnitude = std::fabs(static_cast<long double>(latitude));
    // Latitude 60 multiplies the factor by 0.95 and latitude 46 by 1.02. In the south the slope is
    // twice as steep, 0.9 at -60, and from -45 to -55 the factor stays unchanged.
    if (latitude > 45) s = StoreSingle((1.0L - (magnitude - 50) / 200) * s);
    if (latitude < -55) s = StoreSingle((1.0L - (magnitude - 50) / 100) * s);
  }
  const long record = CutoffRecordNumber(latitude, longitude);
  const float a = tables.cutoffGrid.Single(record, 0);
  const float b = tables.cutoffGrid.Single(record, 4);
  // The record's first value is the base and its second is weighted by the factor: with 2 and 1
  // stored and a factor of 0.5 the cutoff is 2.5.
  return StoreSingle(static_cast<long double>(s) * b + a);
}

}  // namespace dose
