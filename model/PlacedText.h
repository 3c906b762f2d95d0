// One placed text as the macro holds it, in plain records: what the geometry stage
// (outline/PlacedTextBuild.h) hands the writer (macro/PlacedTextWriter.h). No
// geometry kernel in it.
//
// The terms are the glossary's (docs/architecture.md): text, glyph, face, loop (here: in
// the text's plane, x along the text, y up the letters, z 0, model units; PDMS closes
// it, so its last point is not its first repeated), hole, further loop, placement.
// Loop points are the numbers as written (format/MacroNumber.h), so that what is
// checked and what is written are the same points.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "format/MacroNumber.h"

namespace vorntext {

enum class LoopRole {
  kOuter,  // the face's outer loop: an extrusion
  kHole,  // a hole: a negative extrusion tied to the outer one
  kExtra,  // a further loop: a stroke drawn the same way as the outer loop, overlapping it
};

struct TextLoop {
  LoopRole role = LoopRole::kOuter;
  std::vector<WrittenPoint> points;
};

// The outer loop first, then the face's other loops in the order they are written.
struct TextFace {
  std::vector<TextLoop> loops;
};

struct WorldVector {
  double east = 0.0, north = 0.0, up = 0.0;
};

// The SUBS's placement in the world, as written: its position (the anchor moved up from
// it), its up axis (the letters' up) and its X axis (the direction the text runs).
struct TextPlacement {
  WorldVector position;
  WorldVector up;
  WorldVector run;
};

// One warning for the designer, in both its forms: on the console it names the text;
// in the macro (UTF-8 here, the writer shows it as macro/MacroMessage.h says) it is a
// "$p Warning: " line before the text's own lines, naming its item. A macro read back
// has the macro form alone.
struct TextWarning {
  std::string console;  // item 3 "P-101": no installed font has U+13000 (...)
  std::string macro;  // item 3: no installed font has U+13000 (...)
};

struct PlacedText {
  bool built = false;  // false: the text is written as "Build text failed!" alone
  // Why the build failed in the geometry kernel or a library, or ran out of memory;
  // none when it did not. Such a text is not built and carries no warnings.
  std::optional<std::string> failure;
  bool batch = false;  // a batch item: placed at its anchor, with the direction arrow
  TextPlacement placement;
  double thickness = 0.0;
  std::vector<TextFace> faces;  // in glyph order; loops that are no polygon are left out
  std::vector<WrittenPoint> arrow;  // a batch item's direction arrow: one loop
  // The warnings for the designer: a font that is not installed, characters no font
  // has, bad bytes, loops left out, no face built (outline/TextNotes.h).
  std::vector<TextWarning> warnings;
};

}  // namespace vorntext
