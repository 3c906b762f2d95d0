#include "outline/TextReport.h"

#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "model/LoopValidity.h"
#include "text/ShownText.h"
#include "fonts/CharacterFonts.h"
#include "fonts/FontCoverage.h"

namespace vorntext {
namespace {

// "暴" (U+66B4) on the console, U+66B4 in the macro.
std::string Character(const LeftOutLoop& loop, bool console) {
  // Zero means the loop has no known character, so there is no code point to print.
  if (loop.character == 0) return "a glyph";
  const std::uint32_t c = loop.character;
  return console ? fmt::format("\"{}\" ({})", Utf8Of(c), CodePointName(c)) : CodePointName(c);
}

// "U+2103, U+01CE", the first few of them.
std::string CodePointNames(const std::vector<std::uint32_t>& characters) {
  std::vector<std::string> names(characters.size());  // those past the named ones are counted alone
  for (std::size_t i = 0; i < characters.size() && i < kNamedItems; ++i) names[i] = CodePointName(characters[i]);
  return NamedItems(names);
}

// The fault's words end each sentence, so they must read on after "whose outline" as well as after
// "which".
std::string Described(const LeftOutLoop& loop, bool console) {
  const std::string character = Character(loop, console);
  const char* fault = DescribeLoopFault(loop.fault);
  switch (loop.role) {
    case LoopRole::kOuter:
      return fmt::format("a face of {} with its {} other loops, whose outline {}", character, loop.loopsWithIt, fault);
    case LoopRole::kHole: return fmt::format("a hole of {}, which {}", character, fault);
    case LoopRole::kExtra: return fmt::format("a loop of {}, which {}", character, fault);
  }
  // Reached only by a role value outside the three cases, each of which returns.
  return "";
}

// The characters by the font that draws them, in text order: the job's font (named
// fontName, first) or the family each borrowed one comes from.
std::vector<std::pair<std::string, std::vector<std::uint32_t>>> ByFont(
    const std::vector<std::uint32_t>& characters, const std::map<std::uint32_t, std::string>& borrowedFrom,
    const std::string& fontName) {
  std::map<std::string, std::vector<std::uint32_t>> byFamily;  // "" for the job's font, which sorts first
  for (const std::uint32_t c : characters) {
    const auto other = borrowedFrom.find(c);
    byFamily[other == borrowedFrom.end() ? std::string() : ShortenedName(other->second)].push_back(c);
  }
  std::vector<std::pair<std::string, std::vector<std::uint32_t>>> byFont;
  for (auto& [family, drawn] : byFamily) byFont.emplace_back(family.empty() ? fontName : family, std::move(drawn));
  return byFont;
}

// Zero and below name the single text: 0 gives "text", 3 gives "item 3".
std::string TextName(int itemNumber) {
  return itemNumber > 0 ? fmt::format("item {}", itemNumber) : std::string("text");
}

}  // namespace

std::string DescribeTextFailure(const TextFailure& failure) {
  return fmt::format("{} \"{}\": building it failed ({}); the macro says \"Build text failed!\" for it",
                     TextName(failure.itemNumber), ShortenedText(failure.utf8Text), failure.reason);
}

std::vector<TextWarning> TextWarnings(const TextReport& report, int itemNumber, const std::string& fullFontName) {
  std::vector<TextWarning> warnings;
  // Most texts have nothing to say: no words are made for them.
  if (!report.fontStandIn && !report.fontFileThatBlocks && !report.builtNoFace && report.badSequences.empty() &&
      report.leftOut.empty() && report.missingCharacters.empty() && report.facelessCharacters.empty() &&
      report.pastBudget.empty() && !report.readAgainstJob) {
    return warnings;
  }
  const std::string fontName = ShortenedName(fullFontName);
  // The console names the text with its words; PDMS already shows it or has the item.
  const std::string console = fmt::format("{} \"{}\": ", TextName(itemNumber), ShortenedText(report.utf8Text));
  const std::string macro = TextName(itemNumber) + ": ";
  const auto add = [&](const std::string& consoleWords, const std::string& macroWords) {
    warnings.push_back({console + consoleWords, macro + macroWords});
  };
  if (report.fontStandIn) {
    // About the run, not the text: the same words in both places.
    const auto words = [&](const std::string& name) {
      return report.fontStandIn->empty()
                 ? fmt::format("font \"{}\" is not installed, and no other font is", name)
                 : fmt::format("font \"{}\" is not installed; \"{}\" is used", name, ShortenedName(*report.fontStandIn));
    };
    warnings.push_back({words(fontName), words(fontName)});
  }
  if (report.fontFileThatBlocks) {
    // About the run, not the text: the same words in both places.
    const std::string words = fmt::format(
        "the fonts were read through fontconfig alone, without \"{}\" and any other entry of the font folders "
        "that would stop the reading for ever (neither a file nor a folder, or a link into the system's devices "
        "or back to a folder that holds it); remove it",
        ShortenedName(*report.fontFileThatBlocks));
    warnings.push_back({words, words});
  }
  if (report.readAgainstJob) {
    const std::string words =
        "read as UTF-8, as its bytes are, though the rest of the job file is code page 936; save VornText.dat as "
        "\"UTF-8 with BOM\" so that all its lines are read alike";
    add(words, words);
  }
  if (report.builtNoFace) {
    const auto words = [](const std::string& name) {
      return fmt::format("\"{}\" gave no glyph face for it (a height too small for the font, or a damaged font file)",
                         name);
    };
    add(words(fontName) + "; the macro says \"Build text failed!\" for it", words(fontName));
  }
  // One warning per font that gave faceless glyphs, the job's font first.
  for (const auto& [family, characters] : ByFont(report.facelessCharacters, report.borrowedFrom, fontName)) {
    const std::string words = fmt::format(
        "\"{}\" gave no glyph face for {} (its outline could not be made a face: a damaged glyph, or a height too "
        "small for the font); left out",
        family, CodePointNames(characters));
    add(words, words);
  }
  // One warning per font whose glyphs cost more than a glyph may, the job's font first.
  for (const auto& [family, characters] : ByFont(report.pastBudget, report.borrowedFrom, fontName)) {
    const std::string words = fmt::format(
        "\"{}\" draws {} with more than a glyph may cost to build (thousands of contours, points or crossings); "
        "left out",
        family, CodePointNames(characters));
    add(words, words);
  }
  if (!report.badSequences.empty()) {
    const std::string words = fmt::format("bytes that are no {} character are built as U+FFFD: {}",
                                          EncodingName(report.encoding), DescribeBadSequences(report.badSequences));
    add(words, words);
  }
  if (!report.leftOut.empty()) {
    std::vector<std::string> consoleParts, macroParts;
    for (const LeftOutLoop& loop : report.leftOut) {
      const bool named = consoleParts.size() < kNamedItems;
      consoleParts.push_back(named ? Described(loop, true) : "");
      macroParts.push_back(named ? Described(loop, false) : "");
    }
    add("left out what is no polygon even when sampled finer: " + NamedItems(consoleParts, "; "),
        "left out what is no polygon even when sampled finer: " + NamedItems(macroParts, "; "));
  }
  std::vector<std::uint32_t> privateUse, missing;
  for (const std::uint32_t c : report.missingCharacters) (IsPrivateUse(c) ? privateUse : missing).push_back(c);
  if (!missing.empty()) {
    const std::string words = fmt::format(
        "no installed font has {} (neither \"{}\" nor a fallback font); the font's missing-glyph box is built instead",
        CodePointNames(missing), fontName);
    add(words, words);
  }
  if (!privateUse.empty()) {
    const std::string words = fmt::format(
        "{} private-use, which only the job's font can draw, and \"{}\" has none; the font's missing-glyph box is "
        "built instead",
        CodePointNames(privateUse) + (privateUse.size() == 1 ? " is" : " are"), fontName);
    add(words, words);
  }
  return warnings;
}

}  // namespace vorntext
