// The faces of one text's glyphs as the macro writes them (model/PlacedText.h), glyph
// by glyph in text order, each glyph's faces in GlyphFaces order.
//
// Per face: the outer wire (ShapeAnalysis::OuterWire) is the outer loop. Then every
// other wire of the face, in the face's wire-explorer order: a wire that is the outer
// wire's partner (same TShape, whatever its location or orientation) is skipped; a
// wire drawn against the outer one (its sampled loop turns the other way) is a hole;
// one drawn the same way is a further loop (kExtra), a stroke overlapping the face.
// That is the fonts' own non-zero filling rule, for TrueType and PostScript outlines
// alike (FaceLoops.h). A face without an outer wire gives no face.
//
// The kernel nests a glyph's contours by one point of each, so a contour that crosses
// another can land in the wrong face: a hole of one face (drawn against that face's
// outer contour, inside it and in none of its holes: FilledHoles, model/LoopValidity.h)
// can come as a further loop of another face, or as a face of its own. Such a loop is
// moved to the face whose hole it is, after that face's own holes; a face left without
// loops goes. (A face whose outer loop is such a hole but that has loops of its own
// stays as it is.)
//
// Glyphs whose loops run opposite ways (a TrueType font's and a PostScript fallback's)
// may overlap; a face that stands inside another glyph's solid turning against it would
// read as a filled hole, and is written turned round, which PDMS builds alike.
//
// Then each glyph's faces are held against its font's own contours (KernelFaceCheck.h).
// Where they are not what the font draws, and for a glyph that the kernel made no
// face of or failed on, the glyph's faces are made from its contours under the font's
// filling rule instead (ContourFaces.h), each chord within the bound.
//
// Every loop of the kernel's faces has the points of FaceLoops.h: a face that fails the
// polygon check is sampled finer. What is still no polygon at the finest sampling is
// left out and returned: a face whose outer loop fails, with all its other loops; a
// hole or a further loop that fails, alone.
#pragma once

#include <cstdint>
#include <vector>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

#include "faces/EdgeSamples.h"
#include "faces/FaceList.h"
#include "faces/FaceLoops.h"
#include "glyphs/GlyphFaces.h"
#include "glyphs/TextLine.h"
#include "model/PlacedText.h"

namespace vorntext {

// One face, its outer wire (ShapeAnalysis::OuterWire, null for a face without one)
// found by the caller, added to faces; character only labels what is left out.
void AddTextFace(const TopoDS_Face& face, const TopoDS_Wire& outer, std::uint32_t character, double bound,
                 EdgeSampleCache& samples, TextFaces& faces);
// Moves the filled holes of a glyph's faces to the faces whose holes they are (above).
void MoveFilledHoles(std::vector<TextFace>& faces);
// The faces of a text's line (TextOutline, GlyphOutline.h): its glyphs and the faces of
// their kernel shapes, at the text's font size, every chord within its bound
// (DeviationBound, EdgeSamples.h).
TextFaces BuildTextFaces(const std::vector<LineGlyph>& glyphs, const std::vector<GlyphFace>& glyphFaces,
                         double fontSize, EdgeSampleCache& samples);

}  // namespace vorntext
