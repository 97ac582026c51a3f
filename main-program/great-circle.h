// Points along the great circle between two positions, placed by spherical
// trigonometry from both ends and averaged.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace mainprog {

// One row of a PointTable: degrees, north positive, west positive.
struct PointRow {
  float latitude = 0;
  float longitude = 0;
};

// PointTable: rows 0 to n + 1 of a GreatCirclePoints call (row 0 the start,
// row k the end of leg k, rows n and n + 1 the end). It grows to whatever
// the call needs.
struct PointTable {
  std::vector<PointRow> rows;

  std::size_t size() const { return rows.size(); }
  PointRow& operator[](std::size_t row) { return rows.at(row); }
  const PointRow& operator[](std::size_t row) const { return rows.at(row); }
};

// Places the start, the end of every leg but the last, and the end of the
// great circle from (startLatitude, startLongitude) to (endLatitude,
// endLongitude) into `points`, rows 0 to n + 1, where n is `legCount` taken
// to the nearest whole number (ties to even) and `legLengths` holds
// L(1)..L(n) in its first n entries, in the unit of `total`.
//
// Each point is the mean of a pass from the start and one from the end; the
// two longitudes are averaged on the circle, so points on the 180-degree
// meridian stay there. A leg of total 0 gives its start for every
// intermediate point. Positions the trigonometry cannot resolve after a
// bounded number of tiny moves of the ends are placed by interpolating unit
// vectors along the circle. Row 0 is the start exactly as passed; rows n and
// n + 1 the end (a pole takes the other end's longitude).
void GreatCirclePoints(float startLatitude, float startLongitude, float endLatitude,
                       float endLongitude, float legCount, std::span<const float> legLengths,
                       float total, PointTable& points);

}  // namespace mainprog
