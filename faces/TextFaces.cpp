#include "faces/TextFaces.h"

#include <algorithm>
#include <utility>

#include <TopExp_Explorer.hxx>

#include "faces/ContourFaces.h"
#include "faces/KernelFaceCheck.h"
#include "glyphs/GlyphContours.h"
#include "model/LoopValidity.h"

namespace vorntext {
namespace {

// Whether a wire that bounds a face of the glyph stands as another face's inner wire
// too. Among bounding wires equally deep, the kernel makes their faces in the order of
// a map hashed on addresses, which changes from run to run; each face takes as holes
// the wires inside it not yet taken, a bounding wire among them when its own face
// comes later. In the other order the wire bounds its face alone.
bool UsesAWireTwice(const std::vector<GlyphFace>::const_iterator& first,
                    const std::vector<GlyphFace>::const_iterator& last) {
  std::vector<const void*> bounding;
  for (auto face = first; face != last; ++face) {
    if (!face->outer.IsNull()) bounding.push_back(face->outer.TShape().get());
  }
  for (auto face = first; face != last; ++face) {
    for (TopExp_Explorer wires(face->face, TopAbs_WIRE, TopAbs_SHAPE); wires.More(); wires.Next()) {
      const void* wire = wires.Current().TShape().get();
      if (!face->outer.IsNull() && wire == face->outer.TShape().get()) continue;
      if (std::find(bounding.begin(), bounding.end(), wire) != bounding.end()) return true;
    }
  }
  return false;
}

// The faces as the kernel makes them when each face of a wire used twice comes first:
// that wire is no hole of another face (MoveFilledHoles makes it the hole it is where
// the font's rule asks for one), so that the faces are the same in every run. The
// wire stands in both faces with the same points.
void KeepWiresUsedTwiceAsFaces(std::vector<TextFace>& faces) {
  for (TextFace& face : faces) {
    face.loops.erase(std::remove_if(face.loops.begin() + (face.loops.empty() ? 0 : 1), face.loops.end(),
                                    [&](const TextLoop& loop) {
                                      return std::any_of(faces.begin(), faces.end(), [&](const TextFace& other) {
                                        return &other != &face && !other.loops.empty() &&
                                               other.loops.front().points == loop.points;
                                      });
                                    }),
                     face.loops.end());
  }
}

// Glyphs drawn in opposite directions (TrueType's outer contours run clockwise,
// PostScript's and the faces made from contours counter-clockwise) may overlap: a mark
// of one font over a letter of another, or of a fallback face over the font's own. In one glyph, a loop inside a face's solid and
// turning against it is a hole by the font's rule, and PDMS fills it; across glyphs it
// is none, but the macro, which knows no glyphs, reads as one (a filled hole). Such a
// face of another glyph is written turned round, its loops' points in the other order:
// PDMS builds the same solid. glyphOfFace: the glyph each face comes from.
void TurnFacesAgainstOtherGlyphs(std::vector<TextFace>& faces, const std::vector<std::size_t>& glyphOfFace) {
  std::vector<bool> turned(faces.size(), false);
  for (const FilledHole& filled : FilledHoles(faces, std::vector<bool>(faces.size(), true))) {
    if (glyphOfFace[filled.face] == glyphOfFace[filled.holeOf] || turned[filled.face]) continue;
    turned[filled.face] = true;
    for (TextLoop& loop : faces[filled.face].loops) std::reverse(loop.points.begin(), loop.points.end());
  }
}

}  // namespace

void AddTextFace(const TopoDS_Face& face, const TopoDS_Wire& outer, std::uint32_t character, double bound,
                 EdgeSampleCache& samples, TextFaces& faces) {
  if (outer.IsNull()) return;
  FaceLoops loops = SampledFaceLoops(face, outer, bound, samples);
  TextFace sampled;
  std::vector<LoopFault> faults;
  sampled.loops.reserve(loops.loops.size());
  faults.reserve(loops.loops.size());
  for (FaceLoop& loop : loops.loops) {
    sampled.loops.push_back({loop.role, std::move(loop.points)});
    faults.push_back(loop.fault);
  }
  AddCheckedFace(std::move(sampled), faults, character, faces);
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

TextFaces BuildTextFaces(const std::vector<LineGlyph>& glyphs, const std::vector<GlyphFace>& glyphFaces,
                         double fontSize, EdgeSampleCache& samples) {
  const double bound = DeviationBound(fontSize);
  TextFaces text;
  std::vector<std::size_t> glyphOfFace;
  // The ways the faces' outer loops turn: where all turn one way, so does every
  // extrusion (a further loop turns with its outer loop), and none can stand against
  // another glyph's.
  bool turnsLeft = false, turnsRight = false;
  const auto append = [&](TextFaces&& made, std::size_t g) {
    for (const TextFace& face : made.faces) {
      if (face.loops.empty() || face.loops.front().role != LoopRole::kOuter) continue;
      (TurnsLeft(ReadBackPoints(face.loops.front().points)) ? turnsLeft : turnsRight) = true;
    }
    glyphOfFace.insert(glyphOfFace.end(), made.faces.size(), g);
    AppendGlyphFaces(std::move(made), text);
  };
  auto face = glyphFaces.begin();
  for (std::size_t g = 0; g < glyphs.size(); ++g) {
    const LineGlyph& glyph = glyphs[g];
    TextFaces kernel;
    const auto firstFace = face;
    for (; face != glyphFaces.end() && face->glyph == static_cast<int>(g); ++face) {
      AddTextFace(face->face, face->outer, glyph.character, bound, samples, kernel);
    }
    if (UsesAWireTwice(firstFace, face)) KeepWiresUsedTwiceAsFaces(kernel.faces);
    MoveFilledHoles(kernel.faces);
    if (glyph.pastBudget) continue;
    if (!glyph.shape.IsNull() && KernelFacesFill(glyph, kernel, fontSize, samples)) {
      append(std::move(kernel), g);
      continue;
    }
    const GlyphContours contours = FontContours(*glyph.font, glyph.character, glyph.corner, bound);
    if (contours.contours.empty()) {  // nothing of its own to build from
      append(std::move(kernel), g);
      continue;
    }
    TextFaces made = FacesOfContours(glyph.character, contours);
    if (made.faces.empty() && made.leftOut.empty()) text.faceless.push_back(glyph.character);
    append(std::move(made), g);
  }
  if (turnsLeft && turnsRight) TurnFacesAgainstOtherGlyphs(text.faces, glyphOfFace);
  return text;
}

}  // namespace vorntext
