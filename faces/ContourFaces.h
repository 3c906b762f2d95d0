// ContourFaces: a glyph's faces made from its font's own contours (GlyphContours.h)
// under the font's filling rule (model/GlyphFill.h), each face checked as the
// kernel's are (FaceLoops.h): for a glyph whose kernel faces are not what the font
// draws (KernelFaceCheck.h), and for every glyph under a plant's own chord bound.
// A face whose outer loop is no polygon is left out with its other loops; a hole or a
// further loop that is none, alone.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "faces/FaceList.h"
#include "glyphs/GlyphContours.h"
#include "glyphs/TextLine.h"

namespace vorntext {

// The glyph's faces made from its contours. With a bound (model units), the contours,
// traced within `traced`, are kept at their fewest vertices (model/GlyphFill.h).
TextFaces FacesOfContours(std::uint32_t character, const GlyphContours& contours, double bound = 0.0,
                          double traced = 0.0);

// The faces of glyphs made under a plant's own chord bound, by glyph font, character,
// place (bit for bit) and bound: a glyph that stands at the same place in the same
// font, as a label's characters do from label to label, is made once. A kept entry
// holds its font, so no new font can take its address; the cache starts afresh past
// kMaxPlantBoundGlyphs, so that a batch that never repeats a place stays bounded.
inline constexpr std::size_t kMaxPlantBoundGlyphs = 4000;  // about 12 MB of faces
class PlantBoundGlyphCache {
 public:
  // With keep false, every glyph is made anew.
  explicit PlantBoundGlyphCache(bool keep = true) : keep_(keep) {}

  // The faces kept for the glyph at its place under the bound; null when there are none.
  const TextFaces* Find(const LineGlyph& glyph, double bound) const;
  void Keep(const LineGlyph& glyph, double bound, const TextFaces& faces);
  void Clear() { glyphs_.clear(); }

 private:
  struct Key {
    const void* font;
    std::uint32_t character;
    std::uint64_t x, y, bound;
    bool operator<(const Key& o) const {
      return std::tie(font, character, x, y, bound) < std::tie(o.font, o.character, o.x, o.y, o.bound);
    }
  };
  static Key KeyOf(const LineGlyph& glyph, double bound);

  bool keep_;
  std::map<Key, std::pair<Handle(StdPrs_BRepFont), TextFaces>> glyphs_;
};

// The faces of a text's line under a plant's own chord bound (ChordBound.h, model
// units): every glyph made from its font's contours, traced within a 32nd of the
// bound and kept at the fewest points whose chords keep within it both ways
// (model/FewestChords.h), corners exactly, filled by the font's rule as the kernel's
// failures are; the kernel's faces take no part.
TextFaces BuildPlantBoundTextFaces(const std::vector<LineGlyph>& glyphs, double bound, PlantBoundGlyphCache& cache);

}  // namespace vorntext
