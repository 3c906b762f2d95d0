// GlyphBudget: what one glyph may cost to build. A glyph of thousands of contours (the
// kernel nests its wires pair by pair: 4,000 squares took 98 s), of more points than
// FreeType holds for a glyph, or whose contours cross one another thousands of times (the union works
// through every crossing: a star of 4,001 points took 156 s and 288 MB) is left out of
// its text with a warning that names the character and its font; the check itself
// costs a few milliseconds at most, before the kernel builds anything of the glyph.
// Every glyph of the fonts the set-up installs is far within it (their characters of
// the Basic Multilingual Plane): at most 64 contours, 930 points and 40 crossings.
//
// Crossings are counted on each contour's control polygon (its on- and off-curve
// points in order), which a curve's crossings follow, and counting stops at the budget.
#pragma once

#include <cstddef>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vorntext {

inline constexpr int kMaxGlyphContours = 1000;
// Near FreeType's own most (32,767): a contour of 30,000 points that crosses nothing is
// built from its contours in a second.
inline constexpr int kMaxGlyphPoints = 32000;
inline constexpr std::size_t kMaxGlyphCrossings = 2000;

bool WithinGlyphBudget(const FT_Outline& outline);

// The crossings of the outline's control polygons, counted up to limit + 1.
std::size_t ControlPolygonCrossings(const FT_Outline& outline, std::size_t limit);

}  // namespace vorntext
