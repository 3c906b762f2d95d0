/*
 * Builds a flat arrow pointing along +X and writes it as an extrusion. ArrowOutline computes the
 * corners and EmitArrow puts them out under one header.
 */
#include "macro/DirectionArrow.h"

#include "macro/MacroFormat.h"

namespace vorntext {

namespace mf = macro_format;

// For originX 0 and s 10 the shaft edges lie at y 1 and -1, the head starts at x 8 with corners at
// y 3 and -3, and the tip is (12, 0). The points run clockwise seen from +Z.
std::array<gp_XYZ, 7> ArrowOutline(double originX, double s) {
  // Steps as multiples of s: shaft half-width, shaft length, head overhang, tip.
  const double halfShaft = s * 0.1;
  const double shaft = s * 0.8;
  const double overhang = s * 0.2;
  const double tip = s * 1.2;
  const double y0 = 0.0;
  const double z0 = 0.0;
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

void EmitArrow(double originX, double s, double thickness, MacroStream& stream) {
  Put(stream, mf::kExtrusion);
  PutNumber(stream, thickness);
  EndLine(stream);
  PutLine(stream, mf::kLoop);
  for (const gp_XYZ& v : ArrowOutline(originX, s)) PutVertexLine(stream, v.X(), v.Y(), v.Z());
}

}  // namespace vorntext
