// The standard atmosphere against the standard's own tabulated values, and
// FT-GM.DAT as the suite's reader and spline take it.
#include <gtest/gtest.h>

#include <cmath>

#include "demo-data/standard-atmosphere.h"
#include "main-program/altitude-depth.h"
#include "testsupport/temp-work-dir.h"

namespace {

TEST(StandardAtmosphere, DepthsAtTheAltitudesFlightsUse) {
  struct Case {
    double kft, depth;
  };
  for (const Case c : {Case{0, 1033.2}, Case{35, 243.1}, Case{40, 191.2}}) {
    SCOPED_TRACE(c.kft);
    EXPECT_NEAR(demo::AtmosphericDepth(c.kft), c.depth, 0.5);
  }
}

TEST(StandardAtmosphere, PressuresMatchTheTabulatedStandard) {
  // Geopotential metres against pascals as the 1976 standard tabulates them
  // at its layer bases and inside layers.
  struct Case {
    double metres, pascals, tolerance;
  };
  const Case cases[] = {
      {-2000, 127774, 10}, {0, 101325, 0.01},  {5000, 54020, 2},  {11000, 22632.1, 1},
      {15000, 12045, 2},   {20000, 5474.89, 0.5}, {25000, 2511.0, 0.5}, {32000, 868.019, 0.1},
      {40000, 277.522, 0.05}, {47000, 110.906, 0.02}, {51000, 66.9389, 0.01},
      {71000, 3.95642, 0.001}, {84852, 0.3734, 0.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metres);
    EXPECT_NEAR(demo::StandardPressure(c.metres), c.pascals, c.tolerance);
  }
  EXPECT_THROW(demo::StandardPressure(90000), std::out_of_range);
}

TEST(StandardAtmosphere, PressureIsContinuousAtEveryLayerBase) {
  for (const double base : {11000.0, 20000.0, 32000.0, 47000.0, 51000.0, 71000.0}) {
    SCOPED_TRACE(base);
    const double below = demo::StandardPressure(base - 1e-6);
    const double above = demo::StandardPressure(base + 1e-6);
    EXPECT_NEAR(below / above, 1.0, 1e-9);
  }
}

TEST(StandardAtmosphere, TableFileIsReadBackByTheSuite) {
  testsupport::TempWorkDir dir;
  const std::string text = demo::AltitudeDepthTableText();
  ASSERT_TRUE(text.ends_with("\r\n"));
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
  testsupport::WriteFileBytes("FT-GM.DAT", text);
  const mainprog::AltitudeDepthTable table = mainprog::ReadAltitudeDepthTable();
  ASSERT_EQ(table.ft.size(), 103u);  // -2 to 100 thousand feet
  EXPECT_EQ(table.ft.front(), -2.0f);
  EXPECT_EQ(table.ft.back(), 100.0f);
  for (std::size_t i = 1; i < table.gm.size(); ++i) EXPECT_LT(table.gm[i], table.gm[i - 1]);
  // Between table points the spline stays on the standard atmosphere.
  for (const float kft : {0.5f, 12.3f, 35.0f, 36.089f, 41.7f, 65.5f, 89.9f}) {
    SCOPED_TRACE(kft);
    float depth = 0;
    mainprog::SplineAltToDepth(table, depth, kft);
    EXPECT_NEAR(depth, demo::AtmosphericDepth(kft), 0.01 * std::fmax(1.0, depth / 100));
  }
}

}  // namespace
