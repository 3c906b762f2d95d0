// A glyph's fill: faces made from contours that cross, overlap and run either way are
// what the font's filling rule fills; faces that give a loop the wrong role or face
// are told from right ones.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "model/GlyphFill.h"
#include "model/LoopValidity.h"

namespace vorntext {
namespace {

std::vector<WrittenPoint> Square(double x0, double y0, double size, bool clockwise = false) {
  return test::SquareLoop(LoopRole::kOuter, x0, y0, size, clockwise).points;
}

double Area(const TextLoop& loop) {
  const std::vector<LoopPoint> p = ReadBackPoints(loop.points);
  double twice = 0.0;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) twice += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
  return twice / 2.0;
}

// The faces' shape in brief: per face, its outer loop's area, then each hole's.
std::vector<std::vector<double>> Areas(const std::vector<TextFace>& faces) {
  std::vector<std::vector<double>> areas;
  for (const TextFace& face : faces) {
    std::vector<double>& face_areas = areas.emplace_back();
    for (const TextLoop& loop : face.loops) {
      EXPECT_EQ(loop.role, face_areas.empty() ? LoopRole::kOuter : LoopRole::kHole);
      EXPECT_EQ(loop.points.front(), loop.points.back());  // closed as the macro writes a loop
      face_areas.push_back(std::round(Area(loop)));
    }
  }
  return areas;
}

TEST(GlyphFill, FacesOfContoursFollowTheFontsFillingRule) {
  // A bow tie: two triangles, one drawn each way.
  const std::vector<WrittenPoint> bowTie = {AsWrittenPoint(0, 0, 0), AsWrittenPoint(10, 10, 0), AsWrittenPoint(10, 0, 0),
                                            AsWrittenPoint(0, 10, 0), AsWrittenPoint(0, 0, 0)};
  const struct {
    const char* name;
    FontOutline outline;
    std::vector<std::vector<double>> areas;  // outer loops counter-clockwise, holes clockwise
  } cases[] = {
      {"two strokes that overlap", {{Square(0, 0, 10), Square(5, 5, 10)}}, {{175}}},
      {"a counter drawn against its stroke", {{Square(0, 0, 10), Square(2, 2, 4, true)}}, {{100, -16}}},
      {"a stroke drawn over another the same way", {{Square(0, 0, 10), Square(2, 2, 4)}}, {{100}}},
      {"the same under the even-odd rule", {{Square(0, 0, 10), Square(2, 2, 4)}, FillRule::kEvenOdd}, {{100, -16}}},
      {"an island in a counter", {{Square(0, 0, 10), Square(2, 2, 6, true), Square(4, 4, 2)}}, {{100, -36}, {4}}},
      {"a contour that crosses itself", {{bowTie}}, {{25}, {25}}},
      {"a contour without area", {{Square(0, 0, 0)}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Areas(FacesOfOutline(c.outline)), c.areas);
  }
}

// A contour that touches itself (a point on another of its edges, as where a CFF
// outline of 摘 meets itself, or where Clipper rounds a crossing onto an edge) gives
// faces that pass the polygon check once the touch is moved a hair apart.
TEST(GlyphFill, FacesOfAContourThatTouchesItselfArePolygons) {
  const auto points = [](std::vector<std::pair<double, double>> corners) {
    std::vector<WrittenPoint> written;
    for (const auto& [x, y] : corners) written.push_back(AsWrittenPoint(x, y, 0));
    return written;
  };
  const FontOutline outlines[] = {
      // A notch whose tip comes within a few written units of the outline's base, at
      // two sizes, and one that comes down to the top edge of a wide glyph.
      {{points({{0, 0}, {300, 0}, {300, 100}, {150, 0.000004}, {149, 50}, {0, 100}})}},
      {{points({{0, 0}, {1000, 0}, {1000, 300}, {500, 0.00005}, {499, 150}, {0, 300}})}},
      {{points({{0, 0}, {2000, 0}, {2000, 500}, {1001, 500}, {1000, 0.0001}, {999, 500}, {0, 500}})}},
  };
  const auto polygons = [](const TextFace& face) {
    const std::vector<LoopFault> faults = CheckTextFace(face);
    return std::all_of(faults.begin(), faults.end(), [](LoopFault f) { return f == LoopFault::kNone; });
  };
  for (const FontOutline& outline : outlines) {
    std::vector<TextFace> faces = FacesOfOutline(outline);
    ASSERT_FALSE(faces.empty());
    // The fixture touches itself: as the union leaves it, some face is no polygon.
    EXPECT_FALSE(std::all_of(faces.begin(), faces.end(), polygons)) << &outline - outlines;
    for (TextFace& face : faces) {
      MovePointsOffTheirLoops(face);
      EXPECT_TRUE(polygons(face));
    }
  }
}

TEST(GlyphFill, FacesInWhichALoopHasAWrongRoleOrFaceDoNotFillTheirLoops) {
  const TextLoop outer = test::SquareLoop(LoopRole::kOuter, 0, 0, 10);
  const TextLoop counter = test::SquareLoop(LoopRole::kHole, 2, 2, 4, true);
  const TextLoop counterAsStroke = test::SquareLoop(LoopRole::kExtra, 2, 2, 4, true);
  const TextLoop stroke = test::SquareLoop(LoopRole::kExtra, 5, 5, 10);
  const TextLoop other = test::SquareLoop(LoopRole::kOuter, 20, 0, 10);
  const struct {
    const char* name;
    std::vector<TextFace> faces;
    bool fills;
  } cases[] = {
      {"a face with its counter", {{{outer, counter}}}, true},
      {"a face with an overlapping stroke and a counter", {{{outer, stroke, counter}}}, true},
      {"two faces", {{{outer, counter}}, {{other}}}, true},
      {"a counter written as a stroke: a filled counter", {{{outer, counterAsStroke}}}, false},
      {"a counter tied to another face", {{{outer}}, {{other, counter}}}, false},
      {"a counter made a face of its own", {{{outer}}, {{test::SquareLoop(LoopRole::kOuter, 2, 2, 4, true)}}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FacesFillTheirLoops(c.faces, FillRule::kNonZero, 0.5), c.fills);
  }
}

}  // namespace
}  // namespace vorntext
