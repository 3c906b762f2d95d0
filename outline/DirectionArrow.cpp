/*
 * Works out the arrow's seven corners in double precision, then rounds each to its written form in
 * the same order, leaving the loop open.
 */
#include "outline/DirectionArrow.h"

#include "format/MacroNumber.h"

namespace vorntext {

std::array<gp_XYZ, 7> ArrowOutline(double originX, double s) {
  // Steps as multiples of s: shaft half-width, shaft length, head overhang, tip.
  const double halfShaft = s * 0.1;
  const double shaft = s * 0.8;
  const double overhang = s * 0.2;
  // With s = 10 the shaft ends at 8 and the tip at 12, both from originX; the head reaches 1 + 2 =
  // 3 either side.
  const double tip = s * 1.2;
  const double y0 = 0.0;
  const double z0 = 0.0;
  // Regrouping these sums could change a last bit, and so a written digit.
  return {{
      {originX, y0 + halfShaft, z0},
      {originX + shaft, y0 + halfShaft, z0},
      {originX + shaft, (y0 + halfShaft) + overhang, z0},
      {originX + tip, y0, z0},
      {originX + shaft, (y0 - halfShaft) - overhang, z0},
      {originX + shaft, y0 - halfShaft, z0},
      {originX, y0 - halfShaft, z0},
  }};
}

std::vector<WrittenPoint> ArrowLoop(double originX, double s) {
  std::vector<WrittenPoint> loop;
  for (const gp_XYZ& v : ArrowOutline(originX, s)) loop.push_back(AsWrittenPoint(v.X(), v.Y(), v.Z()));
  return loop;
}

}  // namespace vorntext
