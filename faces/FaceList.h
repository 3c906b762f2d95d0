// FaceList: the faces that a glyph or a text gives the macro (model/PlacedText.h), with
// what had to be left out of them, as the kernel's path and the contour path both
// collect them.
#pragma once

#include <cstdint>
#include <vector>

#include "model/LoopValidity.h"
#include "model/PlacedText.h"

namespace vorntext {

struct LeftOutLoop {
  std::uint32_t character = 0;  // the character of the face's glyph; 0 when not known
  LoopRole role = LoopRole::kOuter;  // kOuter: the whole face
  LoopFault fault = LoopFault::kNone;
  int loopsWithIt = 0;  // for a whole face: its other loops, left out with it
};

struct TextFaces {
  std::vector<TextFace> faces;
  std::vector<LeftOutLoop> leftOut;
  // Characters whose contours fill nothing, where the kernel made no face of them.
  std::vector<std::uint32_t> faceless;
};

// Adds a face whose loops have the faults given, one per loop in order: a face whose
// outer loop has one is left out whole, a hole or a further loop that has one alone;
// character only labels what is left out.
void AddCheckedFace(TextFace&& face, const std::vector<LoopFault>& faults, std::uint32_t character, TextFaces& faces);
// Appends a glyph's faces, and what it left out, to the text's.
void AppendGlyphFaces(TextFaces&& glyph, TextFaces& text);

}  // namespace vorntext
