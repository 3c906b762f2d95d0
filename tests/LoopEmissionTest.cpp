// WriteLoop on the sampled points of small hand-built wires: headers with their thickness, every sampled point
// written (shared corners twice), and orientation never consulted; and the sampled-edge
// cache's hold on the shapes it names.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "faces/EdgeSamples.h"
#include "faces/FaceLoops.h"
#include "macro/LoopEmission.h"

namespace vorntext {
namespace {

using Lines = std::vector<std::string>;

Lines Loop(const TopoDS_Shape& wire, bool hole, double thickness) {
  EdgeSampleCache samples;
  std::vector<gp_Pnt> points;
  SampleWire(wire, kCurvatureDeflection, kCurvatureDeflection, &samples, points);
  return test::StreamLines([&](MacroStream& s) { WriteLoop(s, AsWrittenPoints(points), hole, thickness); });
}

TopoDS_Wire Square() { return test::SquareWire(0, 0, 10); }

TEST(LoopEmission, OneStraightEdgeGivesItsTwoEnds) {
  const TopoDS_Wire wire = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0)));
  EXPECT_EQ(Loop(wire, false, 0.1), (Lines{"new extr height 0.100000", "new loop",
                                           "new vert position E0.000000 N0.000000 U0.000000",
                                           "new vert position E10.000000 N0.000000 U0.000000"}));
}

TEST(LoopEmission, ClosedSquareWritesEveryCornerOfEveryEdge) {
  const Lines lines = Loop(Square(), true, 0.1);
  const Lines expected = {
      "new nxtr height 0.200000 new loop",
      "new vert position E0.000000 N0.000000 U0.000000",  "new vert position E10.000000 N0.000000 U0.000000",
      "new vert position E10.000000 N0.000000 U0.000000", "new vert position E10.000000 N10.000000 U0.000000",
      "new vert position E10.000000 N10.000000 U0.000000", "new vert position E0.000000 N10.000000 U0.000000",
      "new vert position E0.000000 N10.000000 U0.000000", "new vert position E0.000000 N0.000000 U0.000000",
  };
  EXPECT_EQ(lines, expected);
}

TEST(LoopEmission, OrientationIsNeverConsulted) {
  const TopoDS_Wire forward = Square();
  const Lines a = Loop(forward.Oriented(TopAbs_FORWARD), false, 1.0);
  EXPECT_EQ(a, Loop(forward.Oriented(TopAbs_REVERSED), false, 1.0));
  EXPECT_EQ(a.size(), 10u);
}

TEST(LoopEmission, NegativeThicknessIsWrittenAsItIsAndDoubledForHoles) {
  EXPECT_EQ(Loop(Square(), false, -0.5)[0], "new extr height -0.500000");
  EXPECT_EQ(Loop(Square(), true, -0.5)[0], "new nxtr height -1.000000 new loop");
}

TEST(LoopEmission, WireWithoutEdgesWritesTheHeaderAlone) {
  TopoDS_Wire empty;
  BRep_Builder().MakeWire(empty);
  EXPECT_EQ(Loop(empty, false, 0.1), (Lines{"new extr height 0.100000", "new loop"}));
}

TEST(EdgeSampleCache, KeepsTheShapesItsEntriesNameAlive) {
  EdgeSampleCache samples;
  const TopoDS_TShape* sampled = nullptr;
  {
    const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0));
    sampled = edge.TShape().get();
    SampledEdgePoints(edge, kCurvatureDeflection, samples);
  }
  // Only the cache holds the first edge now: new edges, as a text after a given-up
  // font builds them, never take its address and so never its points.
  for (int i = 0; i < 100; ++i) {
    const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(0, 20 + i, 0));
    ASSERT_NE(edge.TShape().get(), sampled);
    ASSERT_EQ(SampledEdgePoints(edge, kCurvatureDeflection, samples).back().Y(), 20 + i);
  }
}

}  // namespace
}  // namespace vorntext
