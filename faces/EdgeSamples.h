// The sampled points of one glyph edge, and the run's cache of them.
//
// An edge is sampled by the kernel's tangential deflection on a BRepAdaptor_Curve
// (1 rad, 1 model unit, at least 2 points, parametric tolerance 1e-9, minimum length
// 1e-7); the points are in the shape's coordinates with the edge's location applied,
// from the edge's first parameter to its last. Orientation plays no part.
//
// The sampler looks at the curve only where it puts its points, so on a glyph's
// contour (one curve through all its corners) a chord may cut off a corner, a stroke
// tip or a whole short stroke. So every chord is measured against the curve between
// its ends (at the curve's knots and at probes between them) and, where the curve
// strays further than the text's bound (DeviationBound, glyphs/ChordBound.h) from it,
// the point where it strays most is put in between, until every chord keeps within the
// bound. An edge whose chords all keep within it has exactly the sampler's points.
// Every point lies on the curve.
//
// The adaptor reads nothing of an edge but its TShape (curve, range) and its location's
// transformation, and the sampler is deterministic: two edges that agree on the TShape
// and, bit for bit, on the transformation (its form included) give the same points.
// That is the cache key, so a reused glyph at the same place in the same font is
// sampled once (and its faces checked once); anything else is sampled anew. A glyph's
// edges belong to one glyph font, of one font size, and so to one bound. The cache
// starts afresh once it holds maxPoints points, so that a long batch of texts that never repeat a place
// (Chinese texts do not) keeps its memory bounded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_TShape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include "glyphs/ChordBound.h"

namespace vorntext {

// A shape at one place: its TShape and, bit for bit, its location's transformation.
// The key holds its TShape: a shape named by a kept entry is never freed, so no new
// shape can take its address, whatever becomes of the glyph font that built it.
struct EdgeSampleKey {
  Handle(TopoDS_TShape) tshape;
  // 12 matrix and translation values, the form, and for a face its orientation (which
  // decides which of its wires are holes)
  std::array<std::uint64_t, 14> trsf{};
  bool operator==(const EdgeSampleKey& other) const { return tshape.get() == other.tshape.get() && trsf == other.trsf; }
};

struct EdgeSampleKeyHash {
  std::size_t operator()(const EdgeSampleKey& key) const;
};

// Holds every edge of the benchmark's 1,000 labels (the hit rate is the same as with
// ten times as many); Chinese texts never stand twice at one place and never hit.
inline constexpr std::size_t kMaxCachedPoints = 250'000;  // about 6 MB of points

// The cache's memos are its own: only its functions below fill or empty them, so the
// memos of whole faces and glyphs are emptied with the points (their keys hold shapes
// too), and the points it holds are counted.
class EdgeSampleCache {
 public:
  // A cache that starts afresh once it holds maxPoints points; with keep false, every
  // edge is sampled anew and nothing is remembered.
  explicit EdgeSampleCache(bool keep = true, std::size_t maxPoints = kMaxCachedPoints)
      : keep_(keep), maxPoints_(maxPoints) {}

  bool Keeps() const { return keep_; }
  std::size_t CachedPoints() const { return cachedPoints_; }
  std::size_t Hits() const { return hits_; }  // edges found in the cache
  std::size_t Misses() const { return misses_; }  // and sampled

  // Faces whose loops, from the cached points, passed the polygon check (FaceLoops.h).
  bool PassedPolygonCheck(const EdgeSampleKey& face) const { return polygonFaces_.count(face) != 0; }
  void RememberPolygon(const EdgeSampleKey& face) { polygonFaces_.insert(face); }
  // Glyphs at their places and whether their faces, from the cached points, build the
  // font's fill (KernelFaceCheck.h).
  std::optional<bool> GlyphFills(const EdgeSampleKey& glyph) const;
  void RememberGlyphFills(const EdgeSampleKey& glyph, bool fills) { glyphFills_.emplace(glyph, fills); }

  // Empties the cache, and so lets go of the shapes its keys hold (TextCaches.h does it
  // when a glyph font is given up, so that the font's glyph shapes are freed with it).
  void Clear();

 private:
  friend const std::vector<gp_Pnt>& SampledEdgePoints(const TopoDS_Edge& edge, double bound, EdgeSampleCache& cache);

  bool keep_;
  std::size_t maxPoints_;
  std::size_t cachedPoints_ = 0;
  std::size_t hits_ = 0, misses_ = 0;
  std::unordered_map<EdgeSampleKey, std::vector<gp_Pnt>, EdgeSampleKeyHash> points_;
  std::unordered_set<EdgeSampleKey, EdgeSampleKeyHash> polygonFaces_;
  std::unordered_map<EdgeSampleKey, bool, EdgeSampleKeyHash> glyphFills_;
  std::vector<gp_Pnt> scratch_;  // the points of an edge sampled without the cache
};

// A shape at its place (its TShape, location and orientation): the key of the memos.
EdgeSampleKey PlaceOf(const TopoDS_Shape& shape);

// The edge's points within the bound: from the cache when an equal edge was sampled
// before.
const std::vector<gp_Pnt>& SampledEdgePoints(const TopoDS_Edge& edge, double bound, EdgeSampleCache& cache);

// The edge's points with another curvature deflection (FaceLoops.h samples faces that
// fail their check again with smaller ones) and the other four values as above, within
// the bound; never cached.
void SampleEdge(const TopoDS_Edge& edge, double curvatureDeflection, double bound, std::vector<gp_Pnt>& points);

// Every point of every edge of the wire, in the wire explorer's order, appended to
// points: from the cache, or, with cache null, sampled anew with the given curvature
// deflection. Points shared by two edges stand once for each.
void SampleWire(const TopoDS_Shape& wire, double curvatureDeflection, double bound, EdgeSampleCache* cache,
                std::vector<gp_Pnt>& points);

// A face's wires sampled so (SampleWire): the outer wire first, then the face's other
// wires in explorer order, the outer wire's partner (same TShape) skipped; and the
// face at its place (its TShape, location and orientation, which decides which of its
// wires are holes), the key of the polygon memo.
struct FaceSamples {
  EdgeSampleKey place;
  std::vector<std::vector<gp_Pnt>> wires;
};
FaceSamples SampleFace(const TopoDS_Face& face, const TopoDS_Wire& outer, double curvatureDeflection, double bound,
                       EdgeSampleCache* cache);

}  // namespace vorntext
