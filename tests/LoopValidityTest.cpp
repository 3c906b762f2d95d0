// Every loop a polygon that PDMS can extrude: the polygon rules on small hand-made
// loops; glyphs that the standard sampling breaks at small heights come out of the
// binary as valid loops (the preview's check), in both encodings; and what cannot be
// made valid is left out of the macro and named in one warning line.

#include <algorithm>

#include <TopoDS.hxx>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "faces/FaceLoops.h"
#include "faces/TextFaces.h"
#include "macro/LoopEmission.h"
#include "model/LoopValidity.h"
#include "outline/TextNotes.h"
#include "preview/MacroReader.h"

namespace vorntext {
namespace {

using Points = std::vector<LoopPoint>;

TEST(LoopValidity, RulesOnHandMadeLoops) {
  const struct {
    const char* name;
    Points points;
    LoopFault fault;
  } cases[] = {
      {"triangle, closed, with repeated points", {{0, 0}, {0, 0}, {4, 0}, {4, 0}, {0, 3}, {0, 0}}, LoopFault::kNone},
      {"either winding", {{0, 0}, {0, 3}, {4, 0}}, LoopFault::kNone},
      // The ends of a closed contour rounded a unit apart (the hole of "A" at height 24),
      // checked as written: the first edge crosses the last just right of its end, a
      // notch (the writer joins these ends, JoinsPointsOneUnitApart below).
      {"ends a unit apart",
       {{-1.930078, -1.110938}, {-0.113727, 3.814423}, {1.930078, -1.110937}, {-1.930078, -1.110937}},
       LoopFault::kCrossesItself},
      {"two equal vertex lines", {{1, 1}, {1, 1}}, LoopFault::kTooFewPoints},
      {"two distinct points", {{0, 0}, {4, 0}, {0, 0}}, LoopFault::kTooFewPoints},
      {"all on one line", {{0, 0}, {2, 0}, {4, 0}, {0, 0}}, LoopFault::kNoArea},
      {"crossing itself", {{0, 0}, {4, 4}, {4, 0}, {0, 2}, {0, 0}}, LoopFault::kCrossesItself},
      {"zero-width spur", {{0, 0}, {4, 0}, {4, 4}, {4, 6}, {4, 4}, {0, 4}, {0, 0}}, LoopFault::kCrossesItself},
      {"touching itself at a vertex",
       {{0, 0}, {4, 0}, {2, 2}, {4, 4}, {0, 4}, {2, 2}, {0, 0}},
       LoopFault::kCrossesItself},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckLoop(c.points), c.fault) << c.name;

  const Points outer = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  const FaceFaults faults = CheckFace(outer, {{{2, 2}, {4, 2}, {4, 4}, {2, 2}},       // inside
                                              {{0, 5}, {2, 4}, {2, 6}, {0, 5}},       // touches the outline at one point
                                              {{8, 8}, {12, 8}, {12, 9}, {8, 8}},     // crosses the outline
                                              {{20, 20}, {22, 20}, {22, 22}, {20, 20}},  // outside
                                              {{5, 5}, {5, 5}}});                     // collapsed
  EXPECT_EQ(faults.outer, LoopFault::kNone);
  EXPECT_EQ(faults.holes, (std::vector<LoopFault>{LoopFault::kNone, LoopFault::kNone, LoopFault::kOutsideOuter,
                                                  LoopFault::kOutsideOuter, LoopFault::kTooFewPoints}));
  EXPECT_FALSE(faults.Clean());
}

TEST(LoopValidity, FilledHolesAreExtrusionsWhereTheFontHasAHole) {
  using Faces = std::vector<TextFace>;
  const TextLoop outer = test::SquareLoop(LoopRole::kOuter, 0, 0, 10);
  const struct {
    const char* name;
    Faces faces;
    std::vector<FilledHole> filled;
  } cases[] = {
      {"a hole written as a further extrusion (the hole of \"o\" in a PostScript font, before)",
       {{{outer, test::SquareLoop(LoopRole::kExtra, 4, 4, 2, true)}}}, {{0, 1, 0}}},
      {"a face inside another face's solid, turning against it", {{{outer}}, {{test::SquareLoop(LoopRole::kOuter, 4, 4, 2, true)}}},
       {{1, 0, 0}}},
      {"a stroke drawn the same way as the contour around it, overlapping it",
       {{{outer, test::SquareLoop(LoopRole::kExtra, 4, 4, 2)}}}, {}},
      {"a hole", {{{outer, test::SquareLoop(LoopRole::kHole, 4, 4, 2, true)}}}, {}},
      {"an island inside a hole, as in \"回\"",
       {{{outer, test::SquareLoop(LoopRole::kHole, 2, 2, 6, true)}}, {{test::SquareLoop(LoopRole::kOuter, 4, 4, 2, true)}}}, {}},
      {"faces that overlap, neither inside the other", {{{outer}}, {{test::SquareLoop(LoopRole::kOuter, 8, 8, 10, true)}}}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilledHoles(c.faces, std::vector<bool>(c.faces.size(), true)), c.filled) << c.name;
  }
  // A face that failed its own check takes no part.
  EXPECT_EQ(FilledHoles({{{outer}}, {{test::SquareLoop(LoopRole::kOuter, 4, 4, 2, true)}}}, {false, true}),
            std::vector<FilledHole>{});
}

// Among many faces, each loop is held against the faces whose outer loop's box covers
// it, far or near in the text: a frame round 2,500 small squares, with a hole, a
// clockwise square inside the frame's solid (a filled hole) and one in its hole.
TEST(LoopValidity, FilledHolesAreFoundAmongManyFaces) {
  std::vector<TextFace> faces;
  for (int i = 0; i < 2500; ++i) faces.push_back({{test::SquareLoop(LoopRole::kOuter, 200 + (i % 50) * 3, (i / 50) * 3, 1)}});
  const std::size_t frame = faces.size();
  faces.push_back({{test::SquareLoop(LoopRole::kOuter, -100, -100, 500), test::SquareLoop(LoopRole::kHole, 0, 0, 100, true)}});
  const std::size_t filled = faces.size();
  faces.push_back({{test::SquareLoop(LoopRole::kOuter, 150, 150, 5, true)}});  // in the frame's solid
  faces.push_back({{test::SquareLoop(LoopRole::kOuter, 50, 50, 5, true)}});  // in its hole: a counter left open
  EXPECT_EQ(FilledHoles(faces, std::vector<bool>(faces.size(), true)),
            (std::vector<FilledHole>{{filled, 0, frame}}));
}

TEST(LoopValidity, JoinsPointsOneUnitApart) {
  using Pnts = std::vector<gp_Pnt>;
  const double u = 1e-6;  // one written unit
  const struct {
    const char* name;
    Pnts points;
    Pnts joined;
  } cases[] = {
      {"the ends of the hole of A at height 24",
       {{-1.930078, -1.110938, 0}, {-0.113727, 3.814423, 0}, {1.930078, -1.110937, 0}, {-1.930078, -1.110937, 0}},
       {{-1.930078, -1.110938, 0}, {-0.113727, 3.814423, 0}, {1.930078, -1.110937, 0}, {-1.930078, -1.110938, 0}}},
      {"a run, each a unit from the one before it, joins to its first point",
       {{0, 0, 0}, {4, 0, 0}, {4 + u, 0, 0}, {4 + u, u, 0}, {4, 4, 0}},
       {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 4, 0}}},
      {"two units apart stay apart", {{0, 0, 0}, {4, 0, 0}, {4 + 2 * u, 0, 0}}, {{0, 0, 0}, {4, 0, 0}, {4 + 2 * u, 0, 0}}},
      {"a closed triangle is left alone", {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {0, 0, 0}}, {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<WrittenPoint> points = AsWrittenPoints(c.points);
    JoinPointsOneUnitApart(points);
    EXPECT_EQ(points, AsWrittenPoints(c.joined));
  }
  std::vector<WrittenPoint> hole = AsWrittenPoints(cases[0].points);
  const Points read = JoinPointsOneUnitApart(hole);
  ASSERT_EQ(read.size(), hole.size());
  for (std::size_t i = 0; i < hole.size(); ++i) {
    EXPECT_EQ(read[i].x, ReadBack(hole[i].x));
    EXPECT_EQ(read[i].y, ReadBack(hole[i].y));
  }
  EXPECT_EQ(CheckLoop(read), LoopFault::kNone);
}

// Glyphs whose standard sampling breaks a polygon rule at these heights (collapsed
// loops, crossing and touching outlines, holes outside their outline).
struct SmallGlyph {
  const char* utf8;
  const char* gb2312;  // null: ASCII, the same in both encodings
  const char* font;
  double height;
};

const SmallGlyph kSmallGlyphs[] = {
    {"|", nullptr, "DejaVu Sans", 12},
    {"\\", nullptr, "DejaVu Sans", 20},
    {"7", nullptr, "DejaVu Sans", 2},
    {"A", nullptr, "DejaVu Sans", 24},
    {"u", nullptr, "DejaVu Sans", 5},
    {"%", nullptr, "WenQuanYi Micro Hei", 20},
    {"H", nullptr, "WenQuanYi Micro Hei", 8},
    {"\xE6\x97\xA6", "\xB5\xA9", "WenQuanYi Micro Hei", 20},  // 旦
    {"\xE6\x9A\xB4", "\xB1\xA9", "WenQuanYi Micro Hei", 30},  // 暴
    {"\xE6\xB3\xA2", "\xB2\xA8", "WenQuanYi Micro Hei", 20},  // 波
    {"\xE7\x8E\xBB", "\xB2\xA3", "WenQuanYi Micro Hei", 20},  // 玻
    {"\xE6\x8A\xB1", "\xB1\xA7", "WenQuanYi Micro Hei", 3},   // 抱
    {"\xE5\xAE\x9A", "\xB6\xA8", "WenQuanYi Micro Hei", 20},  // 定
    {"\xE8\xAE\xA2", "\xB6\xA9", "WenQuanYi Micro Hei", 20},  // 订
    {"\xE8\x94\xBC", "\xB0\xAA", "WenQuanYi Micro Hei", 5},   // 蔼
    {"\xE6\xA1\x88", "\xB0\xB8", "WenQuanYi Micro Hei", 5},   // 案
};

// One batch per font and encoding, an item per glyph at its own height.
TEST(LoopValidity, SmallGlyphsComeOutAsPolygonsInBothEncodings) {
  for (const bool utf8 : {false, true}) {
    for (const char* font : {"DejaVu Sans", "WenQuanYi Micro Hei"}) {
      SCOPED_TRACE(std::string(font) + (utf8 ? " UTF-8" : " GB2312"));
      std::vector<test::JobItem> items;
      for (const SmallGlyph& g : kSmallGlyphs) {
        if (std::string(g.font) != font) continue;
        items.push_back({utf8 || !g.gb2312 ? g.utf8 : g.gb2312, "0 0 0", "-1 0 0", std::to_string(g.height)});
      }
      const auto count = static_cast<int>(items.size());
      test::ScratchFolder work;
      test::WriteBytes(work.File("VornText.dat"), test::TextBatchJob({font, "0", "0.5", utf8}, items));
      const test::RunResult run = test::RunVorntext(work.path);
      ASSERT_EQ(run.status, 0) << run.output;
      EXPECT_EQ(run.output.find("left out"), std::string::npos) << run.output;
      const preview::MacroReading reading = preview::ReadMacro(test::ReadBytes(work.File("VornText.mac")));
      for (const preview::MacroFault& fault : reading.faults) ADD_FAILURE() << "line " << fault.line << ": " << fault.what;
      ASSERT_EQ(reading.model.texts.size(), static_cast<std::size_t>(count));
      for (const preview::ReadText& read : reading.model.texts) EXPECT_FALSE(read.text.faces.empty());
    }
  }
}

// A face of the plane with the given holes.
TopoDS_Face FaceWithHoles(const TopoDS_Wire& outer, const std::vector<TopoDS_Wire>& holes) {
  std::vector<TopoDS_Wire> reversed;
  for (const TopoDS_Wire& hole : holes) reversed.push_back(TopoDS::Wire(hole.Oriented(TopAbs_REVERSED)));
  return test::PlaneFace(outer, reversed);
}

// The lines of one face without its vertex lines, and what was left out of it.
std::vector<std::string> FaceLines(const TopoDS_Face& face, const TopoDS_Wire& outer, std::uint32_t character,
                                   EdgeSampleCache& samples, std::vector<LeftOutLoop>& leftOut) {
  TextFaces faces;
  AddTextFace(face, outer, character, kCurvatureDeflection, samples, faces);
  leftOut = faces.leftOut;
  std::vector<std::string> kept;
  for (const std::string& line : test::StreamLines([&](MacroStream& s) {
         for (const TextFace& written : faces.faces) WriteFace(s, written, 0.1);
       })) {
    if (line.rfind("new vert position ", 0) != 0) kept.push_back(line);
  }
  return kept;
}

// Straight edges sample the same at every deflection: these faults survive the finest
// sampling, so the writer must leave the loops out.
TEST(LoopValidity, WhatStaysNoPolygonIsLeftOut) {
  const TopoDS_Wire square = test::PolylineWire({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
  // Holes drawn clockwise, against the outer square.
  const TopoDS_Wire inside = test::PolylineWire({{2, 2, 0}, {4, 4, 0}, {4, 2, 0}});
  const TopoDS_Wire outside = test::PolylineWire({{20, 2, 0}, {24, 4, 0}, {24, 2, 0}});
  const TopoDS_Wire bowTie = test::PolylineWire({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 4, 0}});
  EdgeSampleCache samples;

  std::vector<LeftOutLoop> leftOut;
  const TopoDS_Face holeOutside = FaceWithHoles(square, {outside, inside});
  EXPECT_EQ(FaceLines(holeOutside, square, U'B', samples, leftOut),
            (std::vector<std::string>{"new extr height 0.100000", "new loop", "!aOuterLoop = extr",
                                      "!!ce = !aOuterLoop", "new nxtr height 0.200000 new loop"}));
  ASSERT_EQ(leftOut.size(), 1u);
  EXPECT_EQ(leftOut[0].character, U'B');
  EXPECT_EQ(leftOut[0].role, LoopRole::kHole);
  EXPECT_EQ(leftOut[0].fault, LoopFault::kOutsideOuter);

  const TopoDS_Face crossing = FaceWithHoles(bowTie, {inside});
  EXPECT_TRUE(FaceLines(crossing, bowTie, 0, samples, leftOut).empty());
  ASSERT_EQ(leftOut.size(), 1u);
  EXPECT_EQ(leftOut[0].role, LoopRole::kOuter);
  EXPECT_EQ(leftOut[0].fault, LoopFault::kCrossesItself);
  EXPECT_EQ(leftOut[0].loopsWithIt, 1);
}

TEST(LoopValidity, LeftOutLoopsAreOneWarningLineNamingTextAndCharacters) {
  // A hole of the second character; the face of the first went with its one hole.
  TextNote leftOut(NoteKind::kLeftOut);
  leftOut.loops = {{0x66B4, LoopRole::kHole, LoopFault::kTooFewPoints, 0},
                   {U'A', LoopRole::kOuter, LoopFault::kCrossesItself, 1}};
  const std::vector<TextWarning> warnings = TextWarnings({leftOut}, "A\xE6\x9A\xB4", 4, "WenQuanYi Micro Hei");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].console,
            "item 4 \"A\xE6\x9A\xB4\": left out what is no polygon even when sampled finer: a hole of "
            "\"\xE6\x9A\xB4\" (U+66B4), which has fewer than three distinct points; a face of \"A\" (U+0041) with "
            "its 1 other loops, whose outline crosses or touches itself");
  // In the macro, by item number and code points alone.
  EXPECT_EQ(warnings[0].macro,
            "item 4: left out what is no polygon even when sampled finer: a hole of U+66B4, which has fewer than three "
            "distinct points; a face of U+0041 with its 1 other loops, whose outline crosses or touches itself");
  EXPECT_TRUE(TextWarnings({}, "A", 5, "WenQuanYi Micro Hei").empty());
}

}  // namespace
}  // namespace vorntext
