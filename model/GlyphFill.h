// GlyphFill: the area that a glyph's font fills, against the area that its written
// faces build, and faces made from the font's own fill. Areas are in written units
// (one per six-decimal unit of the macro, as Clipper's integers), so that a face made
// here is written with exactly its points.
//
// The font's fill is its filling rule over all the glyph's contours, whatever they do
// (cross, overlap, touch, run either way): the non-zero rule, or the even-odd rule for
// an outline that asks for it. The area of written faces is what PDMS builds of them:
// each face's outer loop less its holes, each further loop solid, all faces together.
// The polygon work is the Clipper library's.
#pragma once

#include <vector>

#include "model/PlacedText.h"

namespace vorntext {

// How a font's outline fills: by the non-zero winding rule (TrueType's and CFF's), or by
// the even-odd rule where the outline asks for it.
enum class FillRule { kNonZero, kEvenOdd };

// A glyph's contours as closed polygons of written points (the first not repeated).
struct FontOutline {
  std::vector<std::vector<WrittenPoint>> contours;
  FillRule rule = FillRule::kNonZero;
};

// An outline traced finely, to be kept at the fewest vertices within a bound
// (model/FewestChords.h): each point's corner flag, contour by contour, and the bound
// and the tracing's own (model units).
struct FineTracing {
  std::vector<std::vector<bool>> corners;
  double bound = 0.0, traced = 0.0;
};

// Whether the faces, as PDMS builds them, cover what their font fills over the same
// loops as drawn (each loop in the direction written, under the font's rule): no loop was given a role or a face that the font's rule
// does not give it. Both areas are made of the same points, so they agree exactly
// where the faces are right; they are compared along lines of constant y, spacing
// apart (model units), so that a loop in a wrong role that is taller than twice the
// spacing is found.
bool FacesFillTheirLoops(const std::vector<TextFace>& faces, FillRule rule, double spacing);

// The outline's fill as faces: each outer boundary with the holes directly inside it;
// an island inside a hole is a face of its own. Outer loops run counter-clockwise,
// holes clockwise, each closed by its first point again, as the macro writes a loop;
// faces come in the order of their outer loops' lowest, then leftmost, points; points
// closer than a few written units are merged. With a fine tracing, each boundary of the fill
// is kept at the fewest vertices that keep within the bound of it: its corners, and
// the points where contours cross, exactly (the fill is made before the chords, so
// that where contours cross at a shallow angle no chord strays further).
std::vector<TextFace> FacesOfOutline(const FontOutline& outline, const FineTracing* tracing = nullptr);

// For a face made so whose loop touches itself (where the font's contour meets itself,
// or a crossing rounded onto another edge): each point on or beside another edge of
// its loop moves off it, to the side of its neighbours, by a millionth of the loop's
// size (at least two written units), so that the polygon check, which compares points
// on a grid of about a ten-millionth of a loop's size, sees them apart.
void MovePointsOffTheirLoops(TextFace& face);

}  // namespace vorntext
