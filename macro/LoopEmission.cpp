#include "macro/LoopEmission.h"

#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "macro/MacroFormat.h"

namespace vorntext {

namespace mf = macro_format;

void EmitLoop(const TopoDS_Shape& wire, bool hole, double thickness, MacroStream& stream, EdgeSampleCache& samples) {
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
  for (TopExp_Explorer edges(wire, TopAbs_EDGE, TopAbs_SHAPE); edges.More(); edges.Next()) {
    for (const gp_Pnt& p : SampledEdgePoints(TopoDS::Edge(edges.Current()), samples)) {
      PutVertexLine(stream, p.X(), p.Y(), p.Z());
    }
  }
}

}  // namespace vorntext
