/*
 * Samples edges, wires and faces into points, optionally through a cache keyed by shared geometry
 * and placement. SampleFace sends its wires to SampleWire, which takes an edge's points from the
 * cache or samples them afresh. The cached path always samples with kCurvatureDeflection, so a
 * caller that wants another deflection must pass no cache.
 */
#include "outline/EdgeSamples.h"

#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <gp_Trsf.hxx>

#include "model/DoubleBits.h"

namespace vorntext {
namespace {

// These five values (the curvature deflection is in the header) decide every vertex of
// every loop: changing any of them changes the macro's bytes. Coarse on purpose: glyph contours are smooth, and few vertices keep the
// loops short for PDMS.
constexpr double kAngularDeflection = 1.0;
constexpr int kMinimumPoints = 2;
constexpr double kParametricTolerance = 1.0e-9;
constexpr double kMinimumLength = 1.0e-7;

void Sample(const TopoDS_Edge& edge, std::vector<gp_Pnt>& points) { SampleEdge(edge, kCurvatureDeflection, points); }

EdgeSampleKey KeyOf(const TopoDS_Shape& shape, std::uint64_t orientation) {
  EdgeSampleKey key;
  // The key's handle keeps the geometry alive, so its address cannot come back for another shape
  // while the entry lasts.
  key.tshape = shape.TShape();
  const gp_Trsf trsf = shape.Location().Transformation();
  std::size_t i = 0;
  for (int row = 1; row <= 3; ++row) {
    for (int col = 1; col <= 4; ++col) key.trsf[i++] = BitsOf(trsf.Value(row, col));
  }
  key.trsf[i++] = static_cast<std::uint64_t>(trsf.Form());
  key.trsf[i] = orientation;
  return key;
}

// An edge's points do not depend on its orientation.
EdgeSampleKey KeyOf(const TopoDS_Edge& edge) { return KeyOf(edge, 0); }
// Orientation is part of a face's key, so a face and its reversed twin never share one.
EdgeSampleKey KeyOf(const TopoDS_Face& face) { return KeyOf(face, static_cast<std::uint64_t>(face.Orientation())); }

}  // namespace

void SampleEdge(const TopoDS_Edge& edge, double curvatureDeflection, std::vector<gp_Pnt>& points) {
  points.clear();
  const BRepAdaptor_Curve curve(edge);
  const GCPnts_TangentialDeflection sampler(curve, kAngularDeflection, curvatureDeflection, kMinimumPoints,
                                            kParametricTolerance, kMinimumLength);
  for (int i = 1; i <= sampler.NbPoints(); ++i) points.push_back(sampler.Value(i));
}

void SampleWire(const TopoDS_Shape& wire, double curvatureDeflection, EdgeSampleCache* cache,
                std::vector<gp_Pnt>& points) {
  std::vector<gp_Pnt> edgePoints;
  for (TopExp_Explorer edges(wire, TopAbs_EDGE, TopAbs_SHAPE); edges.More(); edges.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
    if (!cache) SampleEdge(edge, curvatureDeflection, edgePoints);
    const std::vector<gp_Pnt>& sampled = cache ? SampledEdgePoints(edge, *cache) : edgePoints;
    // Both ends of an edge are kept, so a joint between two edges appears twice. The points are
    // copied before the next edge can replace them.
    points.insert(points.end(), sampled.begin(), sampled.end());
  }
}

std::size_t EdgeSampleKeyHash::operator()(const EdgeSampleKey& key) const {
  std::size_t h = std::hash<const void*>()(key.tshape.get());
  for (const std::uint64_t v : key.trsf) h = h * 1000003u ^ std::hash<std::uint64_t>()(v);
  return h;
}

void ClearEdgeSamples(EdgeSampleCache& cache) {
  cache.points.clear();
  cache.polygonFaces.clear();
  cache.cachedPoints = 0;
}

// The returned reference holds only until the next call, which may overwrite the scratch points or
// clear the cache.
const std::vector<gp_Pnt>& SampledEdgePoints(const TopoDS_Edge& edge, EdgeSampleCache& cache) {
  if (!cache.enabled) {
    Sample(edge, cache.scratch);
    return cache.scratch;
  }
  const EdgeSampleKey key = KeyOf(edge);
  const auto found = cache.points.find(key);
  if (found != cache.points.end()) {
    ++cache.hits;
    return found->second;
  }
  ++cache.misses;
  // Checked before the insert, so the new entry survives and the total may pass the limit by one
  // edge: at 99 of 100, 10 more points give 109, and the next miss clears.
  if (cache.cachedPoints >= cache.maxPoints) ClearEdgeSamples(cache);
  // The entry exists before it is filled: if sampling throws, the cache must be cleared, or a
  // later hit returns incomplete points.
  std::vector<gp_Pnt>& points = cache.points[key];
  Sample(edge, points);
  cache.cachedPoints += points.size();
  return points;
}

FaceSamples SampleFace(const TopoDS_Face& face, const TopoDS_Wire& outer, double curvatureDeflection,
                       EdgeSampleCache* cache) {
  FaceSamples samples;
  samples.place = KeyOf(face);
  SampleWire(outer, curvatureDeflection, cache, samples.wires.emplace_back());
  for (TopExp_Explorer wires(face, TopAbs_WIRE, TopAbs_SHAPE); wires.More(); wires.Next()) {
    const TopoDS_Wire& wire = TopoDS::Wire(wires.Current());
    // IsPartner ignores location and orientation, so the outer wire, already first, is not sampled
    // twice.
    if (wire.IsPartner(outer)) continue;
    SampleWire(wire, curvatureDeflection, cache, samples.wires.emplace_back());
  }
  return samples;
}

}  // namespace vorntext
