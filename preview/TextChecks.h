// TextChecks: whether a text's solids, as a macro holds them, are what PDMS can build:
// each glyph loop closes (its ends at most a unit apart) and is a polygon PDMS can
// extrude (the writer's own check of a face, CheckFaceLoops in model/LoopValidity.h),
// and no extrusion lies inside the solid of another face of its text (a filled hole,
// FilledHoles in model/LoopValidity.h). A loop of more than kMaxCheckedVertices is
// reported as too large for the polygon check, never checked. Each fault goes to the
// caller with the line of its loop.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "preview/MacroModel.h"

namespace vorntext::preview {

inline constexpr std::size_t kMaxCheckedVertices = 20000;

using FaultAt = std::function<void(int line, std::string what)>;

// faces and their loops' header lines (TextLines::loops), face by face.
void CheckTextSolids(const std::vector<TextFace>& faces, const TextLines& lines, const FaultAt& fault);

}  // namespace vorntext::preview
