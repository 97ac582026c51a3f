// Independent references for the route procedures' tests, in double
// precision and by other methods than the code under test: a natural cubic
// spline through its second derivatives, and great-circle points by
// interpolating unit vectors.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace routeref {

constexpr double kPi = 3.14159265358979323846;

// The natural cubic spline through (x, y), sorted here, with second
// derivatives 0 at both ends; outside the knots the end pieces continue.
inline double NaturalSpline(std::vector<std::pair<double, double>> knots, double x) {
  std::sort(knots.begin(), knots.end());
  const std::size_t n = knots.size() - 1;
  std::vector<double> X(n + 1), Y(n + 1), M(n + 1, 0.0);
  for (std::size_t i = 0; i <= n; ++i) {
    X[i] = knots[i].first;
    Y[i] = knots[i].second;
  }
  if (n >= 2) {
    // Tridiagonal system for M(1..n-1) (Thomas algorithm).
    std::vector<double> sub(n), diag(n), sup(n), rhs(n);
    for (std::size_t i = 1; i < n; ++i) {
      const double h0 = X[i] - X[i - 1];
      const double h1 = X[i + 1] - X[i];
      sub[i] = h0;
      diag[i] = 2 * (h0 + h1);
      sup[i] = h1;
      rhs[i] = 6 * ((Y[i + 1] - Y[i]) / h1 - (Y[i] - Y[i - 1]) / h0);
    }
    for (std::size_t i = 2; i < n; ++i) {
      const double w = sub[i] / diag[i - 1];
      diag[i] -= w * sup[i - 1];
      rhs[i] -= w * rhs[i - 1];
    }
    for (std::size_t i = n - 1; i >= 1; --i) M[i] = (rhs[i] - sup[i] * M[i + 1]) / diag[i];
  }
  std::size_t j = 0;
  if (x >= X[n]) {
    j = n - 1;
  } else {
    while (j + 1 < n && x > X[j + 1]) ++j;
  }
  const double h = X[j + 1] - X[j];
  const double A = X[j + 1] - x;
  const double B = x - X[j];
  return M[j] * A * A * A / (6 * h) + M[j + 1] * B * B * B / (6 * h) +
         (Y[j] / h - M[j] * h / 6) * A + (Y[j + 1] / h - M[j + 1] * h / 6) * B;
}

struct LatLon {
  double latitude;   // degrees north
  double longitude;  // degrees west, -180 to 180
};

// The point a fraction f of the way along the great circle from p to q.
inline LatLon Slerp(LatLon p, LatLon q, double f) {
  auto vec = [](LatLon a, double v[3]) {
    const double phi = a.latitude * kPi / 180;
    const double lambda = a.longitude * kPi / 180;
    v[0] = std::cos(phi) * std::cos(lambda);
    v[1] = std::cos(phi) * std::sin(lambda);
    v[2] = std::sin(phi);
  };
  double a[3];
  double b[3];
  vec(p, a);
  vec(q, b);
  const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  const double cx = a[1] * b[2] - a[2] * b[1];
  const double cy = a[2] * b[0] - a[0] * b[2];
  const double cz = a[0] * b[1] - a[1] * b[0];
  const double omega = std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot);
  double v[3];
  for (int i = 0; i < 3; ++i) {
    v[i] = omega < 1e-15
               ? a[i]
               : (std::sin((1 - f) * omega) * a[i] + std::sin(f * omega) * b[i]) / std::sin(omega);
  }
  return {std::atan2(v[2], std::hypot(v[0], v[1])) * 180 / kPi, std::atan2(v[1], v[0]) * 180 / kPi};
}

// Great-circle distance in degrees of arc.
inline double ArcDegrees(LatLon p, LatLon q) {
  const double p1 = p.latitude * kPi / 180;
  const double p2 = q.latitude * kPi / 180;
  const double dl = (p.longitude - q.longitude) * kPi / 180;
  const double s = std::sin((p2 - p1) / 2);
  const double t = std::sin(dl / 2);
  return 2 * std::asin(std::sqrt(s * s + std::cos(p1) * std::cos(p2) * t * t)) * 180 / kPi;
}

// The difference of two longitudes, in -180 to 180.
inline double LongitudeDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace routeref
