// TextReport: what a text's build noticed that the macro itself does not show, and the
// one warning line per text that tells the designer. The writers log it with the
// text's name: "text" for the single text, "item N" (1-based, in job order) in a batch.
// Each kind of finding is one warning line; a report with nothing in it logs nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "macro/FaceSolids.h"
#include "outline/TextEncoding.h"

namespace vorntext {

struct TextReport {
  std::string utf8Text;  // the text as it was built (UTF-8), for the message
  std::vector<std::uint32_t> missingCharacters;  // in no installed font: built as the missing-glyph box
  // Loops that are no polygon even at the finest sampling, left out of the macro, each
  // described with its character: "a hole of "暴" (U+66B4), which crosses or touches itself".
  std::vector<std::string> leftOut;
  // Byte sequences that are no character of the job's encoding: built as U+FFFD.
  std::vector<BadSequence> badSequences;
};

// One description per left-out loop; glyphCharacters maps LeftOutLoop::glyph to its
// character (GlyphCharacters).
std::vector<std::string> DescribeLeftOut(const std::vector<LeftOutLoop>& leftOut,
                                         const std::vector<std::uint32_t>& glyphCharacters);

// itemNumber 0: the single text.
void LogTextReport(const TextReport& report, int itemNumber, const std::string& fontName);

}  // namespace vorntext
