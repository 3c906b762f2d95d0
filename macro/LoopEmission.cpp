/*
 * Turns the loops of a face into macro lines, in the order the face holds them. WriteFace hands
 * each loop to WriteLoop, which writes a header and then the vertex lines; loops are neither
 * checked nor reordered on the way.
 */
#include "macro/LoopEmission.h"

#include "format/MacroFormat.h"

namespace vorntext {

namespace mf = macro_format;

namespace {

void WriteHeader(bool hole, double thickness, MacroStream& stream) {
  if (hole) {
    Put(stream, mf::kNegativeExtrusion);
    // A thickness of 0.1 gives a hole of 0.2; the sign is kept, so -0.1 gives -0.2.
    PutNumber(stream, thickness + thickness);
    Put(stream, mf::kNegativeExtrusionEnd);
    EndLine(stream);
  } else {
    Put(stream, mf::kExtrusion);
    PutNumber(stream, thickness);
    EndLine(stream);
    PutLine(stream, mf::kLoop);
  }
}

}  // namespace

void PutVertexLine(MacroStream& stream, double x, double y, double z) {
  Put(stream, mf::kVertex);
  PutNumber(stream, x);
  Put(stream, mf::kVertexNorth);
  PutNumber(stream, y);
  Put(stream, mf::kVertexUp);
  PutNumber(stream, z);
  EndLine(stream);
}

// The coordinates are already in written form, so they skip the formatting of PutNumber.
void PutVertexLine(MacroStream& stream, const WrittenPoint& point) {
  Put(stream, mf::kVertex);
  PutWrittenNumber(stream, point.x);
  Put(stream, mf::kVertexNorth);
  PutWrittenNumber(stream, point.y);
  Put(stream, mf::kVertexUp);
  PutWrittenNumber(stream, point.z);
  EndLine(stream);
}

void WriteLoop(MacroStream& stream, const std::vector<WrittenPoint>& points, bool hole, double thickness) {
  WriteHeader(hole, thickness, stream);
  for (const WrittenPoint& p : points) PutVertexLine(stream, p);
}

void WriteFace(MacroStream& stream, const TextFace& face, double thickness) {
  for (const TextLoop& loop : face.loops) {
    // Loops outer, hole, hole give: outer, keep, back, hole, back, hole. A hole ahead of its outer
    // loop would refer to whatever was kept before.
    if (loop.role == LoopRole::kHole) PutLine(stream, mf::kBackToOuter);
    WriteLoop(stream, loop.points, loop.role == LoopRole::kHole, thickness);
    if (loop.role == LoopRole::kOuter) PutLine(stream, mf::kKeepOuter);
  }
}

}  // namespace vorntext
