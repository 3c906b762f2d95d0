/*
 * Turns what went wrong while a text was built into warnings, worded for the console and for the
 * macro. NotesOfBuild collects the findings of decoding, outline and faces as notes, and AddNote
 * merges those that list characters of the same font. TextWarnings then sorts the notes, lets Word
 * phrase them and puts the text's name in front, except where a warning concerns the run. An empty
 * font in a note stands for the job's own font all the way through. A build that failed outright
 * skips the notes and is put into words by DescribeTextFailure.
 */
#include "outline/TextNotes.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "fonts/CharacterFonts.h"
#include "fonts/FontCoverage.h"
#include "model/LoopValidity.h"
#include "text/ShownText.h"

namespace vorntext {
namespace {

// The kinds that AddNote gathers into one note per font and leaves out when they list no
// character.
bool NotesCharacters(NoteKind kind) {
  return kind == NoteKind::kFaceless || kind == NoteKind::kPastBudget || kind == NoteKind::kMissing;
}

// "暴" (U+66B4) on the console, U+66B4 in the macro.
std::string Character(const LeftOutLoop& loop, bool console) {
  // Zero names no character, so console and macro get the same general words.
  if (loop.character == 0) return "a glyph";
  const std::uint32_t c = loop.character;
  return console ? fmt::format("\"{}\" ({})", Utf8Of(c), CodePointName(c)) : CodePointName(c);
}

// "U+2103, U+01CE", the first few of them.
std::string CodePointNames(const std::vector<std::uint32_t>& characters) {
  // The vector keeps its full length although later entries stay empty, because NamedItems takes
  // the number of items from it.
  std::vector<std::string> names(characters.size());  // those past the named ones are counted alone
  for (std::size_t i = 0; i < characters.size() && i < kNamedItems; ++i) names[i] = CodePointName(characters[i]);
  return NamedItems(names);
}

// For an outer loop the whole face is lost, so the words also tell how many other loops went with
// it; a hole or an extra loop is lost alone.
std::string Described(const LeftOutLoop& loop, bool console) {
  const std::string character = Character(loop, console);
  const char* fault = DescribeLoopFault(loop.fault);
  switch (loop.role) {
    case LoopRole::kOuter:
      return fmt::format("a face of {} with its {} other loops, whose outline {}", character, loop.loopsWithIt, fault);
    case LoopRole::kHole: return fmt::format("a hole of {}, which {}", character, fault);
    case LoopRole::kExtra: return fmt::format("a loop of {}, which {}", character, fault);
  }
  // Reached only by a role outside the enumerators above; it gives every path a return value.
  return "";
}

// Item numbers count from 1: 3 gives "item 3", while 0 or less means the text has no item and
// gives "text".
std::string TextName(int itemNumber) {
  return itemNumber > 0 ? fmt::format("item {}", itemNumber) : std::string("text");
}

// The words of one note, console and macro alike, or apart where they name characters
// of the text; about the run (the font), the same words without the text's name.
struct Words {
  std::string console;
  std::string macro;
  // When set, TextWarnings adds no prefix, so the same trouble reads alike whichever text met it.
  bool aboutTheRun = false;
};

// shownFont: the note's font as the warnings show it; fontName: the job's.
void Word(const TextNote& note, const std::string& shownFont, const std::string& fontName, std::vector<Words>& words) {
  // For wordings that are alike in both places and belong to the text, so aboutTheRun stays false.
  const auto same = [&words](const std::string& both) { words.push_back({both, both}); };
  const std::string& family = note.font.empty() ? fontName : shownFont;
  switch (note.kind) {
    case NoteKind::kFontStandIn: {
      const std::string both =
          note.font.empty() ? fmt::format("font \"{}\" is not installed, and no other font is", fontName)
                            : fmt::format("font \"{}\" is not installed; \"{}\" is used", fontName, family);
      words.push_back({both, both, true});
      return;
    }
    case NoteKind::kFontFileThatBlocks: {
      const std::string both = fmt::format(
          "the fonts were read through fontconfig alone, without \"{}\" and any other entry of the font folders "
          "that would stop the reading for ever (neither a file nor a folder, or a link into the system's devices "
          "or back to a folder that holds it); remove it",
          shownFont);
      words.push_back({both, both, true});
      return;
    }
    case NoteKind::kReadAgainstJob:
      same("read as UTF-8, as its bytes are, though the rest of the job file is code page 936; save VornText.dat as "
           "\"UTF-8 with BOM\" so that all its lines are read alike");
      return;
    case NoteKind::kBuiltNoFace: {
      const std::string both = fmt::format(
          "\"{}\" gave no glyph face for it (a height too small for the font, or a damaged font file)", fontName);
      // Only the console adds what the macro says in the text's place; a reader of the macro has
      // that message at hand.
      words.push_back({both + "; the macro says \"Build text failed!\" for it", both});
      return;
    }
    case NoteKind::kFaceless:
      same(fmt::format("\"{}\" gave no glyph face for {} (its outline could not be made a face: a damaged glyph, or a "
                       "height too small for the font); left out",
                       family, CodePointNames(note.characters)));
      return;
    case NoteKind::kPastBudget:
      same(fmt::format("\"{}\" draws {} with more than a glyph may cost to build (thousands of contours, points or "
                       "crossings); left out",
                       family, CodePointNames(note.characters)));
      return;
    case NoteKind::kBadSequences:
      same(fmt::format("bytes that are no {} character are built as U+FFFD: {}", EncodingName(note.encoding),
                       DescribeBadSequences(note.sequences)));
      return;
    case NoteKind::kLeftOut: {
      std::vector<std::string> consoleParts, macroParts;
      for (const LeftOutLoop& loop : note.loops) {
        // Tested before either list grows, so both name the same loops. Loops past kNamedItems go
        // in as empty strings, which spares wording them but keeps them in the count.
        const bool named = consoleParts.size() < kNamedItems;
        consoleParts.push_back(named ? Described(loop, true) : "");
        macroParts.push_back(named ? Described(loop, false) : "");
      }
      words.push_back({"left out what is no polygon even when sampled finer: " + NamedItems(consoleParts, "; "),
                       "left out what is no polygon even when sampled finer: " + NamedItems(macroParts, "; ")});
      return;
    }
    case NoteKind::kMissing: {
      // Private-use characters mean something in the job's font alone: told apart.
      std::vector<std::uint32_t> privateUse, missing;
      // One note may give two warnings here, one or none, depending on which of the two lists get
      // characters.
      for (const std::uint32_t c : note.characters) (IsPrivateUse(c) ? privateUse : missing).push_back(c);
      if (!missing.empty()) {
        same(fmt::format("no installed font has {} (neither \"{}\" nor a fallback font); the font's missing-glyph box "
                         "is built instead",
                         CodePointNames(missing), fontName));
      }
      if (!privateUse.empty()) {
        // The verb follows the count: one character reads "U+E000 is private-use", two read
        // "U+E000, U+E001 are private-use".
        same(fmt::format("{} private-use, which only the job's font can draw, and \"{}\" has none; the font's "
                         "missing-glyph box is built instead",
                         CodePointNames(privateUse) + (privateUse.size() == 1 ? " is" : " are"), fontName));
      }
      return;
    }
  }
}

}  // namespace

// A note of U+2103 followed by one of U+2103 and U+01CE, same kind and font, leaves a single note
// listing U+2103, U+01CE in that order. Only characters merged in later are checked for repeats;
// the first note's list is kept as it came. Notes of other kinds are appended as they are.
void AddNote(std::vector<TextNote>& notes, TextNote note) {
  if (NotesCharacters(note.kind)) {
    const auto same = std::find_if(notes.begin(), notes.end(), [&note](const TextNote& other) {
      return other.kind == note.kind && other.font == note.font;
    });
    if (same != notes.end()) {
      for (const std::uint32_t c : note.characters) {
        if (std::find(same->characters.begin(), same->characters.end(), c) == same->characters.end()) {
          same->characters.push_back(c);
        }
      }
      return;
    }
    // Lets callers pass a list without testing it first, as NotesOfBuild does with the missing
    // characters.
    if (note.characters.empty()) return;
  }
  notes.push_back(std::move(note));
}

std::vector<TextWarning> TextWarnings(const std::vector<TextNote>& notes, const std::string& shownText,
                                      int itemNumber, const std::string& fullFontName) {
  // The console names the text with its words; PDMS already shows it or has the item.
  const std::string console = fmt::format("{} \"{}\": ", TextName(itemNumber), ShortenedText(shownText));
  const std::string macro = TextName(itemNumber) + ": ";
  const std::string fontName = ShortenedName(fullFontName);
  struct Shown {
    // Points into the caller's notes, which stay unchanged while the warnings are made.
    const TextNote* note;
    std::string font;  // as the warning shows it; "" for the job's font
  };
  std::vector<Shown> ordered;
  ordered.reserve(notes.size());
  for (const TextNote& note : notes) ordered.push_back({&note, note.font.empty() ? std::string() : ShortenedName(note.font)});
  // The job's font ("") before the other families, by the name the warning shows.
  std::stable_sort(ordered.begin(), ordered.end(), [](const Shown& a, const Shown& b) {
    // Kinds compare by their enumerator values, so reordering NoteKind reorders the warnings.
    // Notes equal in kind and shown name keep the order they were added in, since the sort is
    // stable.
    if (a.note->kind != b.note->kind) return a.note->kind < b.note->kind;
    return a.font < b.font;
  });
  std::vector<Words> words;
  for (const Shown& shown : ordered) Word(*shown.note, shown.font, fontName, words);
  std::vector<TextWarning> warnings;
  for (const Words& w : words) {
    warnings.push_back(w.aboutTheRun ? TextWarning{w.console, w.macro}
                                     : TextWarning{console + w.console, macro + w.macro});
  }
  return warnings;
}

std::string DescribeTextFailure(const TextFailure& failure) {
  return fmt::format("{} \"{}\": building it failed ({}); the macro says \"Build text failed!\" for it",
                     TextName(failure.itemNumber), ShortenedText(failure.utf8Text), failure.reason);
}

// Warnings are told in the order of their kinds, whatever the order here.
std::vector<TextNote> NotesOfBuild(const DecodedText& text, TextEncoding jobEncoding, const TextOutline& outline,
                                   TextFaces& faces) {
  std::vector<TextNote> notes;
  if (outline.standIn) AddNote(notes, TextNote(NoteKind::kFontStandIn, *outline.standIn));
  if (outline.fileThatBlocks) AddNote(notes, TextNote(NoteKind::kFontFileThatBlocks, *outline.fileThatBlocks));
  AddNote(notes, TextNote(NoteKind::kMissing, "", outline.missingCharacters));
  // Only a built text names the fonts its costly glyphs come from.
  for (const std::uint32_t c : outline.pastBudget) {
    const auto other = outline.borrowedFrom.find(c);
    AddNote(notes, TextNote(NoteKind::kPastBudget,
                            outline.built && other != outline.borrowedFrom.end() ? other->second : "", {c}));
  }
  if (!text.bad.empty()) {
    TextNote bad(NoteKind::kBadSequences);
    bad.sequences = text.bad;
    bad.encoding = text.encoding;
    AddNote(notes, std::move(bad));
  }
  if (text.encoding != jobEncoding) AddNote(notes, TextNote(NoteKind::kReadAgainstJob));
  if (!outline.built) {
    // Said only when there was something to draw and no glyph was past the budget, as that note
    // already gives a reason. Left-out loops and faceless characters are not reported for an
    // unbuilt text.
    if (!outline.drawnCharacters.empty() && outline.pastBudget.empty()) AddNote(notes, TextNote(NoteKind::kBuiltNoFace));
    return notes;
  }
  if (!faces.leftOut.empty()) {
    TextNote leftOut(NoteKind::kLeftOut);
    // The loops are moved out of faces, so the caller must not count on finding them there
    // afterwards.
    leftOut.loops = std::move(faces.leftOut);
    AddNote(notes, std::move(leftOut));
  }
  // Faceless characters by the family that draws them, those the line found first.
  std::vector<std::uint32_t> faceless = outline.facelessCharacters;
  // A character found faceless by both the line and the faces is still named once, because AddNote
  // skips those it already has.
  faceless.insert(faceless.end(), faces.faceless.begin(), faces.faceless.end());
  for (const std::uint32_t c : faceless) {
    const auto other = outline.borrowedFrom.find(c);
    // A character drawn by a borrowed font is reported under that family, any other under the
    // empty name.
    AddNote(notes, TextNote(NoteKind::kFaceless, other != outline.borrowedFrom.end() ? other->second : std::string(), {c}));
  }
  return notes;
}

}  // namespace vorntext
