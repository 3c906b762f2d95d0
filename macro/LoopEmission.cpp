#include "macro/LoopEmission.h"

#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

namespace vorntext {

void EmitLoop(const TopoDS_Shape& wire, bool hole, double thickness, MacroStream& stream, EdgeSampleCache& samples) {
  if (hole) {
    Put(stream, "new nxtr height ");
    PutNumber(stream, thickness + thickness);
    Put(stream, " new loop");
    EndLine(stream);
  } else {
    Put(stream, "new extr height ");
    PutNumber(stream, thickness);
    EndLine(stream);
    PutLine(stream, "new loop");
  }
  for (TopExp_Explorer edges(wire, TopAbs_EDGE, TopAbs_SHAPE); edges.More(); edges.Next()) {
    for (const gp_Pnt& p : SampledEdgePoints(TopoDS::Edge(edges.Current()), samples)) {
      PutVertexLine(stream, p.X(), p.Y(), p.Z());
    }
  }
}

}  // namespace vorntext
