/*
 * Sends one text's parts to their line writers on a single stream, so the order of calls is the
 * order of lines.
 */
#include "macro/PlacedTextWriter.h"

#include "macro/LoopEmission.h"
#include "format/MacroFormat.h"
#include "macro/MacroMessage.h"
#include "macro/PlacementBlock.h"

namespace vorntext {

void WritePlacedText(MacroStream& stream, const PlacedText& text) {
  for (const TextWarning& warning : text.warnings) WriteWarningLine(stream, warning.macro);
  // A failed text has its warnings written too, but its placement and faces are not read.
  if (!text.built) {
    WriteFailureLines(stream);
    return;
  }
  WritePlacementBlock(stream, text.placement, text.batch);
  for (const TextFace& face : text.faces) WriteFace(stream, face, text.thickness);
  if (text.batch) WriteLoop(stream, text.arrow, false, text.thickness);
}

}  // namespace vorntext
