#include "macro/LoopEmission.h"

#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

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

void EmitLoop(const TopoDS_Shape& wire, bool hole, double thickness, MacroStream& stream, EdgeSampleCache& samples) {
  WriteHeader(hole, thickness, stream);
  for (TopExp_Explorer edges(wire, TopAbs_EDGE, TopAbs_SHAPE); edges.More(); edges.Next()) {
    for (const gp_Pnt& p : SampledEdgePoints(TopoDS::Edge(edges.Current()), samples)) {
      PutVertexLine(stream, p.X(), p.Y(), p.Z());
    }
  }
}

void WriteLoop(const std::vector<gp_Pnt>& points, bool hole, double thickness, MacroStream& stream) {
  WriteHeader(hole, thickness, stream);
  for (const gp_Pnt& p : points) PutVertexLine(stream, p.X(), p.Y(), p.Z());
}

}  // namespace vorntext
