// The lines that open one text in the macro: either the two failure lines of a text
// that built nothing, or the placement block that defines the PDMS variables !aPos,
// !aDir, !aDx and !aOri from the text's placement (model/PlacedText.h) and creates the
// SUBS that will own the text's solids. Values are written as the placement holds them: a
// negative zero stays "-0.000000".
#pragma once

#include "macro/MacroStream.h"
#include "model/PlacedText.h"

namespace vorntext {

void WriteFailureLines(MacroStream& stream);

// Lines 1 to 13; the SUBS is created at !aPos with !aOri for a batch item and without
// position or orientation for the single text.
void WritePlacementBlock(MacroStream& stream, const TextPlacement& placement, bool batch);

}  // namespace vorntext
