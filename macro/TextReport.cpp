/*
 * Turns the missing characters of a text's report into a single log line, quoting a shortened copy
 * of the text and naming the font that was asked for.
 */
#include "macro/TextReport.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "outline/FontCoverage.h"

namespace vorntext {
namespace {

// Enough to recognise the text; cut at a character boundary.
constexpr std::size_t kShownBytes = 60;

std::string Shown(const std::string& utf8) {
  if (utf8.size() <= kShownBytes) return utf8;
  // utf8[end] is the first byte left out, so a continuation byte there means the cut splits a
  // character. With a three-byte character at bytes 59 to 61, end moves from 60 to 59 and the
  // character is dropped whole.
  std::size_t end = kShownBytes;
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return utf8.substr(0, end) + "...";
}

}  // namespace

void LogTextReport(const TextReport& report, int itemNumber, const std::string& fontName) {
  if (report.missingCharacters.empty()) return;
  const std::string name = itemNumber > 0 ? fmt::format("item {}", itemNumber) : std::string("text");
  std::string characters;
  for (const std::uint32_t c : report.missingCharacters) {
    if (!characters.empty()) characters += ", ";
    characters += CodePointName(c);
  }
  spdlog::warn("{} \"{}\": no installed font has {} (neither \"{}\" nor a fallback font); "
               "the font's missing-glyph box is built instead",
               name, Shown(report.utf8Text), characters, fontName);
}

}  // namespace vorntext
