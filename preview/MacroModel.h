// What a VornText.mac builds, as the preview reads it back: texts with their placement
// and their solids, each loop's vertices in the SUBS's local frame (x east, y north,
// z up), model units. Line numbers are 1-based lines of the macro file.
#pragma once

#include <string>
#include <vector>

namespace vorntext::preview {

struct Vertex {
  double x = 0.0, y = 0.0, z = 0.0;
};

struct Loop {
  int line = 0;  // the loop's header line
  double height = 0.0;
  std::vector<Vertex> vertices;
};

// An outer extrusion with the negative extrusions tied to it.
struct Face {
  Loop outer;
  std::vector<Loop> holes;
};

struct PlacedText {
  int number = 0;  // 1-based, in macro order
  int line = 0;  // first line of the text's lines
  bool failed = false;  // "$p Build text failed!"
  bool batch = false;  // its SUBS is placed at !aPos with !aOri
  Vertex position;  // !aPos, world east, north, up
  Vertex up;  // !aDir: the SUBS's up axis
  Vertex xAxis;  // !aDx: the SUBS's east axis, the direction the text runs
  std::vector<Face> faces;
  std::vector<Loop> extraLoops;  // positive extrusions not kept as !aOuterLoop
  bool hasArrow = false;
  Loop arrow;  // a batch text's last extrusion: the direction arrow
};

struct MacroModel {
  bool byteOrderMark = false;
  bool single = false;  // "$p Build text: " echo present
  std::string echo;  // the single text's bytes
  std::vector<PlacedText> texts;
};

struct MacroFault {
  int line = 0;
  std::string what;
};

}  // namespace vorntext::preview
