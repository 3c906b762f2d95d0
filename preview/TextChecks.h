// TextChecks: whether a text's solids, as a macro holds them, are what PDMS can build:
// each glyph loop closes (its ends at most a unit apart) and is a polygon PDMS can
// extrude (the writer's own check of a face, CheckFaceLoops in model/LoopValidity.h),
// and no extrusion lies inside the solid of another face of its text (a filled hole,
// FilledHoles in model/LoopValidity.h). Each fault goes to the caller with the line of
// its loop.
//
// The polygon check's time grows with the pairs of edges whose boxes meet, up to the
// square of the vertices (a star of 20,000 spikes about one centre takes 2.5 s; 20 of
// them took 50 s). A loop of more than kMaxCheckedVertices, or whose edges' boxes meet
// more often than the check's work allows (kCheckWorkFloor, kCheckWorkPerEdge), is too
// large to check: never checked, and said to the caller as such, no fault. The writer's
// loops are smooth, their boxes meet a few neighbours'; at the largest height a job may
// give the largest have about 20,000 vertices (龘 of AR PL UKai CN: 20,813, too large).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "preview/MacroModel.h"

namespace vorntext::preview {

inline constexpr std::size_t kMaxCheckedVertices = 20000;
// Meetings of edges' boxes that a loop's check may cost: a million, or 64 for each of its
// edges (a glyph's loop: a few each, a long stroke's edge one for each edge beside it).
inline constexpr std::size_t kCheckWorkFloor = 1000000;
inline constexpr std::size_t kCheckWorkPerEdge = 64;

using FaultAt = std::function<void(int line, std::string what)>;

// faces and their loops' header lines (TextLines::loops), face by face; unchecked hears
// of each loop too large to check.
void CheckTextSolids(const std::vector<TextFace>& faces, const TextLines& lines, const FaultAt& fault,
                     const FaultAt& unchecked);

}  // namespace vorntext::preview
