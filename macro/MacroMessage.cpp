/*
 * Turns message words into ASCII that PDMS prints without acting on it, and writes them as warning
 * or error lines.
 */
#include "macro/MacroMessage.h"

#include <fmt/format.h>

#include "format/MacroFormat.h"
#include "text/Utf8Text.h"

namespace vorntext {

std::string MacroMessageText(std::string_view utf8) {
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const TextPiece piece = NextUtf8Piece(utf8, at);
    // Steps by the bytes the piece took, so a three-byte character gives one code, not three.
    at += piece.length;
    const char32_t c = piece.character;
    if (c >= 0x20 && c < 0x7F && c != '$') {
      shown += static_cast<char>(c);
    } else {
      // At least four hex digits: a line feed gives <U+000A>, an emoji may give five, as
      // <U+1F600>.
      shown += fmt::format("<U+{:04X}>", static_cast<std::uint32_t>(c));
    }
  }
  return shown;
}

void WriteWarningLine(MacroStream& stream, const std::string& words) {
  Put(stream, macro_format::kWarning);
  Put(stream, MacroMessageText(words));
  EndLine(stream);
}

void WriteErrorLine(MacroStream& stream, const std::string& words) {
  Put(stream, macro_format::kError);
  Put(stream, MacroMessageText(words));
  EndLine(stream);
}

}  // namespace vorntext
