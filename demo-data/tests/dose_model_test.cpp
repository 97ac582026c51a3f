// The demonstration dose model, directly and through the dose engine's own
// look-ups in the tables written from it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "demo-data/dose-model.h"
#include "demo-data/solar-cycle.h"
#include "demo-data/standard-atmosphere.h"
#include "dose-engine/belt-5.h"
#include "dose-engine/dose-tables.h"
#include "dose-engine/quad-4.h"
#include "dose-engine/segment-dose.h"
#include "testsupport/temp-work-dir.h"

namespace {

using dose::GeomagneticEpoch;

// The dose model is tested in two stages: first its functions alone, against reference values and
// expected trends, then the tables written from it, read back through the dose engine. The
// DemoTables fixture writes those tables once for its whole group of tests, which only read them.
// EngineRate follows the engine's choice between the cutoff path and the grid path, so a test can
// compare either path with the model or the two with each other.
TEST(DipoleModel, EpochsHaveTheirPolesAndEquatorialCutoffs) {
  struct Case {
    GeomagneticEpoch epoch;
    double poleLatitude, poleLongitude, cutoff;
  };
  // North geomagnetic poles and equatorial cutoffs of the dipole epochs.
  const Case cases[] = {
      {GeomagneticEpoch::k1965, 78.5, -69.9, 14.8},
      {GeomagneticEpoch::k1980, 78.8, -70.8, 14.6},
      {GeomagneticEpoch::k1990, 79.2, -71.1, 14.5},
      {GeomagneticEpoch::k1995, 79.3, -71.4, 14.4},
  };
  // The start value lies above every cutoff, so the first epoch passes. The cases must stay in
  // order of time for the falling cutoff to be tested.
  double previous = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(dose::InfoOf(c.epoch).year);
    const demo::Dipole d = demo::DipoleOf(c.epoch);
    EXPECT_NEAR(d.poleLatitude, c.poleLatitude, 0.1);
    EXPECT_NEAR(d.poleLongitude, c.poleLongitude, 0.1);
    EXPECT_NEAR(d.equatorialCutoff, c.cutoff, 0.06);
    EXPECT_LT(d.equatorialCutoff, previous) << "the dipole weakens";
    previous = d.equatorialCutoff;
  }
}

TEST(DipoleModel, CutoffIsRc0TimesCosToTheFourth) {
  const demo::Dipole d = demo::DipoleOf(GeomagneticEpoch::k1995);
  // At the pole itself the cutoff vanishes, on the dipole equator it is Rc0.
  EXPECT_NEAR(demo::DipoleCutoff(d, d.poleLatitude, d.poleLongitude), 0.0, 1e-9);
  // This point is 90 degrees from the pole, on the far side of the geographic pole. With the pole
  // at 79.3 N, it is 10.7 degrees to the geographic pole and another 79.3 down to latitude 10.7 N.
  EXPECT_NEAR(demo::DipoleCutoff(d, 90.0 - d.poleLatitude, d.poleLongitude + 180.0), d.equatorialCutoff, 1e-9);
  // 60 degrees geomagnetic: cos^4 = 1/16.
  EXPECT_NEAR(demo::DipoleCutoff(d, d.poleLatitude - 30.0, d.poleLongitude), d.equatorialCutoff / 16.0, 1e-9);
}

TEST(DoseModel, FollowsTheDepthThroughAMaximumToAHalfPercentAtSeaLevel) {
  const double cruise = demo::ModelDoseRate(0.5, demo::AtmosphericDepth(35), 400);
  double peakDepth = 0, peak = 0;
  // The scan goes in steps of 1 g/cm2, and the strict comparison keeps the shallowest depth if two
  // rates are equal.
  for (double depth = 2; depth <= 1033; depth += 1) {
    const double rate = demo::ModelDoseRate(0.5, depth, 400);
    if (rate > peak) peak = rate, peakDepth = depth;
  }
  EXPECT_GE(peakDepth, 75.0);
  EXPECT_LE(peakDepth, 100.0);
  const double seaLevel = demo::ModelDoseRate(0.5, 1033.2, 400);
  // The ratio may lie between 0.35 and 0.65 percent.
  EXPECT_NEAR(seaLevel / cruise, 0.005, 0.0015);
}

