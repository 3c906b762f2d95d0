#include "macro/LoopEmission.h"

#include "macro/MacroFormat.h"

namespace vorntext {

namespace mf = macro_format;

namespace {

void WriteHeader(bool hole, double thickness, MacroStream& stream) {
  if (hole) {
    Put(stream, mf::kNegativeExtrusion);
    PutNumber(stream, thickness + thickness);
    Put(stream, mf::kNegativeExtrusionEnd);
    EndLine(stream);
  } else {
    Put(stream, mf::kExtrusion);
    PutNumber(stream, thickness);
    EndLine(stream);
    PutLine(stream, mf::kLoop);
  }
}

}  // namespace

void WriteLoop(const std::vector<gp_Pnt>& points, bool hole, double thickness, MacroStream& stream) {
  WriteHeader(hole, thickness, stream);
  for (const gp_Pnt& p : points) PutVertexLine(stream, p.X(), p.Y(), p.Z());
}

}  // namespace vorntext
