#include "macro/PlacedTextWriter.h"

#include "macro/LoopEmission.h"
#include "format/MacroFormat.h"
#include "macro/MacroMessage.h"
#include "macro/PlacementBlock.h"

namespace vorntext {

void WritePlacedText(const PlacedText& text, MacroStream& stream) {
  for (const TextWarning& warning : text.warnings) WriteWarningLine(stream, warning.macro);
  if (!text.built) {
    WriteFailureLines(stream);
    return;
  }
  WritePlacementBlock(stream, text.placement, text.batch);
  for (const TextFace& face : text.faces) WriteFace(face, text.thickness, stream);
  if (text.batch) WriteLoop(text.arrow, false, text.thickness, stream);
}

}  // namespace vorntext
