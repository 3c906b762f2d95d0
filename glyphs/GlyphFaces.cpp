/*
 * Flattens the glyphs' shapes into one list of faces, glyph by glyph, each face paired with its
 * outer wire and its glyph's index. Faces within a glyph are sorted by a point taken from that
 * wire, so the order does not hang on how the explorer happens to visit them.
 */
#include "glyphs/GlyphFaces.h"

#include <algorithm>

#include <BRep_Tool.hxx>
#include <Font_TextFormatter.hxx>
#include <ShapeAnalysis.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

namespace vorntext {
namespace {

struct KeyedFace {
  GlyphFace glyphFace;
  gp_Pnt key;
};

// The first vertex of the face's outer wire, with every location applied; a face
// without one sorts first.
gp_Pnt SortKey(const TopoDS_Wire& outer) {
  if (outer.IsNull()) return gp_Pnt(-RealLast(), -RealLast(), 0.0);
  TopExp_Explorer edges(outer, TopAbs_EDGE);
  if (!edges.More()) return gp_Pnt(-RealLast(), -RealLast(), 0.0);
  const TopoDS_Vertex first = TopExp::FirstVertex(TopoDS::Edge(edges.Current()));
  if (first.IsNull()) return gp_Pnt(-RealLast(), -RealLast(), 0.0);
  return BRep_Tool::Pnt(first);
}

void AppendGlyph(const TopoDS_Shape& glyph, int index, std::vector<GlyphFace>& faces) {
  std::vector<KeyedFace> keyed;
  for (TopExp_Explorer it(glyph, TopAbs_FACE, TopAbs_SHAPE); it.More(); it.Next()) {
    const TopoDS_Face face = TopoDS::Face(it.Current());
    // The key stays at the origin until the sort needs it, so a glyph of one face never looks up a
    // vertex.
    keyed.push_back({{face, ShapeAnalysis::OuterWire(face), index}, gp_Pnt()});
  }
  if (keyed.size() > 1) {
    for (KeyedFace& k : keyed) k.key = SortKey(k.glyphFace.outer);
    // Coordinates are compared exactly, as a tolerance could break the consistent ordering the
    // sort requires. Faces with equal x and y keep the explorer's order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const KeyedFace& a, const KeyedFace& b) {
      if (a.key.X() != b.key.X()) return a.key.X() < b.key.X();
      return a.key.Y() < b.key.Y();
    });
  }
  for (KeyedFace& k : keyed) faces.push_back(k.glyphFace);
}

}  // namespace

std::vector<GlyphFace> GlyphFaces(const std::vector<LineGlyph>& glyphs) {
  std::vector<GlyphFace> faces;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    // A glyph without a shape still uses up its index: if the second of three has none, the faces
    // carry 0 and 2.
    if (!glyphs[i].shape.IsNull()) AppendGlyph(glyphs[i].shape, static_cast<int>(i), faces);
  }
  return faces;
}

bool LayoutDrawsNothing(std::uint32_t c) {
  // Font_TextFormatter's own filter, invisible symbols excluded.
  return c == '\n' || c == ' ' || c == '\t' || Font_TextFormatter::IsCommandSymbol(c);
}

}  // namespace vorntext
