// WritePlacedText: one placed text's lines (model/PlacedText.h): its warnings for PDMS
// ("$p Warning: " lines, MacroMessage.h); then the two failure lines of a text not
// built, or else the placement block and its SUBS line, the faces in order, and a
// batch item's direction arrow. Writes whole lines only.
#pragma once

#include <string>
#include <vector>

#include "macro/MacroStream.h"
#include "model/PlacedText.h"
#include "text/TextEncoding.h"

namespace vorntext {

void WritePlacedText(const PlacedText& text, MacroStream& stream);

// The whole macro of a single-text job, its text built beforehand: the opening with
// the echo of the text's bytes and the job's warnings, the text, the closing
// (MacroFrame.h).
void WriteSingleText(MacroStream& stream, const std::string& textBytes, TextEncoding encoding,
                     const std::vector<std::string>& jobWarnings, const PlacedText& text);

}  // namespace vorntext
