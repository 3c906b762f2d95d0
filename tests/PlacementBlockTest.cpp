// The placement block line by line, the up-direction tolerance at its bound, the
// position for negative heights, and the failure lines.
#include <cmath>

#include <gp.hxx>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "macro/PlacementBlock.h"
#include "outline/TextPlacement.h"

namespace vorntext {
namespace {

using Lines = std::vector<std::string>;

Lines Block(const gp_Ax2& placement, double height, bool batch) {
  return test::StreamLines([&](MacroStream& s) { WritePlacementBlock(s, TextPlacementOf(placement, height), batch); });
}

TEST(PlacementBlock, SingleTextOfHeightTen) {
  // gp::XOY()'s X direction is (1, 0, -0): the kernel's cross products leave a negative
  // zero in it, and the block writes what the kernel holds.
  const Lines expected = {
      "!aPos = object Position('E5.200000N0.000000U0.000000')",
      "!aDir = object Direction()",
      "!aDir.east = 1.000000",
      "!aDir.north = 0.000000",
      "!aDir.up = -0.000000",
      "!aDir.Origin  = world ",
      "!aDx = object Direction()",
      "!aDx.east = 0.000000",
      "!aDx.north = 0.000000",
      "!aDx.up = 1.000000",
      "!aDx.Origin  = world ",
      "!aOri = object Orientation('U is $!aDir and X is $!aDx')",
      "new subs ",
  };
  EXPECT_EQ(Block(gp::XOY(), 10.0, false), expected);
}

TEST(PlacementBlock, BatchItemWhoseXDirectionIsVertical) {
  const gp_Ax2 placement(gp_Pnt(1000, 2000, 3000), gp_Dir(-1, 0, 0));
  ASSERT_TRUE(placement.XDirection().IsParallel(gp::DZ(), 1e-12));
  const Lines lines = Block(placement, 50.0, true);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], "!aPos = object Position('E1000.000000N2000.000000U3026.000000')");
  EXPECT_EQ(lines[2], "!aDir.east = 0.000000");
  EXPECT_EQ(lines[3], "!aDir.north = 0.000000");
  EXPECT_EQ(lines[4], "!aDir.up = 1.000000");
  EXPECT_EQ(lines[7], "!aDx.east = -1.000000");
  EXPECT_EQ(lines[12], "new subs position $!aPos orientation $!aOri");
}

// A placement whose X direction makes the angle a with +Z (or with -Z).
gp_Ax2 TiltedFromVertical(double a, bool down) {
  return gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(std::cos(a), 0, down ? std::sin(a) : -std::sin(a)),
                gp_Dir(std::sin(a), 0, down ? -std::cos(a) : std::cos(a)));
}

double AngleFromVertical(const gp_Ax2& placement, bool down) {
  const double a = placement.XDirection().Angle(gp::DZ());
  return down ? 3.141592653589793 - a : a;
}

// A placement whose measured angle from the vertical is the largest one at or below
// the bound. Against +Z the bound itself is met; against -Z, pi - a moves in steps of
// pi's last bit (4.4e-16), so the closest value below 1e-7 stands for it.
gp_Ax2 AtTheBound(double bound, bool down) {
  gp_Ax2 best = TiltedFromVertical(0.0, down);
  double bestAngle = 0.0;
  for (int i = -1000; i <= 1000; ++i) {
    const gp_Ax2 placement = TiltedFromVertical(bound * (1.0 + i * 1e-11), down);
    const double angle = AngleFromVertical(placement, down);
    if (angle <= bound && angle > bestAngle) best = placement, bestAngle = angle;
  }
  EXPECT_GT(bestAngle, bound - 1e-15);
  if (!down) {
    EXPECT_EQ(bestAngle, bound);
  }
  return best;
}

TEST(PlacementBlock, UpIsExactlyVerticalWithinTheToleranceOnly) {
  for (const bool down : {false, true}) {
    SCOPED_TRACE(down ? "-Z" : "+Z");
    const gp_Dir replaced = UpDirection(AtTheBound(1e-7, down));
    EXPECT_EQ(replaced.X(), 0.0);
    EXPECT_EQ(replaced.Y(), 0.0);
    EXPECT_EQ(replaced.Z(), 1.0);
    const gp_Ax2 beyond = TiltedFromVertical(2e-7, down);
    ASSERT_GT(AngleFromVertical(beyond, down), 1.5e-7);
    const gp_Dir kept = UpDirection(beyond);
    EXPECT_EQ(kept.X(), beyond.XDirection().X());
    EXPECT_EQ(kept.Z(), beyond.XDirection().Z());
    EXPECT_NE(kept.X(), 0.0);
  }
}

TEST(PlacementBlock, NegativeHeightPutsTheTextOnTheOtherSide) {
  const gp_Ax2 placement(gp_Pnt(1000, 2000, 3000), gp_Dir(-1, 0, 0));
  EXPECT_EQ(Block(placement, -50.0, true)[0], "!aPos = object Position('E1000.000000N2000.000000U2974.000000')");
  EXPECT_EQ(Block(gp::XOY(), -10.0, false)[0], "!aPos = object Position('E-5.200000N0.000000U0.000000')");
}

TEST(PlacementBlock, FailureLines) {
  const Lines lines = test::StreamLines([](MacroStream& s) { WriteFailureLines(s); });
  EXPECT_EQ(lines, (Lines{"$p Build text failed!", "$S+  -- Synonym translation ON"}));
}

}  // namespace
}  // namespace vorntext
