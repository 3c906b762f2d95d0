// Face solids: which wires become extrusions and which holes, and the two lines that
// tie each hole to its face's outer extrusion. Vertex lines are left out of the
// comparisons; LoopEmissionTest covers them.
#include <BRep_Builder.hxx>
#include <Geom_Plane.hxx>
#include <ShapeAnalysis.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "faces/TextFaces.h"
#include "macro/LoopEmission.h"
#include "glyphs/GlyphOutline.h"

namespace vorntext {
namespace {

using Lines = std::vector<std::string>;

const std::string kExtr = "new extr height 0.100000";
const std::string kNxtr = "new nxtr height 0.200000 new loop";
const std::string kLoop = "new loop";
const std::string kKeep = "!aOuterLoop = extr";
const std::string kBack = "!!ce = !aOuterLoop";

Lines Skeleton(const std::function<void(MacroStream&)>& write) {
  Lines kept;
  for (const std::string& line : test::StreamLines(write)) {
    if (line.rfind("new vert position ", 0) != 0) kept.push_back(line);
  }
  return kept;
}

Lines FaceSkeleton(const TopoDS_Face& face) {
  EdgeSampleCache samples;
  TextFaces faces;
  AddTextFace(face, ShapeAnalysis::OuterWire(face), 0, kCurvatureDeflection, samples, faces);
  return Skeleton([&](MacroStream& s) {
    for (const TextFace& written : faces.faces) WriteFace(s, written, 0.1);
  });
}

Lines GlyphSkeleton(const std::string& text) {
  GlyphFontCache fonts;
  const TextOutline outline = BuildTextOutline(DecodeJobText(text, TextEncoding::kCodePage936), 10, "DejaVu Sans", fonts);
  EdgeSampleCache samples;
  const TextFaces faces = BuildTextFaces(outline.glyphs, outline.faces, outline.fontSize, samples);
  return Skeleton([&](MacroStream& s) {
    for (const TextFace& face : faces.faces) WriteFace(s, face, 0.1);
  });
}

TEST(FaceSolids, GlyphsWithNoneOneAndTwoHoles) {
  EXPECT_EQ(GlyphSkeleton("I"), (Lines{kExtr, kLoop, kKeep}));
  EXPECT_EQ(GlyphSkeleton("D"), (Lines{kExtr, kLoop, kKeep, kBack, kNxtr}));
  EXPECT_EQ(GlyphSkeleton("8"), (Lines{kExtr, kLoop, kKeep, kBack, kNxtr, kBack, kNxtr}));
  EXPECT_EQ(GlyphSkeleton(""), Lines{});
}

// A wire drawn against the outer one is a hole whatever the kernel's orientation flag
// (PostScript outlines give holes that are not reversed); one drawn the same way is a
// stroke overlapping the face, another extrusion.
TEST(FaceSolids, InnerWireDrawnAgainstTheOuterOneIsAHole) {
  const auto inner = [](double x0, bool clockwise, TopAbs_Orientation flag) {
    return TopoDS::Wire(test::SquareWire(x0, x0, 1, clockwise).Oriented(flag));
  };
  const TopoDS_Face face = test::PlaneFace(test::SquareWire(0, 0, 10), {inner(2, true, TopAbs_FORWARD),
                                                                         inner(4, false, TopAbs_REVERSED),
                                                                         inner(6, true, TopAbs_REVERSED)});
  EXPECT_EQ(FaceSkeleton(face), (Lines{kExtr, kLoop, kKeep, kBack, kNxtr, kExtr, kLoop, kBack, kNxtr}));
}

TEST(FaceSolids, FaceWithoutWiresWritesNothing) {
  BRep_Builder builder;
  TopoDS_Face face;
  builder.MakeFace(face, new Geom_Plane(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 1e-7);
  EXPECT_EQ(FaceSkeleton(face), Lines{});
}

}  // namespace
}  // namespace vorntext
