// Great-circle points: the two-pass trigonometric placement against an
// independent unit-vector interpolation, and the rows every caller relies
// on (start, end, pole rule, zero length, date line).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "main-program/great-circle.h"
#include "platform/errors.h"
#include "route-reference.h"

namespace mainprog {
namespace {

// Checks the table of points that GreatCirclePoints fills for a route cut into legs. The
// parameterised suite compares each intermediate row with routeref::Slerp at the same share of the
// total length, and the single tests pin down the special rows and inputs. For n legs the table
// has n + 2 rows: row 0 is the start, rows 1 to n - 1 lie between, and rows n and n + 1 both hold
// the end. Longitudes count west as positive.
constexpr double kTolerance = 1e-4;  // degrees

// The lengths need not be the true distances between the ends: a point is expected at its share of
// their sum, so the expectation depends on their proportions alone.
struct Leg {
  std::string name;
  float lat1, lon1, lat2, lon2;  // west positive
  std::vector<float> legs;
};

std::vector<float> EqualLegs(int n, float length) { return std::vector<float>(n, length); }

// googletest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const Leg& leg, std::ostream* os) { *os << leg.name; }

class GreatCircleAgainstVectors : public ::testing::TestWithParam<Leg> {};

TEST_P(GreatCircleAgainstVectors, EveryPointLiesWhereTheVectorInterpolationPutsIt) {
  const Leg& leg = GetParam();
  float total = 0;
  for (float l : leg.legs) total += l;
  const int n = static_cast<int>(leg.legs.size());
  PointTable points;
  GreatCirclePoints(leg.lat1, leg.lon1, leg.lat2, leg.lon2, static_cast<float>(n), leg.legs, total,
                    points);
  ASSERT_EQ(points.size(), static_cast<std::size_t>(n) + 2);

  EXPECT_EQ(points[0].latitude, leg.lat1);
  EXPECT_EQ(points[0].longitude, leg.lon1);
  for (std::size_t row : {static_cast<std::size_t>(n), static_cast<std::size_t>(n) + 1}) {
    EXPECT_EQ(points[row].latitude, leg.lat2) << "row " << row;
    // At a pole the table may hold the other end's longitude in place of the one passed in, so
    // only the latitude is compared there.
    if (std::fabs(leg.lat2) != 90) {
      EXPECT_EQ(points[row].longitude, leg.lon2) << "row " << row;
    }
  }

  const routeref::LatLon p{leg.lat1, leg.lon1};
  const routeref::LatLon q{leg.lat2, leg.lon2};
  double sum = 0;
  for (int k = 1; k <= n - 1; ++k) {
    // Row k lies at the sum of the first k lengths. In the transatlantic case row 1 is at 73.5 of
    // 3526.65, about 2 percent of the way.
    sum += leg.legs[k - 1];
    const routeref::LatLon expected = routeref::Slerp(p, q, sum / total);
    EXPECT_NEAR(points[k].latitude, expected.latitude, kTolerance) << "row " << k;
    // Close to a pole a tiny shift of the point swings its longitude widely, so the longitude is
    // not compared there.
    if (std::fabs(expected.latitude) < 89.99) {
      EXPECT_NEAR(routeref::LongitudeDifference(points[k].longitude, expected.longitude), 0.0,
                  kTolerance)
          << "row " << k << ": " << points[k].longitude << " against " << expected.longitude;
    }
    EXPECT_GE(points[k].longitude, -180.0f) << "row " << k;
    EXPECT_LE(points[k].longitude, 180.0f) << "row " << k;
  }
}

// The names become part of the test names, so they must differ from each other and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Legs, GreatCircleAgainstVectors,
    ::testing::Values(
        Leg{"short", 51.4706f, 0.461941f, 51.1481f, 0.190278f, EqualLegs(10, 1.5f)},
        Leg{"transatlantic",
            51.4706f,
            0.461941f,
            40.6398f,
            73.7789f,
            {73.5f, 2900.f, 460.f, 93.15f}},
        Leg{"long_southern_across_date_line", 40.6398f, 73.7789f, -33.9461f, -151.177f,
            EqualLegs(45, 200.f)},
        Leg{"southern", -33.9461f, -151.177f, -37.0082f, -174.792f, EqualLegs(6, 195.f)},
        Leg{"tokyo_to_san_francisco", 35.5523f, -139.78f, 37.6213f, 122.379f, EqualLegs(23, 194.f)},
        Leg{"date_line_equator", 0.0f, 170.0f, 0.0f, -170.0f, EqualLegs(4, 300.f)},
        Leg{"date_line_north", 52.0f, 175.0f, 55.0f, -172.0f, EqualLegs(8, 60.f)},
        Leg{"over_the_pole", 70.0f, 10.0f, 75.0f, -170.0f, EqualLegs(12, 180.f)},
        Leg{"near_the_pole", 80.0f, 0.0f, 80.0f, -179.0f, EqualLegs(10, 120.f)},
        Leg{"from_the_north_pole", 90.0f, 0.0f, 45.0f, 30.0f, EqualLegs(9, 300.f)},
        Leg{"to_the_south_pole", -50.0f, -120.0f, -90.0f, 0.0f, EqualLegs(8, 300.f)},
        Leg{"meridian_north", 10.0f, 20.0f, 60.0f, 20.0f, EqualLegs(10, 300.f)},
        Leg{"meridian_across_equator", -30.0f, -45.0f, 40.0f, -45.0f, EqualLegs(7, 600.f)},
        Leg{"equator_eastward", 0.0f, 10.0f, 0.0f, -50.0f, EqualLegs(12, 300.f)},
        Leg{"equator_westward", 0.0f, -5.0f, 0.0f, 25.0f, EqualLegs(3, 600.f)},
        Leg{"from_the_equator", 0.0f, 60.0f, 35.0f, 20.0f, EqualLegs(10, 200.f)},
        Leg{"across_greenwich", 48.0f, -2.0f, 51.0f, 1.5f, {10.f, 40.f, 150.f, 12.f}},
        Leg{"unequal_legs", 25.7933f, 80.2906f, 47.4502f, 122.309f, {73.5f, 1800.f, 300.f, 60.f}}),
    [](const ::testing::TestParamInfo<Leg>& info) { return info.param.name; });

// With n = 1 the rows between start and end vanish: row 0 is the start, and rows 1 and 2 are both
// the end.
TEST(GreatCirclePoints, OneLegHasNoIntermediatePoint) {
  PointTable points;
  const std::vector<float> legs{120.f};
  GreatCirclePoints(10.f, 20.f, 12.f, 22.f, 1.f, legs, 120.f, points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].latitude, 10.f);
  EXPECT_EQ(points[0].longitude, 20.f);
  for (std::size_t row : {1u, 2u}) {
    EXPECT_EQ(points[row].latitude, 12.f);
    EXPECT_EQ(points[row].longitude, 22.f);
  }
}

