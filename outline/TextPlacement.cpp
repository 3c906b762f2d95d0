#include "outline/TextPlacement.h"

#include <gp.hxx>

namespace vorntext {
namespace {

// An X direction this close to the world's vertical is taken as vertical, exactly.
constexpr double kVerticalTolerance = 1e-7;
constexpr double kPi = 3.141592653589793;
// The glyph shape is centred on the SUBS origin; moving that origin a little more than
// half the text height up from the anchor makes the text stand above its anchor, clear
// of the pipe or item it labels.
constexpr double kPositionFactor = 0.52;

WorldVector World(const gp_XYZ& v) { return {v.X(), v.Y(), v.Z()}; }

gp_Pnt TextPosition(const gp_Ax2& placement, double height) {
  const gp_Dir up = UpDirection(placement);
  const gp_Pnt& l = placement.Location();
  return gp_Pnt(l.X() + (up.X() * height) * kPositionFactor, l.Y() + (up.Y() * height) * kPositionFactor,
                l.Z() + (up.Z() * height) * kPositionFactor);
}

}  // namespace

gp_Dir UpDirection(const gp_Ax2& placement) {
  const gp_Dir x = placement.XDirection();
  const double a = x.Angle(gp::DZ());
  if (a <= kVerticalTolerance || kPi - a <= kVerticalTolerance) return gp::DZ();
  return x;
}

TextPlacement TextPlacementOf(const gp_Ax2& placement, double height) {
  return {World(TextPosition(placement, height).XYZ()), World(UpDirection(placement).XYZ()),
          World(placement.Direction().XYZ())};
}

TextPlacement TextPlacementAt(const std::optional<ItemPlace>& place, double height) {
  if (!place) return TextPlacementOf(gp::XOY(), height);
  const WorldVector& a = place->anchor;
  const WorldVector& d = place->direction;
  return TextPlacementOf(gp_Ax2(gp_Pnt(a.east, a.north, a.up), gp_Dir(d.east, d.north, d.up)), height);
}

}  // namespace vorntext
