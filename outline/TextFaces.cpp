#include "outline/TextFaces.h"

#include "outline/GlyphFaces.h"

namespace vorntext {

void AddTextFace(const TopoDS_Face& face, const TopoDS_Wire& outer, int glyph, EdgeSampleCache& samples,
                 TextFaces& faces) {
  if (outer.IsNull()) return;
  FaceLoops loops = SampledFaceLoops(face, outer, samples);
  const FaceLoop& outerLoop = loops.loops.front();
  if (outerLoop.fault != LoopFault::kNone) {
    faces.leftOut.push_back({glyph, LoopRole::kOuter, outerLoop.fault, static_cast<int>(loops.loops.size()) - 1});
    return;
  }
  TextFace& written = faces.faces.emplace_back();
  written.loops.reserve(loops.loops.size());
  for (FaceLoop& loop : loops.loops) {
    if (loop.fault != LoopFault::kNone) {
      faces.leftOut.push_back({glyph, loop.role, loop.fault, 0});
      continue;
    }
    written.loops.push_back({loop.role, std::move(loop.points)});
  }
}

TextFaces BuildTextFaces(const TopoDS_Shape& glyphShape, EdgeSampleCache& samples) {
  TextFaces faces;
  for (const GlyphFace& glyphFace : GlyphFaces(glyphShape)) {
    AddTextFace(glyphFace.face, glyphFace.outer, glyphFace.glyph, samples, faces);
  }
  return faces;
}

}  // namespace vorntext
