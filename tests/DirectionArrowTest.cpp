// The batch arrow: its outline from the text's right end and the font size, and where
// it is written (batch items only, after the solids, also for an empty text, never
// after failure lines).
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "outline/DirectionArrow.h"
#include "macro/LoopEmission.h"
#include "app/JobRun.h"

namespace vorntext {
namespace {

using Lines = std::vector<std::string>;

TEST(DirectionArrow, OutlineOfTheWorkedExample) {
  const Lines lines = test::StreamLines([](MacroStream& s) { WriteLoop(s, ArrowLoop(25.0, 6.0), false, 0.5); });
  const Lines expected = {
      "new extr height 0.500000",
      "new loop",
      "new vert position E25.000000 N0.600000 U0.000000",
      "new vert position E29.800000 N0.600000 U0.000000",
      "new vert position E29.800000 N1.800000 U0.000000",
      "new vert position E32.200000 N0.000000 U0.000000",
      "new vert position E29.800000 N-1.800000 U0.000000",
      "new vert position E29.800000 N-0.600000 U0.000000",
      "new vert position E25.000000 N-0.600000 U0.000000",
  };
  EXPECT_EQ(lines, expected);
}

TEST(DirectionArrow, SumsAreFormedStepByStep) {
  const auto v = ArrowOutline(25.0, 6.0);
  EXPECT_EQ(v[2].Y(), 6.0 * 0.1 + 6.0 * 0.2);  // not 6.0 * 0.3
  EXPECT_NE(v[2].Y(), 6.0 * 0.3);
  EXPECT_EQ(v[4].Y(), -(6.0 * 0.1) - 6.0 * 0.2);
}

TEST(DirectionArrow, NegativeSizeTurnsTheOutlineAboutItsOrigin) {
  const auto v = ArrowOutline(25.0, -6.0);
  EXPECT_DOUBLE_EQ(v[3].X(), 25.0 - 7.2);  // the tip now points along -x
  EXPECT_DOUBLE_EQ(v[0].Y(), -0.6);
  EXPECT_DOUBLE_EQ(v[2].Y(), -1.8);
  EXPECT_DOUBLE_EQ(v[4].Y(), 1.8);
}

TEST(DirectionArrow, ZerosArePositive) {
  for (const gp_XYZ& v : ArrowOutline(0.0, 0.0)) {
    EXPECT_FALSE(std::signbit(v.X()));
    EXPECT_FALSE(std::signbit(v.Y()));
    EXPECT_FALSE(std::signbit(v.Z()));
  }
}

int ArrowCount(const std::string& macro) {
  int count = 0;
  const Lines lines = test::MacroLines(macro);
  for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
    // The arrow is the only extrusion whose first vertex is followed by six more
    // vertices and then a line that is not a vertex; glyph loops here are longer.
    if (lines[i].rfind("new extr height", 0) == 0 && i + 9 <= lines.size() &&
        (i + 9 == lines.size() || lines[i + 9].rfind("new vert", 0) != 0) && lines[i + 8].rfind("new vert", 0) == 0 &&
        lines[i + 2].find(" U0.000000") != std::string::npos && lines[i + 5].find(" N0.000000 ") != std::string::npos) {
      ++count;
    }
  }
  return count;
}

TEST(DirectionArrow, FollowsBuiltBatchItemsOnly) {
  auto item = [](const std::string& text, double height) {
    TextItem i;
    i.text = text;
    i.anchor = WorldVector{0, 0, 0};
    i.direction = WorldVector{1, 0, 0};
    i.height = height;
    return i;
  };
  const std::string batch = test::MacroBytes([&](const std::string& path) {
    WriteJobMacro(test::BatchRecord({item("I", 10), item("", 10), item(" ", 10), item("I", 0)},
                                    TextEncoding::kCodePage936, "DejaVu Sans"),
                  path);
  });
  EXPECT_EQ(ArrowCount(batch), 2);
  const Lines lines = test::MacroLines(batch);
  // The empty text: its SUBS line, then the arrow straight away, starting at the origin.
  const auto subs = std::find(lines.begin(), lines.end(), "new subs position $!aPos orientation $!aOri");
  const auto second = std::find(subs + 1, lines.end(), "new subs position $!aPos orientation $!aOri");
  ASSERT_NE(second, lines.end());
  EXPECT_EQ(second[1], "new extr height 0.500000");
  EXPECT_EQ(second[3], "new vert position E0.000000 N0.600000 U0.000000");

  const std::string single = test::MacroBytes([](const std::string& path) {
    WriteJobMacro(test::SingleTextRecord("I", TextEncoding::kCodePage936, "DejaVu Sans"), path);
  });
  EXPECT_EQ(ArrowCount(single), 0);
}

}  // namespace
}  // namespace vorntext
