#include "main-program/great-circle.h"

#include <cmath>
#include <string>

#include "platform/errors.h"
#include "platform/numbers.h"

namespace mainprog {
namespace {

using LD = long double;
using platform::StoreSingle;

constexpr double kPi = 3.141592653589793;
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr float kLatitudeNudge = 1e-5f;
constexpr float kLongitudeNudge = 0.001f;
constexpr double kCosineThreshold = 1e-6;
constexpr double kColatitudeFloor = 1e-7;
constexpr int kStabilityCycles = 9;
// The nudged ends normally resolve at the first restart; positions that
// never do (ends on the same meridian written as 180 and -180, antipodes)
// must not keep the program turning.
constexpr int kMaxRestarts = 100;

// AC(x, y, A): the third side of a spherical triangle from two sides and
// their included angle (law of cosines, the arccosine formed by arctangent).
double AC(double x, double y, double A) {
  const double q = static_cast<double>(std::cos(LD(x)) * std::cos(LD(y)) +
                                       std::sin(LD(x)) * std::sin(LD(y)) * std::cos(LD(A)));
  if (std::fabs(q) < kCosineThreshold) return kPi / 2;
  if (1 - LD(q) * q < 0) return 0;
  const double t = static_cast<double>(std::atan(std::sqrt(1 - LD(q) * q) / std::fabs(LD(q))));
  return q >= 0 ? t : static_cast<double>(LD(kPi) - t);
}

// AS(u, B, w, x): the angle opposite side u by the law of sines, the
// ambiguity t or pi - t resolved by which one gives back u as the side
// between x and w.
double AS(double u, double B, double w, double x) {
  const double y = static_cast<double>(std::sin(LD(u)) * std::sin(LD(B)) / std::sin(LD(w)));
  double t;
  if (1 - LD(y) * y <= 0) {
    t = kPi / 2;
  } else {
    t = static_cast<double>(std::atan(LD(y) / std::sqrt(1 - LD(y) * y)));
    if (t < 0) t = 0;
  }
  const double other = static_cast<double>(LD(kPi) - t);
  if (std::fabs(LD(AC(x, w, other)) - u) < std::fabs(LD(AC(x, w, t)) - u)) return other;
  return t;
}

// The working copies of the two ends; the set-up may move them.
struct Ends {
  double lat1, lon1, lat2, lon2;
};

// The ends change places through a single-precision temporary: the first
// gets the former second rounded, the second the former first unchanged.
void Exchange(Ends& e) {
  const float lat = StoreSingle(e.lat2);
  const float lon = StoreSingle(e.lon2);
  e.lat2 = e.lat1;
  e.lon2 = e.lon1;
  e.lat1 = lat;
  e.lon1 = lon;
}

// One orientation of the triangle pole - start - end.
struct Orientation {
  double a = 0;   // start colatitude, radians
  double C = 0;   // longitude difference, radians
  double c = 0;   // arc from start to end, radians
  double A0 = 0;  // angle at the start between meridian and circle
  double d = -1;  // meridian direction of colatitude
  int s = 1;      // sign of the longitude steps (west positive)
};

// Sets up the orientation of the ends as they stand, nudging them apart
// from a triangle the law of sines cannot resolve. False when the nudges
// do not help.
bool SetUp(Ends& e, Orientation& o) {
  for (int restart = 0; restart <= kMaxRestarts; ++restart) {
    double dlon = std::fabs(e.lon1 - e.lon2);
    int s;
    if (e.lon1 >= 0) {
      if (e.lon2 >= 0) {
        s = e.lon2 < e.lon1 ? -1 : 1;
      } else if (dlon <= 180) {
        s = -1;
      } else {
        dlon = 360 - dlon;  // across the 180-degree meridian
        s = 1;
      }
    } else {
      if (e.lon2 <= 0) {
        s = e.lon2 < e.lon1 ? -1 : 1;
      } else if (dlon <= 180) {
        s = 1;
      } else {
        dlon = 360 - dlon;
        s = -1;
      }
    }
    const float colatitude1 = StoreSingle(90 - LD(e.lat1));
    const float colatitude2 = StoreSingle(90 - LD(e.lat2));
    o.a = static_cast<double>(LD(colatitude1) * kDegreesToRadians);
    const double b = static_cast<double>(LD(colatitude2) * kDegreesToRadians);
    o.C = static_cast<double>(LD(dlon) * kDegreesToRadians);
    o.c = AC(o.a, b, o.C);
    o.s = s;
    if (e.lat1 == 0 && e.lat2 == 0) {
      o.A0 = kPi / 2;
      return true;
    }
    if (e.lon1 == e.lon2) {
      o.A0 = 0;
      o.d = e.lat1 > e.lat2 ? 1 : -1;
      return true;
    }
    const double y = static_cast<double>(std::sin(LD(b)) * std::sin(LD(o.C)) / std::sin(LD(o.c)));
    if (y > 0 && 1 - LD(y) * y >= 0) {
      o.A0 = AS(b, o.C, o.c, o.a);
      return true;
    }
    e.lat1 =
        static_cast<double>(e.lat1 > 0 ? LD(e.lat1) - kLatitudeNudge : LD(e.lat1) + kLatitudeNudge);
    e.lat2 =
        static_cast<double>(e.lat2 > 0 ? LD(e.lat2) - kLatitudeNudge : LD(e.lat2) + kLatitudeNudge);
    e.lon1 = static_cast<double>(LD(e.lon1) + s * LD(kLongitudeNudge));
    e.lon2 = static_cast<double>(LD(e.lon2) - s * LD(kLongitudeNudge));
  }
  return false;
}

// The point `arc` radians from the start of orientation `o`, given the
// longitude difference of the pass's previous point.
void PassPoint(const Ends& e, const Orientation& o, double arc, double& previousDl, double& lat,
               double& lon) {
  double col;
  double dl;
  if (e.lon1 == e.lon2) {
    dl = 0;
    col = static_cast<double>(o.a + o.d * LD(arc));
  } else {
    col = AC(o.a, arc, o.A0);
    const double colForSines = col < kColatitudeFloor ? kColatitudeFloor : col;
    dl = std::fmin(std::fabs(AS(arc, o.A0, colForSines, o.a)), kPi);
    if (!(previousDl <= dl && dl <= o.C)) {
      const double other = static_cast<double>(LD(kPi) - dl);
      if (previousDl <= other && other <= o.C) {
        dl = other;
      } else {
        dl = static_cast<double>(LD(o.C) * arc / o.c);
      }
    }
  }
  previousDl = dl;
  lat = static_cast<double>(90 - LD(col) * kRadiansToDegrees);
  lon = static_cast<double>(o.s * LD(dl) * kRadiansToDegrees + e.lon1);
  if (e.lon1 >= 0 && lon > 180) {
    lon -= 360;
  } else if (e.lon1 < 0 && lon < -180) {
    lon += 360;
  }
}

// The mean of two estimates of one longitude, taken the short way round so
// that 180 and -180 average to the meridian they both name.
double MeanLongitude(double first, double second) {
  if (std::fabs(first - second) <= 180) return static_cast<double>((LD(first) + second) / 2);
  const double moved = second < first ? second + 360 : second - 360;
  double mean = static_cast<double>((LD(first) + moved) / 2);
  if (mean > 180) mean -= 360;
  if (mean < -180) mean += 360;
  return mean;
}

// Rows 1 to n - 1 by the two trigonometric passes. False when the
// orientation cannot be resolved or a result is not a number.
bool TrigonometricPasses(Ends e, const std::vector<float>& F, int n, std::vector<double>& lat,
                         std::vector<double>& lon) {
  Orientation o;
  for (int cycle = 0; cycle < kStabilityCycles; ++cycle) {
    if (!SetUp(e, o)) return false;
    const double lat1 = e.lat1;
    const double lat2 = e.lat2;
    Exchange(e);
    if (!SetUp(e, o)) return false;
    Exchange(e);
    if (!SetUp(e, o)) return false;
    if (e.lat1 == lat1 && e.lat2 == lat2) break;
  }

  double previousDl = 0;
  for (int k = 1; k <= n - 1; ++k) {
    const double arc = static_cast<double>(LD(F[k]) * o.c);
    PassPoint(e, o, arc, previousDl, lat[k], lon[k]);
  }

  Exchange(e);
  if (!SetUp(e, o)) return false;
  previousDl = 0;
  for (int k = 1; k <= n - 1; ++k) {
    const int m = n - k;
    const double arc = static_cast<double>((1 - LD(F[m])) * o.c);
    double reverseLat;
    double reverseLon;
    PassPoint(e, o, arc, previousDl, reverseLat, reverseLon);
    lat[m] = static_cast<double>((LD(lat[m]) + reverseLat) / 2);
    lon[m] = MeanLongitude(lon[m], reverseLon);
  }
  for (int k = 1; k <= n - 1; ++k) {
    if (!std::isfinite(lat[k]) || !std::isfinite(lon[k])) return false;
  }
  return true;
}

// Rows 1 to n - 1 by interpolating the unit vectors of the ends along the
// circle: for ends the trigonometry cannot resolve.
void VectorPoints(const Ends& e, const std::vector<float>& F, int n, std::vector<double>& lat,
                  std::vector<double>& lon) {
  auto unit = [](double latitude, double longitude, double v[3]) {
    const double phi = latitude * kDegreesToRadians;
    const double lambda = longitude * kDegreesToRadians;
    v[0] = std::cos(phi) * std::cos(lambda);
    v[1] = std::cos(phi) * std::sin(lambda);
    v[2] = std::sin(phi);
  };
  double p[3];
  double q[3];
  unit(e.lat1, e.lon1, p);
  unit(e.lat2, e.lon2, q);
  const double cross[3] = {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2],
                           p[0] * q[1] - p[1] * q[0]};
  const double sine = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
  const double cosine = p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
  const double omega = std::atan2(sine, cosine);
  for (int k = 1; k <= n - 1; ++k) {
    const double f = F[k];
    double v[3];
    if (sine < 1e-12) {
      // Coincident or opposite ends: no one circle joins them.
      for (int i = 0; i < 3; ++i) v[i] = f < 0.5 ? p[i] : q[i];
    } else {
      const double wp = std::sin((1 - f) * omega) / sine;
      const double wq = std::sin(f * omega) / sine;
      for (int i = 0; i < 3; ++i) v[i] = wp * p[i] + wq * q[i];
    }
    lat[k] = std::atan2(v[2], std::hypot(v[0], v[1])) * kRadiansToDegrees;
    lon[k] = std::atan2(v[1], v[0]) * kRadiansToDegrees;
  }
}

}  // namespace

