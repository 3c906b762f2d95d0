// The fewest points of a traced contour that keep within a bound of it: corners stay,
// a straight piece is one chord, a curve gets about the fewest chords there are, which
// cross it rather than cut inside it, and no chord cuts across a bend that doubles back.
#include <cmath>

#include <gtest/gtest.h>

#include "model/FewestChords.h"

namespace vorntext {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A circle of the radius traced in the points' count of even steps, without corners.
std::vector<TracedPoint> Circle(double radius, int points) {
  std::vector<TracedPoint> circle;
  for (int i = 0; i < points; ++i) {
    const double a = 2.0 * kPi * i / points;
    circle.push_back({radius * std::cos(a), radius * std::sin(a), false});
  }
  return circle;
}

// How far the circle strays from the closed polygon at most (from its centre's view,
// the chords' middles lie nearest to it).
double CircleStraysFrom(const std::vector<TracedPoint>& polygon, double radius) {
  double worst = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const TracedPoint& a = polygon[i];
    const TracedPoint& b = polygon[(i + 1) % polygon.size()];
    worst = std::max(worst, radius - std::hypot((a.x + b.x) / 2.0, (a.y + b.y) / 2.0));
    worst = std::max(worst, std::fabs(std::hypot(a.x, a.y) - radius));
  }
  return worst;
}

TEST(FewestChords, ACircleGetsAboutTheFewestChordsWithinTheBound) {
  for (const double bound : {0.02, 0.2, 1.0}) {
    SCOPED_TRACE(bound);
    const double radius = 30.0, traced = bound / 32.0;
    // Traced within traced: the chord of a step strays r (1 - cos(step / 2)).
    const int steps = static_cast<int>(std::ceil(kPi / std::acos(1.0 - traced / radius)));
    const std::vector<TracedPoint> kept = FewestChords(Circle(radius, steps), bound, traced);
    EXPECT_LE(CircleStraysFrom(kept, radius), bound);
    const double fewest = kPi / std::acos(1.0 - bound / radius);  // chords of the full bound
    // The chords end at traced points: within 15 % of the fewest.
    EXPECT_LE(static_cast<double>(kept.size()), 1.15 * fewest + 2.0);
    EXPECT_GE(static_cast<double>(kept.size()), fewest);
    // Its vertices off the curve by half the sag, the chords cross it: the polygon
    // keeps the circle's area far closer than one of as many vertices on the circle,
    // which every chord cuts inside.
    double area = 0.0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const TracedPoint& a = kept[i];
      const TracedPoint& b = kept[(i + 1) % kept.size()];
      area += 0.5 * (a.x * b.y - b.x * a.y);
    }
    const double n = static_cast<double>(kept.size());
    const double inscribedLoss = kPi * radius * radius - 0.5 * n * radius * radius * std::sin(2.0 * kPi / n);
    EXPECT_LE(std::fabs(area - kPi * radius * radius), 0.4 * inscribedLoss);
  }
}

TEST(FewestChords, CornersStayAndAStraightPieceIsOneChord) {
  // A square of side 10 traced a point per unit along each side: its corners alone.
  std::vector<TracedPoint> square;
  const double corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int side = 0; side < 4; ++side) {
    const double* a = corners[side];
    const double* b = corners[(side + 1) % 4];
    for (int k = 0; k < 10; ++k) square.push_back({a[0] + (b[0] - a[0]) * k / 10, a[1] + (b[1] - a[1]) * k / 10, k == 0});
  }
  const std::vector<TracedPoint> kept = FewestChords(square, 0.1, 0.01);
  ASSERT_EQ(kept.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(kept[i].x, corners[i][0]);
    EXPECT_EQ(kept[i].y, corners[i][1]);
  }
  // A corner in a smooth run stays even where a chord past it would keep the bound.
  std::vector<TracedPoint> shallow = {{0, 0, true}, {5, 0.01, false}, {10, 0.02, true}, {15, 0.01, false},
                                      {20, 0, true},  {10, -5, false}};
  EXPECT_EQ(FewestChords(shallow, 0.5, 0.0).size(), 4u);
}

TEST(FewestChords, NoChordCutsAcrossABendThatDoublesBack) {
  // A stroke tip of width 0.1 and length 5 on a bar 10 tall: out along y = 0, back
  // along y = 0.1, its tip rounded in points that are no corners. Chords of bound 0.5
  // may span the tip's width, never its length.
  std::vector<TracedPoint> tip = {{-10, 10, true}, {-10, 0, true}};
  for (int x = 0; x <= 50; ++x) tip.push_back({x / 10.0, 0.0, false});
  for (int x = 50; x >= 0; --x) tip.push_back({x / 10.0, 0.1, false});
  tip.push_back({-9, 10, true});
  const std::vector<TracedPoint> kept = FewestChords(tip, 0.5, 0.0);
  double farthest = 0.0;
  for (const TracedPoint& p : kept) farthest = std::max(farthest, p.x);
  EXPECT_GE(farthest, 4.5);  // the tip is there, within the bound of its end
  EXPECT_LE(kept.size(), 6u);
}

}  // namespace
}  // namespace vorntext