// The total is 0, so a share of the way cannot be had by dividing by it. All 7 rows must equal the
// start exactly, with no NaN among them.
TEST(GreatCirclePoints, LegOfZeroLengthGivesItsStartForEverySubPoint) {
  PointTable points;
  const std::vector<float> legs(5, 0.f);
  GreatCirclePoints(40.f, 75.f, 40.f, 75.f, 5.f, legs, 0.f, points);
  ASSERT_EQ(points.size(), 7u);
  for (std::size_t row = 0; row < points.size(); ++row) {
    EXPECT_EQ(points[row].latitude, 40.f) << "row " << row;
    EXPECT_EQ(points[row].longitude, 75.f) << "row " << row;
  }
}

// A pole has no longitude of its own, so the route follows the meridian of the other end: 40
// degrees over four equal legs give latitudes 80, 70 and 60, all at longitude 100. Row 0 still
// holds the 0 that was passed in. At the far end the rule does reach the table, and rows 4 and 5
// hold 100, not 7.
TEST(GreatCirclePoints, PoleTakesTheOtherEndsLongitudeButRowZeroKeepsTheCallersStart) {
  PointTable points;
  const std::vector<float> legs(4, 100.f);
  GreatCirclePoints(90.f, 0.f, 50.f, 100.f, 4.f, legs, 400.f, points);
  EXPECT_EQ(points[0].latitude, 90.f);
  EXPECT_EQ(points[0].longitude, 0.f);
  for (std::size_t row = 1; row <= 3; ++row) {
    EXPECT_FLOAT_EQ(points[row].longitude, 100.f) << "row " << row;
    EXPECT_NEAR(points[row].latitude, 90.0 - 40.0 * row / 4, kTolerance) << "row " << row;
  }

  GreatCirclePoints(50.f, 100.f, -90.f, 7.f, 4.f, legs, 400.f, points);
  EXPECT_EQ(points[4].latitude, -90.f);
  EXPECT_EQ(points[4].longitude, 100.f);
  EXPECT_EQ(points[5].longitude, 100.f);
}

