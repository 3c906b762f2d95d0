// FewestChords: the fewest points of a finely traced closed contour whose chords keep
// within a bound of it, both ways.
//
// The contour is a closed polygon of points on the outline (the first not repeated),
// traced finely enough that the outline between two neighbours strays at most
// `traced` from their chord; some of its points are corners (where the outline's
// tangent jumps), which are kept exactly. Between corners (around the whole contour
// where it has none, from its first point) each chord reaches as far along the
// contour as it can while every traced point between its ends lies within
// bound - traced of it and those points follow one another along it (so that the
// chord also lies within the bound of the outline): the greedy reach, which keeps
// within a few percent of the fewest for a curve. A straight piece of the outline is
// one chord; a smooth run of pieces gets points only where it bends. Corners and the
// ends of straight pieces lie on the outline; a point between two chords that bend
// the same way stands off it toward the bend by half the larger chord's sag, so that
// the chords cross the outline instead of cutting inside it: each keeps within the
// bound on either side, and a round glyph keeps its area.
#pragma once

#include <cstddef>
#include <vector>

namespace vorntext {

struct TracedPoint {
  double x = 0.0, y = 0.0;
  bool corner = false;
};

// The points kept, in the contour's order, the first of them its first corner (its
// first point where it has none); the contour as it is for fewer than four points.
std::vector<TracedPoint> FewestChords(const std::vector<TracedPoint>& contour, double bound, double traced);

}  // namespace vorntext
