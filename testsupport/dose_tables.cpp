/*
 * Supplies the rules from which the dose table files are generated. A DoseTableModel computes a
 * value from physical arguments such as latitude and depth, while DoseTableRecords computes it
 * from the record number alone. Each builder returns a set of three functions, for the cutoff
 * grid, the cutoff dose and the geographic dose. They capture by value, since they are called
 * after the builder has returned.
 */
#include "testsupport/dose_tables.h"

#include <utility>

namespace testsupport {

namespace {
// Rests on the enumerators' values, so reordering the epochs would change the generated tables.
int EpochNumber(dose::GeomagneticEpoch epoch) { return static_cast<int>(epoch); }
}  // namespace

dose::DoseTableModel ConstantDoseTables(float offsetA, float factorB, float cutoffDose, float geoDose) {
  dose::DoseTableModel model;
  model.cutoffGrid = [=](dose::GeomagneticEpoch, float, float) { return dose::CutoffCell{offsetA, factorB}; };
  model.cutoffDose = [=](float, float, float) { return cutoffDose; };
  model.geoDose = [=](dose::GeomagneticEpoch, float, float, float, float) { return geoDose; };
  return model;
}

dose::DoseTableRecords RecordNumberDoseTables(std::function<float(long record)> f, float epochStep) {
  // Calling an empty std::function throws, so the default rule takes its place before it is
  // captured.
  if (!f) f = [](long record) { return static_cast<float>(record); };
  dose::DoseTableRecords records;
  // With the default rule and an epochStep of 1000, record 5 of epoch number 2 holds 2005.
  records.cutoffGrid = [f, epochStep](dose::GeomagneticEpoch epoch, long record) {
    return dose::CutoffCell{f(record) + epochStep * EpochNumber(epoch), 0.0f};
  };
  // The cutoff dose rule takes no epoch, so no step is added here.
  records.cutoffDose = f;
  records.geoDose = [f, epochStep](dose::GeomagneticEpoch epoch, long record) {
    return f(record) + epochStep * EpochNumber(epoch);
  };
  return records;
}

// For latitude -50, longitude 360 and epoch number 3 this gives 16 - 9 + 3 = 10 and 1 + 0.1 = 1.1.
dose::CutoffCell SmoothRule::Cutoff(dose::GeomagneticEpoch epoch, float latitude, float longitude) {
  // Rigidity falls towards the poles; the factor term varies a little by place.
  const float a = static_cast<float>(16 - 0.18L * (latitude < 0 ? -latitude : latitude) + EpochNumber(epoch));
  const float b = static_cast<float>(1 + longitude / 3600.0L);
  return {a, b};
}

// Works in long double, and SmoothDoseTables rounds to float only when a value is stored.
// Potential 1000, depth 100 and rigidity 10 give 1000 - 150 - 60 + 3 - 120 + 10 = 683.
long double SmoothRule::CutoffDose(long double potential, long double depth, long double rigidity) {
  return 1000 - 0.15L * potential - 0.6L * depth + 0.0003L * depth * depth - 12 * rigidity +
         0.1L * rigidity * rigidity;
}

long double SmoothRule::GeoDose(dose::GeomagneticEpoch epoch, long double potential, long double depth,
                                long double latitude, long double longitude) {
  const long double scale = 1 + 0.1L * EpochNumber(epoch);
  return scale * (700 - 0.1L * potential - 0.5L * depth + 0.0002L * depth * depth + 2 * latitude +
                  0.05L * longitude);
}

dose::DoseTableModel SmoothDoseTables() {
  dose::DoseTableModel model;
  model.cutoffGrid = [](dose::GeomagneticEpoch epoch, float lat, float lon) {
    return SmoothRule::Cutoff(epoch, lat, lon);
  };
  model.cutoffDose = [](float p, float d, float r) { return static_cast<float>(SmoothRule::CutoffDose(p, d, r)); };
  model.geoDose = [](dose::GeomagneticEpoch epoch, float p, float d, float lat, float lon) {
    return static_cast<float>(SmoothRule::GeoDose(epoch, p, d, lat, lon));
  };
  return model;
}

}  // namespace testsupport
