#include "outline/TextFaces.h"

#include "model/LoopValidity.h"

namespace vorntext {

void AddTextFace(const TopoDS_Face& face, const TopoDS_Wire& outer, std::uint32_t character,
                 EdgeSampleCache& samples, TextFaces& faces) {
  if (outer.IsNull()) return;
  FaceLoops loops = SampledFaceLoops(face, outer, samples);
  const FaceLoop& outerLoop = loops.loops.front();
  if (outerLoop.fault != LoopFault::kNone) {
    faces.leftOut.push_back({character, LoopRole::kOuter, outerLoop.fault, static_cast<int>(loops.loops.size()) - 1});
    return;
  }
  TextFace& written = faces.faces.emplace_back();
  written.loops.reserve(loops.loops.size());
  for (FaceLoop& loop : loops.loops) {
    if (loop.fault != LoopFault::kNone) {
      faces.leftOut.push_back({character, loop.role, loop.fault, 0});
      continue;
    }
    written.loops.push_back({loop.role, std::move(loop.points)});
  }
}

void MoveFilledHoles(std::vector<TextFace>& faces) {
  const std::vector<FilledHole> filled = FilledHoles(faces, std::vector<bool>(faces.size(), true));
  if (filled.empty()) return;
  std::vector<std::vector<bool>> moved(faces.size());
  for (std::size_t f = 0; f < faces.size(); ++f) moved[f].assign(faces[f].loops.size(), false);
  // A face's outer loop moves only alone: loops inside it would need a face of their own.
  const auto moves = [&](const FilledHole& hole) { return hole.loop != 0 || faces[hole.face].loops.size() == 1; };
  std::vector<bool> goes(faces.size(), false);
  for (const FilledHole& hole : filled) goes[hole.face] = goes[hole.face] || (hole.loop == 0 && moves(hole));
  std::vector<std::vector<TextLoop>> holes(faces.size());
  for (const FilledHole& hole : filled) {
    if (!moves(hole) || goes[hole.holeOf]) continue;
    holes[hole.holeOf].push_back({LoopRole::kHole, faces[hole.face].loops[hole.loop].points});
    moved[hole.face][hole.loop] = true;
  }
  std::vector<TextFace> kept;
  kept.reserve(faces.size());
  for (std::size_t f = 0; f < faces.size(); ++f) {
    TextFace face;
    for (std::size_t i = 0; i < faces[f].loops.size(); ++i) {
      if (!moved[f][i]) face.loops.push_back(std::move(faces[f].loops[i]));
    }
    for (TextLoop& hole : holes[f]) face.loops.push_back(std::move(hole));
    if (!face.loops.empty()) kept.push_back(std::move(face));
  }
  faces = std::move(kept);
}

TextFaces BuildTextFaces(const std::vector<GlyphFace>& glyphFaces, EdgeSampleCache& samples) {
  TextFaces faces;
  for (const GlyphFace& glyphFace : glyphFaces) {
    AddTextFace(glyphFace.face, glyphFace.outer, glyphFace.character, samples, faces);
  }
  MoveFilledHoles(faces.faces);
  return faces;
}

}  // namespace vorntext