void GreatCirclePoints(float startLatitude, float startLongitude, float endLatitude,
                       float endLongitude, float legCount, std::span<const float> legLengths,
                       float total, PointTable& points) {
  const long long legs = platform::RoundEven(legCount);
  if (legs < 0 || static_cast<unsigned long long>(legs) > legLengths.size()) {
    platform::Fail(platform::kSubscriptOutOfRange,
                   "GreatCirclePoints: " + std::to_string(legs) + " legs, " +
                       std::to_string(legLengths.size()) + " leg lengths");
  }
  const int n = static_cast<int>(legs);

  // F(k): the share of the total at the end of leg k.
  std::vector<float> F(static_cast<std::size_t>(n) + 1, 0);
  float sum = 0;
  bool fractionsUsable = true;
  for (int k = 1; k <= n; ++k) {
    sum = StoreSingle(LD(sum) + legLengths[k - 1]);
    F[k] = StoreSingle(LD(sum) / total);
    if (k < n && !std::isfinite(F[k])) fractionsUsable = false;
  }

  Ends e{startLatitude, startLongitude, endLatitude, endLongitude};
  if (std::fabs(e.lat1) == 90) e.lon1 = e.lon2;
  if (std::fabs(e.lat2) == 90) e.lon2 = e.lon1;

  const std::size_t rows = static_cast<std::size_t>(n) + 2;
  std::vector<double> lat(rows, e.lat1);
  std::vector<double> lon(rows, e.lon1);
  lat[n + 1] = e.lat2;
  lon[n + 1] = e.lon2;
  if (n >= 2) {
    if (!fractionsUsable) {
      // A leg of length 0 (the fractions are 0 / 0): every point is its start.
    } else if (!TrigonometricPasses(e, F, n, lat, lon)) {
      VectorPoints(e, F, n, lat, lon);
    }
  }
  lat[n] = lat[n + 1];
  lon[n] = lon[n + 1];

  points.rows.assign(rows, PointRow{});
  for (std::size_t k = 0; k < rows; ++k) {
    points.rows[k].latitude = StoreSingle(lat[k]);
    points.rows[k].longitude = StoreSingle(lon[k]);
  }
  points.rows[0].latitude = startLatitude;
  points.rows[0].longitude = startLongitude;
}

}  // namespace mainprog
