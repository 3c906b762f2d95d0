// An edge's sampled points: every chord keeps within the text's bound of the curve
// between its ends (a glyph's contour is one curve through all its corners, which the
// kernel's sampler alone may cut across), and an edge whose chords keep within it has
// exactly the sampler's points.
#include <algorithm>
#include <cmath>

#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>

#include "faces/EdgeSamples.h"
#include "glyphs/GlyphOutline.h"

namespace vorntext {
namespace {

double DistanceToChord(const gp_Pnt& p, const gp_Pnt& a, const gp_Pnt& b) {
  const gp_Vec chord(a, b);
  const gp_Vec toP(a, p);
  const double t = chord.SquareMagnitude() > 0 ? std::clamp(toP.Dot(chord) / chord.SquareMagnitude(), 0.0, 1.0) : 0.0;
  return p.Distance(a.Translated(t * chord));
}

// How far the curve strays from the polygon of the points: the greatest distance from
// a point of a dense walk along it to the nearest chord.
double FurthestStray(const TopoDS_Edge& edge, const std::vector<gp_Pnt>& points) {
  const BRepAdaptor_Curve curve(edge);
  constexpr int kSteps = 4000;
  double furthest = 0.0;
  for (int k = 0; k <= kSteps; ++k) {
    const gp_Pnt p = curve.Value(curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * k / kSteps);
    double nearest = HUGE_VAL;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) nearest = std::min(nearest, DistanceToChord(p, points[i], points[i + 1]));
    furthest = std::max(furthest, nearest);
  }
  return furthest;
}

std::vector<TopoDS_Edge> GlyphEdges(const std::string& text, double height) {
  GlyphFontCache fonts;
  const TextOutline outline = BuildTextOutline(DecodeJobText(text, TextEncoding::kUtf8), height, "DejaVu Sans", fonts);
  std::vector<TopoDS_Edge> edges;
  for (const GlyphFace& face : outline.faces) {
    for (TopExp_Explorer it(face.face, TopAbs_EDGE); it.More(); it.Next()) edges.push_back(TopoDS::Edge(it.Current()));
  }
  return edges;
}

// "T" at height 5 was a tenth of its area: the sampler's chords cut across its arms.
TEST(EdgeSamples, EveryChordKeepsWithinTheBound) {
  for (const double height : {5.0, 20.0, 100.0}) {
    SCOPED_TRACE("height " + std::to_string(height));
    const double bound = DeviationBound(kFontSizeFactor * height);
    EXPECT_DOUBLE_EQ(bound, std::min(1.0, height / 100.0));
    double sampler = 0.0;
    for (const TopoDS_Edge& edge : GlyphEdges("TyC@", height)) {
      std::vector<gp_Pnt> points;
      SampleEdge(edge, kCurvatureDeflection, bound, points);
      // A little over the bound for the dense walk's own chords.
      EXPECT_LE(FurthestStray(edge, points), 1.01 * bound);
      const BRepAdaptor_Curve curve(edge);
      const GCPnts_TangentialDeflection alone(curve, 1.0, kCurvatureDeflection, 2, 1e-9, 1e-7);
      std::vector<gp_Pnt> its;
      for (int i = 1; i <= alone.NbPoints(); ++i) its.push_back(alone.Value(i));
      sampler = std::max(sampler, FurthestStray(edge, its));
      // Where the sampler keeps within the bound, its points stand as they are.
      if (FurthestStray(edge, its) < 0.9 * bound) {
        EXPECT_EQ(points.size(), its.size());
      }
    }
    if (height < 100.0) {
      EXPECT_GT(sampler, 2.0 * bound);  // what the bound mends
    }
  }
}

}  // namespace
}  // namespace vorntext
