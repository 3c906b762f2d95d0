/*
 * Makes faces from font contours and keeps them for reuse. BuildPlantBoundTextFaces takes each
 * glyph from the cache or traces it, has FacesOfContours fill and check it, keeps the result and
 * appends it to the text's faces. What is kept is the finished result, left-out faces included, so
 * a hit skips both tracing and checking.
 */
#include "faces/ContourFaces.h"

#include <algorithm>

#include "faces/FaceLoops.h"
#include "model/DoubleBits.h"
#include "model/GlyphFill.h"

namespace vorntext {
namespace {

FontOutline WrittenOutline(const GlyphContours& glyph) {
  FontOutline outline;
  outline.rule = glyph.rule;
  for (const std::vector<gp_XY>& contour : glyph.contours) {
    std::vector<WrittenPoint>& written = outline.contours.emplace_back();
    written.reserve(contour.size());
    for (const gp_XY& p : contour) written.push_back(AsWrittenPoint(p.X(), p.Y(), 0.0));
  }
  return outline;
}

}  // namespace

TextFaces FacesOfContours(std::uint32_t character, const GlyphContours& contours, double bound, double traced) {
  TextFaces made;
  const FineTracing tracing{contours.corners, bound, traced};
  const FontOutline outline = WrittenOutline(contours);
  // A bound of 0, the default, passes no tracing, so the points are not thinned to the fewest.
  for (TextFace& face : FacesOfOutline(outline, bound > 0.0 ? &tracing : nullptr)) {
    const std::vector<LoopFault> faults = CheckMadeFace(face);
    AddCheckedFace(std::move(face), faults, character, made);
  }
  return made;
}

// Equality is by bits: 0.0 and -0.0, or places one last bit apart, get separate entries.
PlantBoundGlyphCache::Key PlantBoundGlyphCache::KeyOf(const LineGlyph& glyph, double bound) {
  return {glyph.font.get(), glyph.character, BitsOf(glyph.corner.X()), BitsOf(glyph.corner.Y()), BitsOf(bound)};
}

const TextFaces* PlantBoundGlyphCache::Find(const LineGlyph& glyph, double bound) const {
  if (!keep_) return nullptr;
  const auto found = glyphs_.find(KeyOf(glyph, bound));
  return found != glyphs_.end() ? &found->second.second : nullptr;
}

void PlantBoundGlyphCache::Keep(const LineGlyph& glyph, double bound, const TextFaces& faces) {
  if (!keep_) return;
  // Tested before the insert, so the map never grows past the limit; clearing invalidates every
  // pointer Find has returned.
  if (glyphs_.size() >= kMaxPlantBoundGlyphs) glyphs_.clear();
  glyphs_.emplace(KeyOf(glyph, bound), std::make_pair(glyph.font, faces));
}

TextFaces BuildPlantBoundTextFaces(const std::vector<LineGlyph>& glyphs, double bound, PlantBoundGlyphCache& cache) {
  const double traced = kBoundTracingShare * bound;
  TextFaces text;
  for (const LineGlyph& glyph : glyphs) {
    if (!glyph.font || glyph.pastBudget) continue;
    if (const TextFaces* kept = cache.Find(glyph, bound)) {
      // A copy, because the append is given its argument to move from and the kept entry must stay
      // whole.
      TextFaces made = *kept;
      AppendGlyphFaces(std::move(made), text);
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
        // Only a strict gain counts: 1 left out against 2 switches to the traced points, 1 against
        // 1 keeps the fewer vertices.
        if (fine.leftOut.size() < made.leftOut.size()) made = std::move(fine);
      }
      // Reached only with contours present, so a glyph that has none is not listed as faceless.
      if (made.faces.empty() && made.leftOut.empty()) made.faceless.push_back(glyph.character);
    }
    // Must come before the append, which may move the faces out of made.
    cache.Keep(glyph, bound, made);
    AppendGlyphFaces(std::move(made), text);
  }
  return text;
}

}  // namespace vorntext
