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
//
// A glyph of few points can still be huge in what it becomes: its contours are traced
// into points within the bound (GlyphContours.h), as many as its curves' bends over
// the bound need, and the polygon work on them grows faster than they do (10 rings of
// 16 quadratic pieces, 1,000 em across: 655,370 points and 257 s unset at height
// 10,000,000, 35 s at the finest plant's bound). So a glyph is also left out when it
// is more than kMaxGlyphEms across or traced into more than kMaxGlyphTracedPoints
// points. The installed fonts' largest glyph spans 4.5 em; the most points any of
// their glyphs is traced into is 177,000 (龘 of AR PL UKai CN unset at height
// 10,000,000, 1.9 s), 11,000 at the finest plant's bound.
#pragma once

#include <cstddef>

#include <StdPrs_BRepFont.hxx>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace vorntext {

inline constexpr int kMaxGlyphContours = 1000;
// Near FreeType's own most (32,767): a contour of 30,000 points that crosses nothing is
// built from its contours in a second.
inline constexpr int kMaxGlyphPoints = 32000;
inline constexpr std::size_t kMaxGlyphCrossings = 2000;

inline constexpr double kMaxGlyphEms = 32.0;
inline constexpr std::size_t kMaxGlyphTracedPoints = 250'000;

// The outline is font's (renderGlyphOutline), of its font size in model units; tracing
// is how finely its contours are traced for the glyph's faces or their check (model
// units).
bool WithinGlyphBudget(StdPrs_BRepFont& font, const FT_Outline& outline, double fontSize, double tracing);

// The crossings of the outline's control polygons, counted up to limit + 1.
std::size_t ControlPolygonCrossings(const FT_Outline& outline, std::size_t limit);

}  // namespace vorntext
