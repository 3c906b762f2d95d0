// KernelFaceCheck: whether the faces the kernel made of one glyph are what its font
// draws. They are held against the font's own contours (GlyphContours.h), traced
// finer than the bound: every loop the kernel made (none left out) traces one of the
// contours and every contour has its loop, within the bound; and the faces fill what
// the font's rule fills over those loops (model/GlyphFill.h). A contour the kernel
// dropped or gave to the wrong face, or a curve it built wrong, fails the check.
// Points of both sides are compared as model-unit points (gp_XY), the loops' as a
// reader of the macro gets them back.
#pragma once

#include "faces/EdgeSamples.h"
#include "faces/FaceList.h"
#include "glyphs/TextLine.h"

namespace vorntext {

// The check of the kernel's faces of the glyph at the text's font size. Remembered for
// the glyph at its place (EdgeSampleCache::glyphFills), whose faces have the same
// points wherever it stands so.
bool KernelFacesFill(const LineGlyph& glyph, const TextFaces& faces, double fontSize, EdgeSampleCache& samples);

}  // namespace vorntext
