// TextNotes: what a text's build noticed that the macro's solids do not show, as typed
// notes made in one place from the facts the build returns (NotesOfBuild), and the
// warning each kind of note makes, worded in one place twice: for the console, naming
// the text ("text" for the single text, "item N" in a batch, with the text itself),
// and for PDMS, where the macro shows it as a "$p Warning: " line before the text's
// lines (macro/MacroMessage.h): there the text is named by its item number alone and
// every character by its code point, so that it reads the same in any code page. The
// geometry stage puts both forms in the placed text (model/PlacedText.h). No note, no
// warning; a new kind of warning is one enumerator here, and in TextNotes.cpp one case
// of the wording and the note made from its fact.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "faces/FaceList.h"
#include "glyphs/GlyphOutline.h"
#include "model/PlacedText.h"
#include "text/TextEncoding.h"

namespace vorntext {

// In the order the warnings are told.
enum class NoteKind {
  kFontStandIn,  // the job's font name is not installed: font names the family used ("" none is installed)
  kFontFileThatBlocks,  // font names an entry of the font folders that would stop any reader, left out
  kReadAgainstJob,  // the text was read as UTF-8 in a job whose other lines are code page 936
  kBuiltNoFace,  // drawable characters, no glyph face: "Build text failed!"
  kFaceless,  // characters whose glyph gave no face, left out; font names the family drawing them
  kPastBudget,  // characters whose glyph costs more than a glyph may (GlyphBudget.h), left out; font as kFaceless
  kBadSequences,  // byte sequences that are no character of encoding, built as U+FFFD
  kLeftOut,  // loops that are no polygon even at the finest sampling, left out
  kMissing,  // characters no installed font has, built as the missing-glyph box
};

struct TextNote {
  explicit TextNote(NoteKind noteKind, std::string noteFont = {}, std::vector<std::uint32_t> noteCharacters = {})
      : kind(noteKind), font(std::move(noteFont)), characters(std::move(noteCharacters)) {}

  NoteKind kind;
  // The font the note is about; for characters, "" for the job's font or the family
  // of the installed font that draws them.
  std::string font;
  std::vector<std::uint32_t> characters;
  std::vector<LeftOutLoop> loops;
  std::vector<BadSequence> sequences;
  TextEncoding encoding = TextEncoding::kCodePage936;
};

// What a text's build noticed, every note made here from the facts the build returns:
// the text as decoded (its bad sequences; read otherwise than the job's encoding), its
// line of glyphs (a stand-in font, a font file that blocks, characters no font has,
// glyphs past the budget or without a face, none built) and its faces (loops left out,
// whose list it takes).
std::vector<TextNote> NotesOfBuild(const DecodedText& text, TextEncoding jobEncoding, const TextOutline& outline,
                                   TextFaces& faces);

// Appends the note; characters of a kind and font already noted join that note, each
// once, in the order found.
void AddNote(std::vector<TextNote>& notes, TextNote note);

// The notes' warnings: in the order of their kinds, and within a kind the job's font
// first, then the other families by name. shownText: the text as decoded, control
// characters as spaces; itemNumber 0: the single text; fontName decoded (UTF-8).
std::vector<TextWarning> TextWarnings(const std::vector<TextNote>& notes, const std::string& shownText,
                                      int itemNumber, const std::string& fontName);

// A text whose build failed in the geometry kernel or the library: the macro says
// "Build text failed!" for it and the run goes on; the entry reports it as an error.
struct TextFailure {
  int itemNumber = 0;  // 0: the single text
  std::string utf8Text;  // the text as decoded, control characters as spaces, for the message
  std::string reason;  // the kernel's or the library's words
};

// item 2 "P-101": building it failed (...); the macro says "Build text failed!" for it
std::string DescribeTextFailure(const TextFailure& failure);

}  // namespace vorntext
