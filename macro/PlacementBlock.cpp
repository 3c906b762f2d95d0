#include "macro/PlacementBlock.h"

#include <gp.hxx>

#include "macro/MacroFormat.h"

namespace vorntext {

namespace mf = macro_format;

namespace {

// An X direction this close to the world's vertical is taken as vertical, exactly.
constexpr double kVerticalTolerance = 1e-7;
constexpr double kPi = 3.141592653589793;
// The glyph shape is centred on the SUBS origin; moving that origin a little more than
// half the text height up from the anchor makes the text stand above its anchor, clear
// of the pipe or item it labels.
constexpr double kPositionFactor = 0.52;

WorldVector World(const gp_XYZ& v) { return {v.X(), v.Y(), v.Z()}; }

void PutDirection(MacroStream& stream, std::string_view name, const WorldVector& d) {
  Put(stream, name), Put(stream, mf::kDirectionObject), EndLine(stream);
  Put(stream, name), Put(stream, mf::kEast), PutNumber(stream, d.east), EndLine(stream);
  Put(stream, name), Put(stream, mf::kNorth), PutNumber(stream, d.north), EndLine(stream);
  Put(stream, name), Put(stream, mf::kUp), PutNumber(stream, d.up), EndLine(stream);
  Put(stream, name), Put(stream, mf::kDirectionOrigin), EndLine(stream);
}

}  // namespace

void WriteFailureLines(MacroStream& stream) {
  PutLine(stream, mf::kBuildFailed);
  PutLine(stream, mf::kSynonymsOn);
}

gp_Dir UpDirection(const gp_Ax2& placement) {
  const gp_Dir x = placement.XDirection();
  const double a = x.Angle(gp::DZ());
  if (a <= kVerticalTolerance || kPi - a <= kVerticalTolerance) return gp::DZ();
  return x;
}

gp_Pnt TextPosition(const gp_Ax2& placement, double height) {
  const gp_Dir up = UpDirection(placement);
  const gp_Pnt& l = placement.Location();
  return gp_Pnt(l.X() + (up.X() * height) * kPositionFactor, l.Y() + (up.Y() * height) * kPositionFactor,
                l.Z() + (up.Z() * height) * kPositionFactor);
}

TextFrame TextFrameOf(const gp_Ax2& placement, double height) {
  return {World(TextPosition(placement, height).XYZ()), World(UpDirection(placement).XYZ()),
          World(placement.Direction().XYZ())};
}

void WritePlacementBlock(MacroStream& stream, const TextFrame& frame, bool batch) {
  Put(stream, mf::kPosition);
  PutNumber(stream, frame.position.east);
  Put(stream, mf::kPositionNorth);
  PutNumber(stream, frame.position.north);
  Put(stream, mf::kPositionUp);
  PutNumber(stream, frame.position.up);
  Put(stream, mf::kPositionEnd);
  EndLine(stream);
  PutDirection(stream, mf::kUpDirection, frame.up);
  PutDirection(stream, mf::kXDirection, frame.run);
  PutLine(stream, mf::kOrientation);
  PutLine(stream, batch ? mf::kBatchSubs : mf::kSingleSubs);
}

}  // namespace vorntext