TEST(DoseModel, FallsWithCutoffRigidityAndWithPotential) {
  const double depth = demo::AtmosphericDepth(35);
  // Each rate is compared with its neighbour half a GV on, up to 40, far beyond the largest cutoff
  // of the dipoles (14.8), so the model has to keep falling strictly there too.
  for (const double potential : {0.0, 400.0, 1200.0, 2000.0}) {
    for (double rc = 0.5; rc < 40; rc += 0.5) {
      EXPECT_GT(demo::ModelDoseRate(rc, depth, potential), demo::ModelDoseRate(rc + 0.5, depth, potential));
    }
  }
  for (const double rc : {0.5, 5.0, 14.4}) {
    for (double potential = 0; potential < 2000; potential += 100) {
      EXPECT_GT(demo::ModelDoseRate(rc, depth, potential), demo::ModelDoseRate(rc, depth, potential + 100));
    }
  }
  // The sun modulates the low rigidities most.
  const auto change = [depth](double rc) {
    return demo::ModelDoseRate(rc, depth, 1400) / demo::ModelDoseRate(rc, depth, 300);
  };
  // Each value is the rate at 1400 MV as a fraction of the rate at 300 MV, so the smaller one
  // marks the stronger modulation.
  EXPECT_LT(change(0.5), change(14.0));
}

// The nine files written from the model, read back by the engine.
class DemoTables : public ::testing::Test {
 protected:
  // The directory has to exist before the tables are written, since the empty path puts them in
  // the current directory. It is held by pointer so that it is made and removed with this group of
  // tests, not with the program.
  static void SetUpTestSuite() {
    dir_ = new testsupport::TempWorkDir;
    demo::WriteModelDoseTables("");
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  // Dose rate through the path the engine takes at the place, before the
  // near-ground corrections (none apply away from the ground).
  static float EngineRate(const dose::EpochTables& tables, float latitude, float longitude, float potential,
                          float depth = static_cast<float>(demo::AtmosphericDepth(35))) {
    const dose::Grids& grids = dose::StandardGrids();
    // The latitude alone decides the path. On the cutoff path the place is first reduced to a
    // cutoff rigidity, while the grid path looks the rate up by latitude and longitude.
    if (dose::PathAt(latitude) == dose::DosePath::kCutoff) {
      float rc = dose::CutoffAtPlace(tables, latitude, longitude, depth);
      return dose::QuadDoseRate(tables, grids, rc, depth, potential);
    }
    dose::BeltPlace place{latitude, longitude, depth, potential};
    return dose::BeltDoseRate(tables, grids, place);
  }

  static testsupport::TempWorkDir* dir_;
};
testsupport::TempWorkDir* DemoTables::dir_ = nullptr;

TEST_F(DemoTables, CutoffGridHoldsTheDipoleCutoffWithoutADepthTerm) {
  for (const GeomagneticEpoch epoch : dose::kAllEpochs) {
    const demo::Dipole d = demo::DipoleOf(epoch);
    dose::EpochTables tables = dose::OpenEpochTables(epoch);
    // The look-up takes a depth, but the expected value does not contain it, so all three depths
    // must give the same cutoff.
    for (const float depth : {50.0f, 243.0f, 1033.0f}) {
      for (const auto& [lat, lon] : {std::pair{60.0f, 10.0f}, {-70.0f, 200.0f}, {0.0f, 100.0f}}) {
        EXPECT_NEAR(dose::CutoffAtPlace(tables, lat, lon, depth), demo::DipoleCutoff(d, lat, lon), 1e-5);
      }
    }
  }
}

TEST_F(DemoTables, CruiseRatesHaveTheMagnitudesOfPublishedOnes) {
  // January 2009 is 2009.04, shortly after the model's minimum of 290 MV at 2008.9. The half
  // cosine towards 900 MV has added about 1 by then.
  const float solarMinimum = 291;  // 01/2009 in the shipped list
  const float solarMaximum = 900;  // mid-2014
  struct Place {
    const char* what;
    float latitude, longitude;
    float lowMin, highMin;  // urem/h at the solar minimum
  };
  // 5-7 uSv/h at high latitudes, 1.5-3 near the equator (1 uSv = 100 urem).
  const Place places[] = {
      {"60N 0E", 60, 0, 500, 700},     {"60N 270E", 60, 270, 500, 700},
      {"75N 300E", 75, 300, 500, 700}, {"equator 0E", 0, 0, 150, 300},
      {"equator 100E", 0, 100, 150, 300}, {"equator 280E", 0, 280, 150, 300},
  };
  const dose::EpochTables tables = dose::OpenEpochTables(GeomagneticEpoch::k1995);
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    const float atMinimum = EngineRate(tables, p.latitude, p.longitude, solarMinimum);
    const float atMaximum = EngineRate(tables, p.latitude, p.longitude, solarMaximum);
    EXPECT_GE(atMinimum, p.lowMin);
    EXPECT_LE(atMinimum, p.highMin);
    EXPECT_LT(atMaximum, atMinimum);
    // The rates are printed for reading only; the checks are the ones above.
    std::printf("  %-14s 35000 ft: solar minimum %6.1f urem/h, solar maximum %6.1f urem/h\n", p.what,
                atMinimum, atMaximum);
  }
}

