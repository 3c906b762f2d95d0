// TextReport: what a text's build noticed that the macro itself does not show, and the
// one warning line per kind that tells the designer; the geometry stage puts them in the
// placed text (model/PlacedText.h), naming it "text" (the single text) or "item N"
// (1-based, in job order) in a batch. A report with nothing in it gives no line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "outline/TextFaces.h"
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
  TextEncoding encoding = TextEncoding::kCodePage936;  // the job's, to name it
  // Drawable characters, yet no glyph face: a height too small for the font, or a font
  // file whose glyph data is damaged. The macro says "Build text failed!".
  bool builtNoFace = false;
};

// One description per left-out loop; glyphCharacters maps LeftOutLoop::glyph to its
// character (GlyphCharacters).
std::vector<std::string> DescribeLeftOut(const std::vector<LeftOutLoop>& leftOut,
                                         const std::vector<std::uint32_t>& glyphCharacters);

// A text whose build failed in the geometry kernel or the library: the macro says
// "Build text failed!" for it and the run goes on; the entry reports it as an error.
struct TextFailure {
  int itemNumber = 0;  // 0: the single text
  std::string utf8Text;  // the text as decoded, for the message
  std::string reason;  // the kernel's or the library's words
};

// item 2 "P-101": building it failed (...); the macro says "Build text failed!" for it
std::string DescribeTextFailure(const TextFailure& failure);

// The report's warning lines; itemNumber 0: the single text.
std::vector<std::string> TextWarnings(const TextReport& report, int itemNumber, const std::string& fontName);

}  // namespace vorntext
