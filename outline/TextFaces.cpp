#include "outline/TextFaces.h"

#include <algorithm>
#include <cmath>

#include <TopExp_Explorer.hxx>

#include "model/DoubleBits.h"
#include "model/GlyphFill.h"
#include "model/LoopValidity.h"
#include "outline/GlyphContours.h"

namespace vorntext {
namespace {

// The font's contours that the kernel's loops are held against are traced this much
// finer than the bound. A loop of the kernel's that traces its curve then has a box
// within a bound of its contour's exact box (its chords stray up to a bound inside the
// curve), every vertex within a fraction of a bound of the traced contour (the vertices
// lie on the curve), and every point of the traced contour within a bound of the loop
// (a little more for the written rounding). A curve the kernel built elsewhere (a
// glyph moved by a fiftieth of the em, a piece dropped and bridged by a straight line,
// a vertex far off) misses one of them.
constexpr double kFineTracing = 1.0 / 8.0;
constexpr double kBoxTolerance = 1.05;  // bounds
constexpr double kVertexTolerance = 0.25;  // bounds
constexpr double kContourTolerance = 1.05;  // bounds

FontOutline WrittenOutline(const GlyphContours& glyph) {
  FontOutline outline;
  outline.evenOdd = glyph.evenOdd;
  for (const std::vector<gp_XY>& contour : glyph.contours) {
    std::vector<WrittenPoint>& written = outline.contours.emplace_back();
    written.reserve(contour.size());
    for (const gp_XY& p : contour) written.push_back(AsWrittenPoint(p.X(), p.Y(), 0.0));
  }
  return outline;
}

struct Box {
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  void Add(double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  bool Near(const Box& o, double tolerance) const {
    return std::fabs(minX - o.minX) <= tolerance && std::fabs(maxX - o.maxX) <= tolerance &&
           std::fabs(minY - o.minY) <= tolerance && std::fabs(maxY - o.maxY) <= tolerance;
  }
};

double DistanceToSegment(const gp_XY& p, const gp_XY& a, const gp_XY& b) {
  const gp_XY ab = b - a;
  const double length2 = ab.SquareModulus();
  const double t = length2 > 0.0 ? std::clamp((p - a).Dot(ab) / length2, 0.0, 1.0) : 0.0;
  return (a + t * ab - p).Modulus();
}

// Whether every point, in order along a closed curve, lies within tolerance of the
// closed polyline drawn the same way from any start. Each point is sought near the
// segment its predecessor was found at, and along the whole polyline only where it is
// not found there, so a polyline that traces the curve costs a walk along both.
bool PointsNear(const std::vector<gp_XY>& points, const std::vector<gp_XY>& line, double tolerance) {
  const std::size_t n = line.size();
  if (points.empty()) return true;
  if (n == 0) return false;
  const auto distance = [&](const gp_XY& p, std::size_t segment) {
    return DistanceToSegment(p, line[segment % n], line[(segment + 1) % n]);
  };
  const auto nearest = [&](const gp_XY& p, std::size_t from, std::size_t count, std::size_t& at) {
    double best = HUGE_VAL;
    for (std::size_t k = 0; k < count; ++k) {
      const double d = distance(p, from + k);
      if (d < best) best = d, at = (from + k) % n;
    }
    return best;
  };
  // A window that spans the segments between two points several times over.
  const std::size_t window = std::min(n, 4 + 4 * n / points.size());
  std::size_t at = 0;
  nearest(points.front(), 0, n, at);
  for (const gp_XY& p : points) {
    if (nearest(p, at + n - 2, window + 2, at) <= tolerance) continue;
    if (nearest(p, 0, n, at) > tolerance) return false;
  }
  return true;
}

std::vector<gp_XY> PointsOf(const TextLoop& loop) {
  std::vector<gp_XY> points;
  for (const LoopPoint& p : ReadBackPoints(loop.points)) points.emplace_back(p.x, p.y);
  if (points.size() > 1 && points.front().IsEqual(points.back(), 0.0)) points.pop_back();
  return points;
}

// Whether every loop of the faces traces one of the font's contours, each contour once.
bool LoopsTraceContours(const std::vector<TextFace>& faces, const GlyphContours& contours, double bound) {
  struct Contour {
    Box box;
    const std::vector<gp_XY>* points;
  };
  std::vector<Contour> untraced;
  for (std::size_t i = 0; i < contours.boxes.size() && i < contours.contours.size(); ++i) {
    if (!contours.boxes[i]) continue;  // the kernel builds no loop of it
    Contour& contour = untraced.emplace_back();
    contour.box.Add(contours.boxes[i]->min.X(), contours.boxes[i]->min.Y());
    contour.box.Add(contours.boxes[i]->max.X(), contours.boxes[i]->max.Y());
    contour.points = &contours.contours[i];
  }
  for (const TextFace& face : faces) {
    for (const TextLoop& loop : face.loops) {
      const std::vector<gp_XY> points = PointsOf(loop);
      Box box;
      for (const gp_XY& p : points) box.Add(p.X(), p.Y());
      const auto traced = std::find_if(untraced.begin(), untraced.end(), [&](const Contour& contour) {
        return box.Near(contour.box, kBoxTolerance * bound) &&
               PointsNear(points, *contour.points, kVertexTolerance * bound) &&
               PointsNear(*contour.points, points, kContourTolerance * bound);
      });
      if (traced == untraced.end()) return false;
      untraced.erase(traced);
    }
  }
  return untraced.empty();
}

// The lines along which the kernel's faces are held against the font's fill: half a
// bound apart, so that a hole or stroke in a wrong role is crossed twice when it is a
// bound tall (a sixtieth of the em at most), and at most 200 to the em in tall
// letters, where a bound is a small part of the em.
double FillSpacing(double fontSize) { return std::max(0.5 * DeviationBound(fontSize), fontSize / 200.0); }

GlyphContours ContoursOf(const LineGlyph& glyph, double bound) {
  return FontContours(*glyph.font, glyph.character, glyph.corner, bound);
}

// Whether the kernel's faces of the glyph are what its font draws: every loop the
// kernel made (none left out) traces one of the font's contours and every contour
// has its loop, and the faces fill what the font's rule fills over those loops.
// Remembered for the glyph at its place, whose faces have the same points wherever it
// stands so.
bool KernelFacesFill(const LineGlyph& glyph, const TextFaces& faces, double fontSize, EdgeSampleCache& samples) {
  const double bound = DeviationBound(fontSize);
  const bool remembered = samples.enabled;
  const EdgeSampleKey place = remembered ? PlaceOf(glyph.shape) : EdgeSampleKey();
  if (remembered) {
    const auto found = samples.glyphFills.find(place);
    if (found != samples.glyphFills.end()) return found->second;
  }
  const GlyphContours contours = ContoursOf(glyph, kFineTracing * bound);
  const bool fills = faces.leftOut.empty() && LoopsTraceContours(faces.faces, contours, bound) &&
                     FacesFillTheirLoops(faces.faces, contours.evenOdd, FillSpacing(fontSize));
  if (remembered) samples.glyphFills.emplace(place, fills);
  return fills;
}

// The glyph's faces made from its contours, each checked as the kernel's are.
// With a bound, the contours traced within `traced` are kept at their fewest vertices
// (model/GlyphFill.h).
TextFaces FacesOfContours(std::uint32_t character, const GlyphContours& contours, double bound = 0.0,
                          double traced = 0.0) {
  TextFaces made;
  const FineTracing tracing{contours.corners, bound, traced};
  for (TextFace& face : FacesOfOutline(WrittenOutline(contours), bound > 0.0 ? &tracing : nullptr)) {
    std::vector<std::vector<LoopPoint>> read;
    std::vector<CheckedLoop> checked;
    read.reserve(face.loops.size());
    for (TextLoop& loop : face.loops) read.push_back(JoinPointsOneUnitApart(loop.points));
    for (std::size_t i = 0; i < face.loops.size(); ++i) checked.push_back({face.loops[i].role, read[i]});
    std::vector<LoopFault> faults = CheckFaceLoops(checked);
    if (std::any_of(faults.begin(), faults.end(), [](LoopFault f) { return f == LoopFault::kCrossesItself; })) {
      MovePointsOffTheirLoops(face);
      for (std::size_t i = 0; i < face.loops.size(); ++i) read[i] = JoinPointsOneUnitApart(face.loops[i].points);
      faults = CheckFaceLoops(checked);
    }
    if (faults.front() != LoopFault::kNone) {
      made.leftOut.push_back({character, LoopRole::kOuter, faults.front(), static_cast<int>(faults.size()) - 1});
      continue;
    }
    TextFace& written = made.faces.emplace_back();
    for (std::size_t i = 0; i < face.loops.size(); ++i) {
      if (faults[i] != LoopFault::kNone) {
        made.leftOut.push_back({character, face.loops[i].role, faults[i], 0});
        continue;
      }
      written.loops.push_back(std::move(face.loops[i]));
    }
  }
  return made;
}

// Whether a wire that bounds a face of the glyph stands as another face's inner wire
// too. Among bounding wires equally deep, the kernel makes their faces in the order of
// a map hashed on addresses, which changes from run to run; each face takes as holes
// the wires inside it not yet taken, a bounding wire among them when its own face
// comes later. In the other order the wire bounds its face alone.
bool UsesAWireTwice(const std::vector<GlyphFace>::const_iterator& first,
                    const std::vector<GlyphFace>::const_iterator& last) {
  std::vector<const void*> bounding;
  for (auto face = first; face != last; ++face) {
    if (!face->outer.IsNull()) bounding.push_back(face->outer.TShape().get());
  }
  for (auto face = first; face != last; ++face) {
    for (TopExp_Explorer wires(face->face, TopAbs_WIRE, TopAbs_SHAPE); wires.More(); wires.Next()) {
      const void* wire = wires.Current().TShape().get();
      if (!face->outer.IsNull() && wire == face->outer.TShape().get()) continue;
      if (std::find(bounding.begin(), bounding.end(), wire) != bounding.end()) return true;
    }
  }
  return false;
}

// The faces as the kernel makes them when each face of a wire used twice comes first:
// that wire is no hole of another face (MoveFilledHoles makes it the hole it is where
// the font's rule asks for one), so that the faces are the same in every run. The
// wire stands in both faces with the same points.
void KeepWiresUsedTwiceAsFaces(std::vector<TextFace>& faces) {
  for (TextFace& face : faces) {
    face.loops.erase(std::remove_if(face.loops.begin() + (face.loops.empty() ? 0 : 1), face.loops.end(),
                                    [&](const TextLoop& loop) {
                                      return std::any_of(faces.begin(), faces.end(), [&](const TextFace& other) {
                                        return &other != &face && !other.loops.empty() &&
                                               other.loops.front().points == loop.points;
                                      });
                                    }),
                     face.loops.end());
  }
}

void Append(TextFaces&& glyph, TextFaces& text) {
  for (TextFace& face : glyph.faces) text.faces.push_back(std::move(face));
  text.leftOut.insert(text.leftOut.end(), glyph.leftOut.begin(), glyph.leftOut.end());
  text.faceless.insert(text.faceless.end(), glyph.faceless.begin(), glyph.faceless.end());
}


}  // namespace

void AddTextFace(const TopoDS_Face& face, const TopoDS_Wire& outer, std::uint32_t character, double bound,
                 EdgeSampleCache& samples, TextFaces& faces) {
  if (outer.IsNull()) return;
  FaceLoops loops = SampledFaceLoops(face, outer, bound, samples);
  const FaceLoop& outerLoop = loops.loops.front();
  if (outerLoop.fault != LoopFault::kNone) {
    faces.leftOut.push_back({character, LoopRole::kOuter, outerLoop.fault, static_cast<int>(loops.loops.size()) - 1});
    return;
  }
  TextFace& written = faces.faces.emplace_back();
  written.loops.reserve(loops.loops.size());
  for (FaceLoop& loop : loops.loops) {
    if (loop.fault != LoopFault::kNone) {
      faces.leftOut.push_back({character, loop.role, loop.fault, 0});
      continue;
    }
    written.loops.push_back({loop.role, std::move(loop.points)});
  }
}

void MoveFilledHoles(std::vector<TextFace>& faces) {
  const std::vector<FilledHole> filled = FilledHoles(faces, std::vector<bool>(faces.size(), true));
  if (filled.empty()) return;
  std::vector<std::vector<bool>> moved(faces.size());
  for (std::size_t f = 0; f < faces.size(); ++f) moved[f].assign(faces[f].loops.size(), false);
  // A face's outer loop moves only alone: loops inside it would need a face of their own.
  const auto moves = [&](const FilledHole& hole) { return hole.loop != 0 || faces[hole.face].loops.size() == 1; };
  std::vector<bool> goes(faces.size(), false);
  for (const FilledHole& hole : filled) goes[hole.face] = goes[hole.face] || (hole.loop == 0 && moves(hole));
  std::vector<std::vector<TextLoop>> holes(faces.size());
  for (const FilledHole& hole : filled) {
    if (!moves(hole) || goes[hole.holeOf]) continue;
    holes[hole.holeOf].push_back({LoopRole::kHole, faces[hole.face].loops[hole.loop].points});
    moved[hole.face][hole.loop] = true;
  }
  std::vector<TextFace> kept;
  kept.reserve(faces.size());
  for (std::size_t f = 0; f < faces.size(); ++f) {
    TextFace face;
    for (std::size_t i = 0; i < faces[f].loops.size(); ++i) {
      if (!moved[f][i]) face.loops.push_back(std::move(faces[f].loops[i]));
    }
    for (TextLoop& hole : holes[f]) face.loops.push_back(std::move(hole));
    if (!face.loops.empty()) kept.push_back(std::move(face));
  }
  faces = std::move(kept);
}

TextFaces BuildBoundedTextFaces(const std::vector<LineGlyph>& glyphs, double bound, BoundedFaceCache& cache) {
  // Traced within a 32nd of the bound: the chords keep the rest, and the points they
  // may end at lie close enough together that the fewest chords are found within a
  // few percent.
  const double traced = bound / 32.0;
  TextFaces text;
  for (const LineGlyph& glyph : glyphs) {
    if (!glyph.font || glyph.pastBudget) continue;
    const BoundedFaceCache::Key key{glyph.font.get(), glyph.character, BitsOf(glyph.corner.X()),
                                    BitsOf(glyph.corner.Y()), BitsOf(bound)};
    const auto found = cache.enabled ? cache.glyphs.find(key) : cache.glyphs.end();
    if (found != cache.glyphs.end()) {
      TextFaces made = found->second.second;
      Append(std::move(made), text);
      continue;
    }
    TextFaces made;
    const GlyphContours contours = FontContours(*glyph.font, glyph.character, glyph.corner, traced);
    if (!contours.contours.empty()) {
      made = FacesOfContours(glyph.character, contours, bound, traced);
      // A face whose fewest vertices make no polygon (a point on another edge beyond the
      // reach of the touch-moving step) is made of its traced points instead.
      if (!made.leftOut.empty()) {
        TextFaces fine = FacesOfContours(glyph.character, contours);
        if (fine.leftOut.size() < made.leftOut.size()) made = std::move(fine);
      }
      if (made.faces.empty() && made.leftOut.empty()) made.faceless.push_back(glyph.character);
    }
    if (cache.enabled) {
      if (cache.glyphs.size() >= kMaxBoundedGlyphs) cache.glyphs.clear();
      cache.glyphs.emplace(key, std::make_pair(glyph.font, made));
    }
    Append(std::move(made), text);
  }
  return text;
}

TextFaces BuildTextFaces(const std::vector<LineGlyph>& glyphs, const std::vector<GlyphFace>& glyphFaces,
                         double fontSize, EdgeSampleCache& samples) {
  const double bound = DeviationBound(fontSize);
  TextFaces text;
  auto face = glyphFaces.begin();
  for (std::size_t g = 0; g < glyphs.size(); ++g) {
    const LineGlyph& glyph = glyphs[g];
    TextFaces kernel;
    const auto firstFace = face;
    for (; face != glyphFaces.end() && face->glyph == static_cast<int>(g); ++face) {
      AddTextFace(face->face, face->outer, glyph.character, bound, samples, kernel);
    }
    if (UsesAWireTwice(firstFace, face)) KeepWiresUsedTwiceAsFaces(kernel.faces);
    MoveFilledHoles(kernel.faces);
    if (glyph.pastBudget) continue;
    if (!glyph.shape.IsNull() && KernelFacesFill(glyph, kernel, fontSize, samples)) {
      Append(std::move(kernel), text);
      continue;
    }
    const GlyphContours contours = ContoursOf(glyph, bound);
    if (contours.contours.empty()) {  // nothing of its own to build from
      Append(std::move(kernel), text);
      continue;
    }
    TextFaces made = FacesOfContours(glyph.character, contours);
    if (made.faces.empty() && made.leftOut.empty()) text.faceless.push_back(glyph.character);
    Append(std::move(made), text);
  }
  return text;
}

}  // namespace vorntext
