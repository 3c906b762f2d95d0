// What a VornText.mac builds, as the preview reads it back: its texts as the placed
// texts the writer printed (model/PlacedText.h), each with the lines it stands on.
// Line numbers are 1-based lines of the macro file.
//
// A text's thickness is its first extrusion's height (a macro's extrusions all have
// it, its negative extrusions twice it). A further loop before the text's first outer
// loop opens a face of its own. A batch text's last loop, when it is a further loop,
// is its direction arrow. A text read back has the "$p Warning: " lines before it as its
// warnings, as written (their macro form; the console's is the writer's alone).
#pragma once

#include <string>
#include <vector>

#include "model/PlacedText.h"

namespace vorntext::preview {

struct TextLines {
  std::vector<std::vector<int>> loops;  // each loop's header line, face by face as the text's
  int arrow = 0;  // the arrow's header line; 0 without an arrow
};

struct ReadText {
  PlacedText text;  // built false: "$p Build text failed!"
  TextLines lines;
  // Its vertices were not kept (MacroReader.h): its one face is the box of them all.
  bool drawnAsBox = false;
};

struct MacroModel {
  bool byteOrderMark = false;
  bool single = false;  // "$p Build text: " echo present
  std::string echo;  // the single text's bytes
  std::vector<ReadText> texts;  // in macro order: text 1, 2, ...
  // A refused job's macro: its "$p Error: " lines, as written (and then no text).
  std::vector<std::string> errors;
  // The "$p Warning: " lines of a macro without texts: the job's own (a batch of no
  // items); with texts they are the first text's.
  std::vector<std::string> warnings;
};

struct MacroFault {
  int line = 0;
  std::string what;
};

}  // namespace vorntext::preview
