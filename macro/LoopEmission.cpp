#include "macro/LoopEmission.h"

#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

namespace vorntext {
namespace {

// These five values decide every vertex of every loop: changing any of them changes the
// macro's bytes. Coarse on purpose: glyph contours are smooth, and few vertices keep the
// loops short for PDMS.
constexpr double kAngularDeflection = 1.0;
constexpr double kCurvatureDeflection = 1.0;
constexpr int kMinimumPoints = 2;
constexpr double kParametricTolerance = 1.0e-9;
constexpr double kMinimumLength = 1.0e-7;

}  // namespace

void EmitLoop(const TopoDS_Shape& wire, bool hole, double thickness, MacroStream& stream) {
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
    const BRepAdaptor_Curve curve(TopoDS::Edge(edges.Current()));
    const GCPnts_TangentialDeflection sampler(curve, kAngularDeflection, kCurvatureDeflection, kMinimumPoints,
                                              kParametricTolerance, kMinimumLength);
    for (int i = 1; i <= sampler.NbPoints(); ++i) {
      const gp_Pnt p = sampler.Value(i);
      PutVertexLine(stream, p.X(), p.Y(), p.Z());
    }
  }
}

}  // namespace vorntext
