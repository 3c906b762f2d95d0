// The sampled points of one glyph edge, and the run's cache of them.
//
// An edge is sampled by the kernel's tangential deflection on a BRepAdaptor_Curve
// (1 rad, 1 model unit, at least 2 points, parametric tolerance 1e-9, minimum length
// 1e-7); the points are in the shape's coordinates with the edge's location applied,
// from the edge's first parameter to its last. Orientation plays no part.
//
// The adaptor reads nothing of an edge but its TShape (curve, range) and its location's
// transformation, and the sampler is deterministic: two edges that agree on the TShape
// and, bit for bit, on the transformation (its form included) give the same points.
// That is the cache key, so a reused glyph at the same place in the same font is
// sampled once; anything else is sampled anew. The cache starts afresh once it holds
// maxPoints points, so that a long batch of texts that never repeat a place
// (Chinese texts do not) keeps its memory bounded.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <TopoDS_Edge.hxx>
#include <TopoDS_TShape.hxx>
#include <gp_Pnt.hxx>

namespace vorntext {

struct EdgeSampleKey {
  const TopoDS_TShape* tshape = nullptr;
  std::array<std::uint64_t, 13> trsf{};  // 12 matrix and translation values, then the form
  bool operator==(const EdgeSampleKey& other) const { return tshape == other.tshape && trsf == other.trsf; }
};

struct EdgeSampleKeyHash {
  std::size_t operator()(const EdgeSampleKey& key) const;
};

inline constexpr std::size_t kMaxCachedPoints = 2'000'000;  // about 48 MB of points

struct EdgeSampleCache {
  bool enabled = true;
  std::size_t maxPoints = kMaxCachedPoints;
  std::size_t cachedPoints = 0;
  std::unordered_map<EdgeSampleKey, std::vector<gp_Pnt>, EdgeSampleKeyHash> points;
  std::vector<Handle(TopoDS_TShape)> keepAlive;  // the keys' TShapes outlive the cache
  std::vector<gp_Pnt> scratch;  // the points of an edge sampled without the cache
};

// The edge's points: from the cache when an equal edge was sampled before.
const std::vector<gp_Pnt>& SampledEdgePoints(const TopoDS_Edge& edge, EdgeSampleCache& cache);

}  // namespace vorntext
