/*
 * Sorts a checked face's loops into those to write and those left out with their faults, and joins
 * one glyph's lists onto the text's in order.
 */
#include "faces/FaceList.h"

#include <utility>

namespace vorntext {

void AppendGlyphFaces(TextFaces&& glyph, TextFaces& text) {
  for (TextFace& face : glyph.faces) text.faces.push_back(std::move(face));
  text.leftOut.insert(text.leftOut.end(), glyph.leftOut.begin(), glyph.leftOut.end());
  text.faceless.insert(text.faceless.end(), glyph.faceless.begin(), glyph.faceless.end());
}

void AddCheckedFace(TextFace&& face, const std::vector<LoopFault>& faults, std::uint32_t character, TextFaces& faces) {
  if (faults.front() != LoopFault::kNone) {
    // The outer loop's fault stands for the whole face: with three loops, loopsWithIt is 3 - 1 =
    // 2.
    faces.leftOut.push_back({character, LoopRole::kOuter, faults.front(), static_cast<int>(faults.size()) - 1});
    return;
  }
  TextFace& written = faces.faces.emplace_back();
  written.loops.reserve(face.loops.size());
  // Needs a fault for every loop; loop 0 has passed above, so the outer loop stays first.
  for (std::size_t i = 0; i < face.loops.size(); ++i) {
    if (faults[i] != LoopFault::kNone) {
      faces.leftOut.push_back({character, face.loops[i].role, faults[i], 0});
      continue;
    }
    written.loops.push_back(std::move(face.loops[i]));
  }
}

}  // namespace vorntext
