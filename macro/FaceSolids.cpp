/*
 * Writes the extrusions of each glyph face and collects the loops that could not be written.
 * EmitFaceSolids walks the faces, and EmitFaceSolid samples one face, writes its outer loop, then
 * its holes and further loops.
 */
#include "macro/FaceSolids.h"

#include "macro/LoopEmission.h"
#include "macro/MacroFormat.h"
#include "outline/GlyphFaces.h"

namespace vorntext {

namespace mf = macro_format;

std::vector<LeftOutLoop> EmitFaceSolid(const TopoDS_Face& face, const TopoDS_Wire& outer, int glyph,
                                       double thickness, MacroStream& stream, EdgeSampleCache& samples) {
  std::vector<LeftOutLoop> leftOut;
  if (outer.IsNull()) return leftOut;
  const FaceLoops loops = SampledFaceLoops(face, outer, samples);
  const FaceLoop& outerLoop = loops.loops.front();
  if (outerLoop.fault != LoopFault::kNone) {
    // Nothing has been written for this face yet, so it leaves no trace in the macro. An outer
    // loop with two holes reports 2 loops lost with it.
    leftOut.push_back({glyph, LoopRole::kOuter, outerLoop.fault, static_cast<int>(loops.loops.size()) - 1});
    return leftOut;
  }
  WriteLoop(outerLoop.points, false, thickness, stream);
  // This must come before any other extrusion, since the name it saves is what every later hole
  // goes back to.
  PutLine(stream, mf::kKeepOuter);
  for (std::size_t i = 1; i < loops.loops.size(); ++i) {
    const FaceLoop& loop = loops.loops[i];
    if (loop.fault != LoopFault::kNone) {
      leftOut.push_back({glyph, loop.role, loop.fault, 0});
      continue;
    }
    if (loop.role == LoopRole::kHole) {
      // Repeated for each hole, because the loop written before may have moved the current
      // element.
      PutLine(stream, mf::kBackToOuter);
      WriteLoop(loop.points, true, thickness, stream);
    } else {
      WriteLoop(loop.points, false, thickness, stream);
    }
  }
  return leftOut;
}

std::vector<LeftOutLoop> EmitFaceSolids(const TopoDS_Shape& glyphShape, double thickness, MacroStream& stream,
                                        EdgeSampleCache& samples) {
  std::vector<LeftOutLoop> leftOut;
  for (const GlyphFace& glyphFace : GlyphFaces(glyphShape)) {
    const std::vector<LeftOutLoop> face =
        EmitFaceSolid(glyphFace.face, glyphFace.outer, glyphFace.glyph, thickness, stream, samples);
    leftOut.insert(leftOut.end(), face.begin(), face.end());
  }
  return leftOut;
}

}  // namespace vorntext
