// The user's airport data file FILE-1.V4 as the look-up reads it: the
// 91-byte AirportRecord, its CoordField and elevation decoding, and the
// bisection by code over a file of any length and order (VORN and VURK
// are the small database's).
#include <cmath>
#include <string>

#include "fuzz/fuzz-support.h"
#include "main-program/airport-lookup.h"
#include "main-program/airport-records.h"
#include "main-program/basic-text.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace {

using mainprog::AirportRecord;
using mainprog::kAirportRecordLength;

void CheckRecord(std::string_view bytes) {
  const AirportRecord r = AirportRecord::Parse(bytes);
  if (bytes.size() == kAirportRecordLength) {
    const std::string encoded = r.Encode();
    if (encoded.size() != kAirportRecordLength ||
        encoded.compare(0, 89, bytes.substr(0, 89)) != 0 || !(AirportRecord::Parse(encoded) == r)) {
      fuzzsupport::Broken("an AirportRecord does not encode back to its bytes");
    }
  }
  const float latitude = mainprog::DecodeCoordField(r.latitude);
  const float longitude = mainprog::DecodeCoordField(r.longitude);
  const float elevation = mainprog::DecodeElevation(r.elevation);
  // Two or three characters of degrees always give a finite value (even
  // "9D9"), though not always one on the earth; an
  // elevation in exponent form ("9D99") may be beyond a single, which the
  // route builder refuses.
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::isnan(elevation)) {
    fuzzsupport::Broken("a field decoded to a value it cannot hold");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool database =
      (fuzzsupport::WriteSmallAirportDatabase(), fuzzsupport::WriteFile("codes", ""), true);
  (void)database;
  const std::string_view bytes = fuzzsupport::AsText(data, size);
  for (std::size_t at = 0; at < bytes.size() && at < 64 * kAirportRecordLength;
       at += kAirportRecordLength) {
    CheckRecord(bytes.substr(at, kAirportRecordLength));
  }

  fuzzsupport::WriteFile("FILE-1.V4", bytes);
  mainprog::AirportDataFile file = mainprog::AirportDataFile::Open("FILE-1.V4");
  const long records = static_cast<long>(bytes.size() / kAirportRecordLength);
  for (long n = 1; n <= records + 1 && n <= 16; ++n) {
    const std::string code(mainprog::TrimTrailingBlanks(AirportRecord::Parse(file.Get(n)).code));
    long found = -1;
    if (mainprog::FindAirportCode(file, found, code, -1, 0)) {
      const std::string there(
          mainprog::TrimTrailingBlanks(AirportRecord::Parse(file.Get(found)).code));
      if (found < 1 || there != code) fuzzsupport::Broken("FindAirportCode found another code");
    } else if (found != 0) {
      fuzzsupport::Broken("a code not found with a record number");
    }
    (void)mainprog::LookupAirportCode(code);
  }
  return 0;
}
