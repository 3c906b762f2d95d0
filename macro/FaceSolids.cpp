#include "macro/FaceSolids.h"

#include <ShapeAnalysis.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>

#include "macro/LoopEmission.h"
#include "macro/MacroFormat.h"
#include "outline/GlyphFaces.h"

namespace vorntext {

namespace mf = macro_format;

void EmitFaceSolid(const TopoDS_Face& face, double thickness, MacroStream& stream, EdgeSampleCache& samples) {
  EmitFaceSolid(face, ShapeAnalysis::OuterWire(face), thickness, stream, samples);
}

void EmitFaceSolid(const TopoDS_Face& face, const TopoDS_Wire& outer, double thickness, MacroStream& stream,
                   EdgeSampleCache& samples) {
  if (outer.IsNull()) return;
  EmitLoop(outer, false, thickness, stream, samples);
  PutLine(stream, mf::kKeepOuter);
  for (TopExp_Explorer wires(face, TopAbs_WIRE, TopAbs_SHAPE); wires.More(); wires.Next()) {
    const TopoDS_Wire wire = TopoDS::Wire(wires.Current());
    if (wire.IsPartner(outer)) continue;
    if (wire.Orientation() == TopAbs_REVERSED) {
      PutLine(stream, mf::kBackToOuter);
      EmitLoop(wire, true, thickness, stream, samples);
    } else {
      EmitLoop(wire, false, thickness, stream, samples);
    }
  }
}

void EmitFaceSolids(const TopoDS_Shape& glyphShape, double thickness, MacroStream& stream, EdgeSampleCache& samples) {
  for (const GlyphFace& glyphFace : GlyphFaces(glyphShape)) {
    EmitFaceSolid(glyphFace.face, glyphFace.outer, thickness, stream, samples);
  }
}

}  // namespace vorntext
