#include "outline/TextReport.h"

#include <fmt/format.h>


#include "model/LoopValidity.h"
#include "outline/FontCoverage.h"

namespace vorntext {
namespace {

// Enough to recognise the text; cut at a character boundary.
constexpr std::size_t kShownBytes = 60;

std::string Shown(const std::string& utf8) {
  if (utf8.size() <= kShownBytes) return utf8;
  std::size_t end = kShownBytes;
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return utf8.substr(0, end) + "...";
}

std::string Described(const LeftOutLoop& loop, const std::vector<std::uint32_t>& characters) {
  std::string character = "a glyph";
  if (loop.glyph >= 0 && static_cast<std::size_t>(loop.glyph) < characters.size()) {
    const std::uint32_t c = characters[static_cast<std::size_t>(loop.glyph)];
    character = fmt::format("\"{}\" ({})", Utf8Of(c), CodePointName(c));
  }
  const char* fault = DescribeLoopFault(loop.fault);
  switch (loop.role) {
    case LoopRole::kOuter:
      return fmt::format("a face of {} with its {} other loops, whose outline {}", character, loop.loopsWithIt, fault);
    case LoopRole::kHole: return fmt::format("a hole of {}, which {}", character, fault);
    case LoopRole::kExtra: return fmt::format("a loop of {}, which {}", character, fault);
  }
  return "";
}

std::string TextName(int itemNumber) {
  return itemNumber > 0 ? fmt::format("item {}", itemNumber) : std::string("text");
}

}  // namespace

std::string DescribeTextFailure(const TextFailure& failure) {
  return fmt::format("{} \"{}\": building it failed ({}); the macro says \"Build text failed!\" for it",
                     TextName(failure.itemNumber), Shown(failure.utf8Text), failure.reason);
}

std::vector<std::string> DescribeLeftOut(const std::vector<LeftOutLoop>& leftOut,
                                         const std::vector<std::uint32_t>& glyphCharacters) {
  std::vector<std::string> described;
  for (const LeftOutLoop& loop : leftOut) described.push_back(Described(loop, glyphCharacters));
  return described;
}

std::vector<std::string> TextWarnings(const TextReport& report, int itemNumber, const std::string& fontName) {
  std::vector<std::string> warnings;
  const std::string name = TextName(itemNumber);
  if (report.builtNoFace) {
    warnings.push_back(fmt::format(
        "{} \"{}\": \"{}\" gave no glyph face for it (a height too small for the font, or a damaged "
        "font file); the macro says \"Build text failed!\" for it",
        name, Shown(report.utf8Text), fontName));
  }
  if (!report.badSequences.empty()) {
    warnings.push_back(fmt::format("{} \"{}\": bytes that are no {} character are built as U+FFFD: {}", name,
                                   Shown(report.utf8Text), EncodingName(report.encoding),
                                   DescribeBadSequences(report.badSequences)));
  }
  if (!report.leftOut.empty()) {
    std::string parts;
    for (const std::string& part : report.leftOut) parts += (parts.empty() ? "" : "; ") + part;
    warnings.push_back(fmt::format("{} \"{}\": left out what is no polygon even when sampled finer: {}", name,
                                   Shown(report.utf8Text), parts));
  }
  if (report.missingCharacters.empty()) return warnings;
  std::string characters;
  for (const std::uint32_t c : report.missingCharacters) {
    if (!characters.empty()) characters += ", ";
    characters += CodePointName(c);
  }
  warnings.push_back(fmt::format("{} \"{}\": no installed font has {} (neither \"{}\" nor a fallback font); "
                                 "the font's missing-glyph box is built instead",
                                 name, Shown(report.utf8Text), characters, fontName));
  return warnings;
}

}  // namespace vorntext