TEST_F(DemoTables, BothPathsOfTheEngineAgreeWhereTheyMeet) {
  // At 45N and 55S the grid path gives way to the cutoff path; the two
  // come from the same model and differ only by their interpolations.
  for (const GeomagneticEpoch epoch : {GeomagneticEpoch::k1965, GeomagneticEpoch::k1995}) {
    const dose::EpochTables tables = dose::OpenEpochTables(epoch);
    for (const float potential : {0.0f, 291.0f, 900.0f, 1999.0f}) {
      for (const float depth : {60.0f, 150.0f, 243.0f, 400.0f, 700.0f}) {
        // Steps of 7.5 degrees give 48 longitudes, so the seam is followed all the way round for
        // each depth and potential.
        for (float lon = 0; lon < 360; lon += 7.5f) {
          // The two latitudes differ by only 0.01 degree, so the model itself hardly changes
          // between them and the 3 percent is left for the interpolations. Both results are dose
          // rates: "cutoff" names the path, not a rigidity.
          for (const auto& [inside, outside] : {std::pair{45.0f, 45.01f}, {-55.0f, -55.01f}}) {
            const float grid = EngineRate(tables, inside, lon, potential, depth);
            const float cutoff = EngineRate(tables, outside, lon, potential, depth);
            EXPECT_NEAR(cutoff / grid, 1.0f, 0.03f)
                << "lat " << inside << " lon " << lon << " depth " << depth << " potential " << potential;
          }
        }
      }
    }
  }
}

TEST_F(DemoTables, EngineFollowsTheModelInsideItsGrids) {
  const demo::Dipole d = demo::DipoleOf(GeomagneticEpoch::k1980);
  const dose::EpochTables tables = dose::OpenEpochTables(GeomagneticEpoch::k1980);
  // 52.3 and -62 lie on the cutoff path, 30 and -20 on the grid path, so both are held against the
  // model evaluated directly.
  for (const auto& [lat, lon] : {std::pair{52.3f, 13.0f}, {30.0f, 250.0f}, {-20.0f, 45.0f}, {-62.0f, 300.0f}}) {
    for (const float potential : {350.0f, 1200.0f}) {
      const float depth = 250;
      const double model = demo::ModelDoseRate(demo::DipoleCutoff(d, lat, lon), depth, potential);
      EXPECT_NEAR(EngineRate(tables, lat, lon, potential, depth) / model, 1.0, 0.03)
          << lat << " " << lon << " " << potential;
    }
  }
}

}  // namespace
