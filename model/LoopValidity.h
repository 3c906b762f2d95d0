// Whether the loops of one glyph face, as the macro writes them, are polygons that PDMS
// can extrude: the rules that the writer checks before it writes a face, and that the
// preview checks in any macro.
//
// Points are the loop's vertices in the SUBS's local plane (x east, y north, model
// units) with the values a reader of the macro gets (six decimals, MacroNumber.h), in
// the order written. A loop is closed by PDMS; consecutive repeated points, and a last
// point that repeats the first, are not vertices of the polygon. Points are compared as
// written: a point one unit off its neighbour is a vertex of its own, and may make a
// spur (the writer joins such points before it checks and writes them,
// faces/FaceLoops.h).
// The rules:
//   a loop has at least three distinct points and a non-zero area;
//   a loop neither crosses nor touches itself (a zero-width spur touches itself);
//   a hole lies inside its face's outer loop and does not cross it.
// The geometry is Boost.Geometry's (is_valid, within).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/PlacedText.h"

namespace vorntext {

struct LoopPoint {
  double x = 0.0;
  double y = 0.0;
};

enum class LoopFault {
  kNone,
  kTooFewPoints,  // fewer than three distinct points
  kNoArea,  // all points on one line
  kCrossesItself,  // crosses or touches itself, a zero-width spur included
  kOutsideOuter,  // a hole that is not inside its outer loop, or crosses it
  kUncheckable,  // coordinates beyond 1e15, where the geometry would overflow
};

// Whether two written values, or two written points, are at most one unit in the sixth
// decimal apart: one point of a glyph rounded two ways (the two ends of a closed
// contour are evaluated apart and may fall on either side of a rounding boundary).
bool SameWrittenValue(double a, double b);
bool SameWrittenPoint(const LoopPoint& a, const LoopPoint& b);

// The fault of one loop on its own (never kOutsideOuter).
LoopFault CheckLoop(const std::vector<LoopPoint>& points);

// The faults of a face: its outer loop, then each hole in order (a hole whose outer
// loop is faulty is not compared with it).
struct FaceFaults {
  LoopFault outer = LoopFault::kNone;
  std::vector<LoopFault> holes;
  bool Clean() const;
};

FaceFaults CheckFace(const std::vector<LoopPoint>& outer, const std::vector<std::vector<LoopPoint>>& holes);

// The loop's points as a reader of the macro gets them back: the points checked.
std::vector<LoopPoint> ReadBackPoints(const std::vector<WrittenPoint>& points);

// One loop of a face for CheckFaceLoops: its role and its points as read back.
struct CheckedLoop {
  LoopRole role;
  const std::vector<LoopPoint>& points;
};

// The faults of a face's loops (model/PlacedText.h), one per loop, in order: the
// face's first loop, when it is its outer loop, with the face's holes (CheckFace);
// every further loop alone (CheckLoop); and, in a face without an outer loop, every
// loop alone. The writer checks each face with it before writing it, and the preview
// each face it reads.
std::vector<LoopFault> CheckFaceLoops(const std::vector<CheckedLoop>& loops);
// The same for a face as written, its points read back.
std::vector<LoopFault> CheckTextFace(const TextFace& face);

// Whether the loop turns counter-clockwise (x east, y north) in the order of its
// points: its signed area is positive.
bool TurnsLeft(const std::vector<LoopPoint>& points);

// The positive extrusions of one text that stand where a hole should be: inside
// another face's outer loop, in none of its holes, and turning against that outer loop
// as written. Loops are written in the direction the font draws its contours, and a
// contour drawn against the one around it is a hole by the fonts' own non-zero rule:
// PDMS fills such an extrusion into the solid around it, a filled hole (a hole written
// as one more extrusion). A loop turning with the outer loop is a stroke overlapping
// the face, solid in the font too; an island inside a hole (as in 回) lies in a hole,
// not in the solid. Neither is one. Loops are compared as read back; clean says, face
// by face, which faces passed CheckFaceLoops: the others take no part.
struct FilledHole {
  std::size_t face = 0;  // the extrusion: its face's index in the text
  std::size_t loop = 0;  // and its loop's in the face
  std::size_t holeOf = 0;  // the face whose hole it stands in
  bool operator==(const FilledHole& o) const { return face == o.face && loop == o.loop && holeOf == o.holeOf; }
};
std::vector<FilledHole> FilledHoles(const std::vector<TextFace>& faces, const std::vector<bool>& clean);

// "has fewer than three distinct points", "crosses or touches itself", ...
const char* DescribeLoopFault(LoopFault fault);

}  // namespace vorntext
