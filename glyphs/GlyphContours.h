// GlyphContours: one glyph's contours as its font draws them: the FreeType outline
// that the kernel builds the glyph's faces from (its glyph font's own face, or the
// fallback face it takes the character from), as closed polygons in model units at the
// glyph's place in the text.
//
// Every point lies on the outline: its on-curve points, and points of its quadratic
// and cubic pieces at even steps, as many as keep each chord within the bound of the
// piece (a piece's chord strays at most |P0 - 2 P1 + P2| h^2 / 4 from a quadratic, and
// 3/4 of the larger such second difference times h^2 from a cubic, for a step h of its
// parameter). Each contour's box is FreeType's exact box of its curves.
//
// The polygons serve the glyph's fill (model/GlyphFill.h): its non-zero rule over every
// contour, whichever way each runs, is what the font fills.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <StdPrs_BRepFont.hxx>
#include <gp_XY.hxx>

#include "model/GlyphFill.h"

struct FT_Outline_;  // FreeType's FT_Outline

namespace vorntext {

// A turn of the tangent this large is a corner that a designer drew; the few degrees
// by which the pieces of a hand-drawn brush curve (AR PL UKai) meet are none.
inline constexpr double kCornerAngle = 0.35;  // radians, about 20 degrees
// Its tangent, written out: the turn is told by plain arithmetic, which every system
// rounds alike (its trigonometry may differ in the last bit).
inline constexpr double kCornerTangent = 0.36502849483042454;

// How finely the faces' work traces a glyph's contours: the check of the kernel's faces
// within an eighth of the specified bound (KernelFaceCheck.h), a plant's bound's glyphs
// within a 32nd of it (ContourFaces.h): the chords keep the rest, and the points they
// may end at lie close enough together that the fewest chords are found within a few
// percent.
inline constexpr double kCheckTracingShare = 1.0 / 8.0;
inline constexpr double kBoundTracingShare = 1.0 / 32.0;

struct ContourBox {
  gp_XY min{0.0, 0.0}, max{0.0, 0.0};
};

struct GlyphContours {
  std::vector<std::vector<gp_XY>> contours;  // closed: the first point is not repeated
  // Each contour's corners, point by point: on-curve points where the outline's tangent
  // turns by more than kCornerAngle (a smooth join of pieces is none).
  std::vector<std::vector<bool>> corners;
  // Each contour's exact box (of its curves, not of its control points), in order;
  // empty for a contour of fewer than three points, of which the kernel builds no loop.
  std::vector<std::optional<ContourBox>> boxes;
  FillRule rule = FillRule::kNonZero;
};

// How many points the glyph's contours are traced into within the bound (the
// outline being the font's, as renderGlyphOutline gives it): what the polygon work on
// them costs grows with them, whatever the font's own points.
std::size_t TracedPoints(StdPrs_BRepFont& font, const FT_Outline_& outline, double bound);

// The glyph's contours, corner being where the text puts its origin; none when the
// font has no outline for the character or FreeType cannot walk it.
GlyphContours FontContours(StdPrs_BRepFont& font, std::uint32_t character, const gp_XY& corner, double bound);

}  // namespace vorntext
