#include "dose-engine/quad-4.h"

#include <cmath>
#include <string>

#include "platform/errors.h"
#include "platform/numbers.h"

namespace dose {

using platform::StoreSingle;

std::int16_t RigidityIndex(const Grids& grids, float rigidity) {
  const auto& rg = grids.rigidity;
  if (rg[2] < rigidity) return 1;
  std::int16_t index = 0;
  for (std::int16_t x = 2; x <= 40; ++x) {
    if (rg[x] >= rigidity && rigidity > rg[x + 1]) {
      index = x;
      break;
    }
  }
  if (rg[40] >= rigidity) index = 40;
  // Only a rigidity that is not a number (from a damaged cutoff grid) finds
  // no cell; it must not index the grid.
  if (index == 0) platform::Fail(platform::kIllegalFunctionCall, "cutoff rigidity is not a number");
  return index;
}

std::int16_t DepthIndex(const Grids& grids, float& depth) {
  const auto& dg = grids.doseDepth;
  for (std::int16_t d = 1; d <= 15; ++d) {
    if (dg[1] < depth) {
      depth = 1033;
      return 1;
    }
    if (dg[d] > depth && depth >= dg[d + 1]) return d;
  }
  if (dg[1] == depth) return 1;
  platform::Fail(platform::kIllegalFunctionCall,
                 "depth " + platform::NumberText(depth) + " g/cm2 lies below the dose tables (2 g/cm2)");
}

namespace {

// Where the potential lies among the table's 200 MV blocks: worked out once
// per look-up, as every value of one look-up has the same potential.
struct PotentialBlocks {
  long lowerRecordBase = 0;  // floor(H / 200) * 697
  bool onBlock = false;      // H is a grid potential: one record
  float fraction = 0;        // of the whole megavolts, towards the next block
};

PotentialBlocks BlocksOf(float potential) {
  // Above 2000 MV the records would lie past the table, below 0 before it.
  if (!(potential >= 0 && potential <= 2000)) {
    platform::Fail(platform::kIllegalFunctionCall,
                   "heliocentric potential " + platform::NumberText(potential) + " MV is outside 0 to 2000");
  }
  const long double h = potential;
  const long double block = std::floor(h / 200);
  PotentialBlocks blocks;
  blocks.lowerRecordBase = static_cast<long>(block) * kCutoffDoseBlock;
  blocks.onBlock = block == h / 200;
  // The fraction is taken from the whole megavolts, so 799.6 MV reads its
  // lower block with fraction 0.
  if (!blocks.onBlock) {
    blocks.fraction = StoreSingle(static_cast<long double>(platform::RoundEven(h) % 200) / 200);
  }
  return blocks;
}

float DoseValue(const EpochTables& tables, const PotentialBlocks& blocks, int depthIndex, int rigidityIndex) {
  const long record = blocks.lowerRecordBase + depthIndex * kRigidityCount + rigidityIndex;
  if (blocks.onBlock) return tables.cutoffDose.Single(record);
  const float v1 = tables.cutoffDose.Single(record);
  const float v2 = tables.cutoffDose.Single(record + kCutoffDoseBlock);
  const float difference = StoreSingle(static_cast<long double>(v2) - v1);
  const float product = StoreSingle(static_cast<long double>(difference) * blocks.fraction);
  return StoreSingle(static_cast<long double>(v1) + product);
}

}  // namespace

float CutoffDoseValue(const EpochTables& tables, std::int16_t depthIndex, std::int16_t rigidityIndex,
                      float potential) {
  return DoseValue(tables, BlocksOf(potential), depthIndex, rigidityIndex);
}

float ParabolaFit(float x1, float x2, float x3, float y1, float y2, float y3, float x) {
  using L = long double;
  const float q1 = StoreSingle(L(x1) * x1);
  const float q2 = StoreSingle(L(x2) * x2);
  const float q3 = StoreSingle(L(x3) * x3);
  const float yMean = StoreSingle((L(y1) + y2 + y3) / 3);
  const float xMean = StoreSingle((L(x1) + x2 + x3) / 3);
  const float qMean = StoreSingle((L(q1) + q2 + q3) / 3);
  const float dy1 = StoreSingle(L(y1) - yMean), dy2 = StoreSingle(L(y2) - yMean), dy3 = StoreSingle(L(y3) - yMean);
  const float dx1 = StoreSingle(L(x1) - xMean), dx2 = StoreSingle(L(x2) - xMean), dx3 = StoreSingle(L(x3) - xMean);
  const float dq1 = StoreSingle(L(q1) - qMean), dq2 = StoreSingle(L(q2) - qMean), dq3 = StoreSingle(L(q3) - qMean);
  const float sxx = StoreSingle(L(dx1) * dx1 + L(dx2) * dx2 + L(dx3) * dx3);
  const float sxy = StoreSingle(L(dx1) * dy1 + L(dx2) * dy2 + L(dx3) * dy3);
  const float sqq = StoreSingle(L(dq1) * dq1 + L(dq2) * dq2 + L(dq3) * dq3);
  const float sqy = StoreSingle(L(dq1) * dy1 + L(dq2) * dy2 + L(dq3) * dy3);
  const float sxq = StoreSingle(L(dx1) * dq1 + L(dx2) * dq2 + L(dx3) * dq3);
  const float c = StoreSingle((L(sxq) * sxy - L(sxx) * sqy) / (L(sxq) * sxq - L(sxx) * sqq));
  const float b = StoreSingle((L(sxq) * sqy - L(sxy) * sqq) / (L(sxq) * sxq - L(sxx) * sqq));
  const float a = StoreSingle(L(yMean) - L(b) * xMean - L(c) * qMean);
  return StoreSingle(L(x) * b + a + L(x) * x * c);
}

namespace {

// One evaluation at rigidity r (already clamped) and the caller's depth.
float EvaluateRate(const EpochTables& tables, const Grids& grids, float r, float& depth,
                   const PotentialBlocks& blocks) {
  const auto& rg = grids.rigidity;
  const auto& dg = grids.doseDepth;
  const std::int16_t ir = RigidityIndex(grids, r);
  const std::int16_t id = DepthIndex(grids, depth);
  const float d = depth;

  auto value = [&](int depthIndex, int rigidityIndex) {
    return DoseValue(tables, blocks, depthIndex, rigidityIndex);
  };
  // Parabola in rigidity through the grid rigidities i0, i0 + 1, i0 + 2 at depth index di.
  auto inRigidity = [&](int di, int i0) {
    return ParabolaFit(rg[i0], rg[i0 + 1], rg[i0 + 2], value(di, i0), value(di, i0 + 1),
                       value(di, i0 + 2), r);
  };
  // Parabola in depth through the depth indices d0, d0 + 1, d0 + 2 at rigidity index i.
  auto inDepth = [&](int d0, int i) {
    return ParabolaFit(dg[d0], dg[d0 + 1], dg[d0 + 2], value(d0, i), value(d0 + 1, i),
                       value(d0 + 2, i), d);
  };
  auto mean = [](float a, float b) { return StoreSingle((static_cast<long double>(a) + b) / 2); };

  const bool depthEdge = id == 1 || id == 15;
  const bool rigidityEdge = ir == 1 || ir == 40;
  float w[4];
  float x[4];

  if (!depthEdge && !rigidityEdge) {
    for (int j = 0; j <= 3; ++j) {
      const int di = id - 1 + j;
      w[j] = mean(inRigidity(di, ir - 1), inRigidity(di, ir));
      x[j] = dg[di];
    }
    return mean(ParabolaFit(x[0], x[1], x[2], w[0], w[1], w[2], d),
                ParabolaFit(x[1], x[2], x[3], w[1], w[2], w[3], d));
  }
  if (depthEdge && !rigidityEdge) {
    const int start = id == 15 ? 14 : id;
    for (int j = 0; j <= 2; ++j) {
      const int di = start + j;
      w[j] = mean(inRigidity(di, ir - 1), inRigidity(di, ir));
      x[j] = dg[di];
    }
    return ParabolaFit(x[0], x[1], x[2], w[0], w[1], w[2], d);
  }
  if (!depthEdge && rigidityEdge) {
    const int start = ir == 40 ? 39 : ir;
    for (int j = 0; j <= 2; ++j) {
      const int i = start + j;
      w[j] = mean(inDepth(id - 1, i), inDepth(id, i));
      x[j] = rg[i];
    }
    return ParabolaFit(x[0], x[1], x[2], w[0], w[1], w[2], r);
  }
  // Both edges: one parabola each way through the corner's three grid points.
  const int d0 = id == 1 ? 1 : 14;
  const int i0 = ir == 1 ? 1 : 39;
  for (int j = 0; j <= 2; ++j) {
    w[j] = inRigidity(d0 + j, i0);
    x[j] = dg[d0 + j];
  }
  return ParabolaFit(x[0], x[1], x[2], w[0], w[1], w[2], d);
}

}  // namespace

float QuadDoseRate(const EpochTables& tables, const Grids& grids, float& rigidity, float& depth,
                   float potential) {
  const PotentialBlocks blocks = BlocksOf(potential);
  if (rigidity > 40) rigidity = 40;
  if (rigidity < 0.5f) rigidity = 0.5f;
  const float r1 = EvaluateRate(tables, grids, rigidity, depth, blocks);
  // Below about 1 GV the parabola can turn up; the rate there is never taken
  // above the one at the lowest grid rigidity.
  if (rigidity < 1.048f) {
    const float r2 = EvaluateRate(tables, grids, 0.5f, depth, blocks);
    return r2 < r1 ? r2 : r1;
  }
  return r1;
}

}  // namespace dose
