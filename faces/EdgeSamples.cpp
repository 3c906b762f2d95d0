#include "faces/EdgeSamples.h"

#include <algorithm>
#include <utility>

#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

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

// Probes between two knots where a chord is measured against the curve: a glyph's
// spans are quadratic or cubic pieces, whose distance from a chord is smooth between
// knots, so a few probes find where it strays most to a small part of its size.
constexpr int kProbesPerSpan = 4;
// A chord is split at most this deep, and an edge given at most this many points
// (a curve that keeps straying, as no glyph's does, is left at that).
constexpr int kMaxSplitDepth = 24;
constexpr std::size_t kMaxEdgePoints = 20000;

double DistanceToChord(const gp_Pnt& p, const gp_Pnt& a, const gp_Pnt& b) {
  const gp_Vec chord(a, b);
  const double length2 = chord.SquareMagnitude();
  const gp_Vec toP(a, p);
  if (length2 <= 0.0) return toP.Magnitude();
  const double t = std::clamp(toP.Dot(chord) / length2, 0.0, 1.0);
  return p.Distance(a.Translated(t * chord));
}

// The curve of one edge, with the parameters of its knots (every place where a span
// ends), measured against chords.
struct MeasuredCurve {
  BRepAdaptor_Curve curve;
  std::vector<double> knots;

  explicit MeasuredCurve(const TopoDS_Edge& edge) : curve(edge) {
    const int spans = curve.NbIntervals(GeomAbs_CN);
    TColStd_Array1OfReal bounds(1, spans + 1);
    curve.Intervals(bounds, GeomAbs_CN);
    knots.assign(bounds.begin(), bounds.end());
  }

  // The parameter between a and b where the curve strays furthest from the chord
  // from pa to pb, and how far.
  std::pair<double, double> Furthest(double a, double b, const gp_Pnt& pa, const gp_Pnt& pb) const {
    std::pair<double, double> furthest(0.0, a);
    const auto probe = [&](double u) {
      const double distance = DistanceToChord(curve.Value(u), pa, pb);
      if (distance > furthest.first) furthest = {distance, u};
    };
    double from = a;
    auto knot = std::upper_bound(knots.begin(), knots.end(), a);
    while (from < b) {
      const double to = knot != knots.end() && *knot < b ? *knot : b;
      for (int k = 1; k <= kProbesPerSpan; ++k) probe(from + (to - from) * k / (kProbesPerSpan + 1));
      if (to < b) probe(to);
      from = to;
      if (knot != knots.end()) ++knot;
    }
    return furthest;
  }

  // Appends the points strictly between a and b (pa, pb on the curve there) that keep
  // every chord of the run within the bound.
  void Split(double a, double b, const gp_Pnt& pa, const gp_Pnt& pb, double bound, int depth,
             std::vector<gp_Pnt>& points) const {
    if (depth >= kMaxSplitDepth || points.size() >= kMaxEdgePoints) return;
    const auto [distance, u] = Furthest(a, b, pa, pb);
    if (distance <= bound) return;
    const gp_Pnt pu = curve.Value(u);
    Split(a, u, pa, pu, bound, depth + 1, points);
    points.push_back(pu);
    Split(u, b, pu, pb, bound, depth + 1, points);
  }
};

void Sample(const TopoDS_Edge& edge, double bound, std::vector<gp_Pnt>& points) {
  SampleEdge(edge, kCurvatureDeflection, bound, points);
}

EdgeSampleKey KeyOf(const TopoDS_Shape& shape, std::uint64_t orientation) {
  EdgeSampleKey key;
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


}  // namespace

void SampleEdge(const TopoDS_Edge& edge, double curvatureDeflection, double bound, std::vector<gp_Pnt>& points) {
  points.clear();
  const MeasuredCurve measured(edge);
  const GCPnts_TangentialDeflection sampler(measured.curve, kAngularDeflection, curvatureDeflection, kMinimumPoints,
                                            kParametricTolerance, kMinimumLength);
  for (int i = 1; i <= sampler.NbPoints(); ++i) {
    if (i > 1) {
      const gp_Pnt previous = points.back();  // a copy: Split appends to points
      measured.Split(sampler.Parameter(i - 1), sampler.Parameter(i), previous, sampler.Value(i), bound, 0, points);
    }
    points.push_back(sampler.Value(i));
  }
}

void SampleWire(const TopoDS_Shape& wire, double curvatureDeflection, double bound, EdgeSampleCache* cache,
                std::vector<gp_Pnt>& points) {
  std::vector<gp_Pnt> edgePoints;
  for (TopExp_Explorer edges(wire, TopAbs_EDGE, TopAbs_SHAPE); edges.More(); edges.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
    if (!cache) SampleEdge(edge, curvatureDeflection, bound, edgePoints);
    const std::vector<gp_Pnt>& sampled = cache ? SampledEdgePoints(edge, bound, *cache) : edgePoints;
    points.insert(points.end(), sampled.begin(), sampled.end());
  }
}

std::size_t EdgeSampleKeyHash::operator()(const EdgeSampleKey& key) const {
  std::size_t h = std::hash<const void*>()(key.tshape.get());
  for (const std::uint64_t v : key.trsf) h = h * 1000003u ^ std::hash<std::uint64_t>()(v);
  return h;
}

EdgeSampleKey PlaceOf(const TopoDS_Shape& shape) {
  return KeyOf(shape, static_cast<std::uint64_t>(shape.Orientation()));
}

std::optional<bool> EdgeSampleCache::GlyphFills(const EdgeSampleKey& glyph) const {
  const auto found = glyphFills_.find(glyph);
  if (found == glyphFills_.end()) return std::nullopt;
  return found->second;
}

void EdgeSampleCache::Clear() {
  points_.clear();
  polygonFaces_.clear();
  glyphFills_.clear();
  cachedPoints_ = 0;
}

const std::vector<gp_Pnt>& SampledEdgePoints(const TopoDS_Edge& edge, double bound, EdgeSampleCache& cache) {
  if (!cache.keep_) {
    Sample(edge, bound, cache.scratch_);
    return cache.scratch_;
  }
  const EdgeSampleKey key = KeyOf(edge);
  const auto found = cache.points_.find(key);
  if (found != cache.points_.end()) {
    ++cache.hits_;
    return found->second;
  }
  ++cache.misses_;
  if (cache.cachedPoints_ >= cache.maxPoints_) cache.Clear();
  std::vector<gp_Pnt>& points = cache.points_[key];
  Sample(edge, bound, points);
  cache.cachedPoints_ += points.size();
  return points;
}

FaceSamples SampleFace(const TopoDS_Face& face, const TopoDS_Wire& outer, double curvatureDeflection, double bound,
                       EdgeSampleCache* cache) {
  FaceSamples samples;
  samples.place = PlaceOf(face);
  SampleWire(outer, curvatureDeflection, bound, cache, samples.wires.emplace_back());
  for (TopExp_Explorer wires(face, TopAbs_WIRE, TopAbs_SHAPE); wires.More(); wires.Next()) {
    const TopoDS_Wire& wire = TopoDS::Wire(wires.Current());
    if (wire.IsPartner(outer)) continue;
    SampleWire(wire, curvatureDeflection, bound, cache, samples.wires.emplace_back());
  }
  return samples;
}

}  // namespace vorntext
