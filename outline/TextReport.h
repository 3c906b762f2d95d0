// TextReport: what a text's build noticed that the macro's solids do not show, and the
// one warning per kind that tells the designer, worded twice: for the console, naming
// the text ("text" for the single text, "item N" in a batch, with the text itself), and
// for PDMS, where the macro shows it as a "$p Warning: " line before the text's lines
// (macro/MacroMessage.h): there the text is named by its item number alone and every
// character by its code point, so that it reads the same in any code page. The
// geometry stage puts both in the placed text (model/PlacedText.h). A report with
// nothing in it gives no warning.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "outline/TextFaces.h"
#include "text/TextEncoding.h"

namespace vorntext {

struct TextReport {
  std::string utf8Text;  // the text as decoded, control characters as spaces, for the console
  // The family standing in for the job's font name, which is not installed ("" when no
  // font is): told with the first text that set the name up.
  std::optional<std::string> fontStandIn;
  // An entry of the font folders that would stop any reader of the fonts, left out of
  // the fonts read.
  std::optional<std::string> fontFileThatBlocks;
  std::vector<std::uint32_t> missingCharacters;  // in no installed font: built as the missing-glyph box
  // Loops that are no polygon even at the finest sampling, left out of the macro, each
  // with its character.
  std::vector<LeftOutLoop> leftOut;
  // Byte sequences that are no character of the job's encoding: built as U+FFFD.
  std::vector<BadSequence> badSequences;
  TextEncoding encoding = TextEncoding::kCodePage936;  // the text's, to name it
  // The text was read as UTF-8 in a job whose other lines are code page 936.
  bool readAgainstJob = false;
  // Drawable characters, yet no glyph face: a height too small for the font, or a font
  // file whose glyph data is damaged. The macro says "Build text failed!".
  bool builtNoFace = false;
  // Drawable characters of a text that was built, whose glyph gave no face
  // (TextOutline::facelessCharacters): left out.
  std::vector<std::uint32_t> facelessCharacters;
  // Drawable characters whose glyph costs more than a glyph may (TextOutline::pastBudget):
  // left out.
  std::vector<std::uint32_t> pastBudget;
  // The family that draws each character that another font than the job's draws
  // (TextOutline::borrowedFrom): a warning names the font that gave the glyph.
  std::map<std::uint32_t, std::string> borrowedFrom;
};

// A text whose build failed in the geometry kernel or the library: the macro says
// "Build text failed!" for it and the run goes on; the entry reports it as an error.
struct TextFailure {
  int itemNumber = 0;  // 0: the single text
  std::string utf8Text;  // the text as decoded, control characters as spaces, for the message
  std::string reason;  // the kernel's or the library's words
};

// item 2 "P-101": building it failed (...); the macro says "Build text failed!" for it
std::string DescribeTextFailure(const TextFailure& failure);

struct TextWarning {
  std::string console;  // item 3 "P-101": no installed font has U+13000 (...)
  std::string macro;  // item 3: no installed font has U+13000 (...), UTF-8
};

// The report's warnings; itemNumber 0: the single text. fontName decoded (UTF-8).
std::vector<TextWarning> TextWarnings(const TextReport& report, int itemNumber, const std::string& fontName);

}  // namespace vorntext
