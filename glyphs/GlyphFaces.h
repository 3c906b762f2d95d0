// GlyphFaces: the faces of a text's glyphs in the order the macro writes them.
//
// Glyphs come in the order of the text, as the text builder laid them out
// (TextLine.h): each glyph's shape is a face or a compound of faces. Every occurrence
// counts, so a glyph that stands twice in the text is listed twice,
// each time with its own location. Inside one glyph of several faces the kernel's own
// order follows a map hashed on addresses and changes from run to run; those faces are
// put in a stable order instead: by x, then y, of the first vertex of the face's outer
// wire, in the shape's coordinates. A glyph of one face keeps the explorer's order.
//
// Each face comes with its outer wire (ShapeAnalysis::OuterWire, null for a face
// without wires), found once here for the sort and for the face solids alike.
#pragma once

#include <cstdint>
#include <vector>

#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include "glyphs/TextLine.h"

namespace vorntext {

struct GlyphFace {
  TopoDS_Face face;
  TopoDS_Wire outer;
  int glyph = 0;  // 0-based: which glyph of the line
};

// The faces of the glyphs that have a shape.
std::vector<GlyphFace> GlyphFaces(const std::vector<LineGlyph>& glyphs);

// Whether the kernel's layout skips the character without a glyph: a blank, a tab, a
// line feed, or a control code it ignores (CR, BEL, FF, BS, VT).
bool LayoutDrawsNothing(std::uint32_t character);

}  // namespace vorntext