TEST(GreatCirclePoints, MidPointOfAnEquatorialDateLineCrossingIsOnTheDateLine) {
  // 170 W to 170 E: the two passes reach the mid point as 180 and -180.
  PointTable points;
  const std::vector<float> legs(2, 600.f);
  GreatCirclePoints(0.f, 170.f, 0.f, -170.f, 2.f, legs, 1200.f, points);
  EXPECT_NEAR(points[1].latitude, 0.0, kTolerance);
  EXPECT_NEAR(std::fabs(points[1].longitude), 180.0, kTolerance);
}

TEST(GreatCirclePoints, EndsTheTrigonometryCannotResolveStillGetTheirPoints) {
  // One meridian written as 180 and as -180: the nudges of the ends never
  // settle; the points still follow the meridian.
  PointTable points;
  const std::vector<float> legs(4, 600.f);
  GreatCirclePoints(10.f, 180.f, 50.f, -180.f, 4.f, legs, 2400.f, points);
  for (std::size_t row = 1; row <= 3; ++row) {
    EXPECT_NEAR(points[row].latitude, 10.0 + 10.0 * row, kTolerance) << "row " << row;
    EXPECT_NEAR(std::fabs(points[row].longitude), 180.0, kTolerance) << "row " << row;
  }
}

// 2.5 goes to 2 legs and so 4 rows, where rounding halves up would give 5; 2.6 goes to 3 legs and
// 5 rows.
TEST(GreatCirclePoints, LegCountIsTakenToTheNearestWholeNumberTiesToEven) {
  PointTable points;
  const std::vector<float> legs(3, 100.f);
  GreatCirclePoints(10.f, 10.f, 12.f, 12.f, 2.5f, legs, 200.f, points);
  EXPECT_EQ(points.size(), 4u);
  GreatCirclePoints(10.f, 10.f, 12.f, 12.f, 2.6f, legs, 300.f, points);
  EXPECT_EQ(points.size(), 5u);
}

// Four legs are asked for and three lengths given, which must end in a subscript error before a
// fourth length is read.
TEST(GreatCirclePoints, MoreLegsThanLengthsIsRefusedNotReadPastTheEnd) {
  PointTable points;
  const std::vector<float> legs(3, 100.f);
  try {
    GreatCirclePoints(10.f, 10.f, 12.f, 12.f, 4.f, legs, 400.f, points);
    FAIL() << "no error";
  } catch (const platform::BasicError& error) {
    EXPECT_EQ(error.number(), platform::kSubscriptOutOfRange);
  }
}

// 150 legs need 152 rows, so the table has to grow with the leg count. Row 100 is checked because
// it lies two thirds of the way along, well beyond row 60.
TEST(GreatCirclePoints, ManyLegsAreNotLimitedToSixtyRows) {
  PointTable points;
  const std::vector<float> legs(150, 40.f);
  GreatCirclePoints(40.f, 74.f, 51.f, 0.f, 150.f, legs, 6000.f, points);
  ASSERT_EQ(points.size(), 152u);
  const routeref::LatLon expected = routeref::Slerp({40, 74}, {51, 0}, 100.0 / 150);
  EXPECT_NEAR(points[100].latitude, expected.latitude, kTolerance);
  EXPECT_NEAR(points[100].longitude, expected.longitude, kTolerance);
}

}  // namespace
}  // namespace mainprog
