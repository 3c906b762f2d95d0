/*
 * Turns text into bounded or escaped copies for messages, the console and XML, and keeps no state
 * between calls. The shortening functions only cut and escape nothing, whereas PrintableBytes does
 * both. ShortenedName and ShownOnConsole step through their input with NextUtf8Piece, which
 * consumes at least one byte even for a bad sequence, so their loops end on malformed input too.
 */
#include "text/ShownText.h"

#include <fmt/format.h>

#include "text/Utf8Text.h"

namespace vorntext {
namespace {

// Characters that reorder or break what follows them on a terminal: the bidirectional
// embeddings, overrides and isolates, the direction marks, and the line and paragraph
// separators.
bool MovesText(char32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
         c == 0x061C || c == 0x2028 || c == 0x2029;
}

}  // namespace

std::string PrintableBytes(const std::string& bytes) {
  std::string shown;
  const std::size_t n = bytes.size() < kShownBytes ? bytes.size() : kShownBytes;
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      shown += fmt::format("\\x{:02X}", c);
    }
  }
  if (n < bytes.size()) shown += fmt::format("... ({} bytes in all)", bytes.size());
  return shown;
}

std::string ShortenedText(const std::string& utf8) {
  if (utf8.size() <= kShownBytes) return utf8;
  // The byte at end is the first one left out. If it is a trail byte, its character began earlier,
  // so end moves back to the lead byte: with a three-byte character at 59 to 61, end goes from 60
  // to 59 and the whole character is dropped.
  std::size_t end = kShownBytes;
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return utf8.substr(0, end) + "...";
}

std::string ShortenedName(const std::string& utf8) {
  std::size_t at = 0;
  // A bad sequence counts as one character. A name of exactly 100 characters leaves at equal to
  // the size and so gets no dots.
  for (std::size_t characters = 0; at < utf8.size() && characters < kShownNameCharacters; ++characters) {
    at += NextUtf8Piece(utf8, at).length;
  }
  return at < utf8.size() ? utf8.substr(0, at) + "..." : utf8;
}

std::string NamedItems(const std::vector<std::string>& items, std::string_view separator) {
  std::string named;
  for (std::size_t i = 0; i < items.size() && i < kNamedItems; ++i) {
    if (i > 0) named += separator;
    named += items[i];
  }
  if (items.size() > kNamedItems) named += fmt::format("{}and {} more", separator, items.size() - kNamedItems);
  return named;
}

std::string ShownOnConsole(std::string_view message) {
  std::string shown;
  shown.reserve(message.size());
  for (std::size_t at = 0; at < message.size();) {
    const TextPiece piece = NextUtf8Piece(message, at);
    // Moved on before the branches, so in the bad case at is already the end of the piece and
    // bounds the loop over its bytes.
    at += piece.length;
    if (piece.bad) {
      for (std::size_t k = piece.offset; k < at; ++k) {
        shown += fmt::format("\\x{:02X}", static_cast<unsigned char>(message[k]));
      }
    } else if (piece.character < 0x20 || piece.character == 0x7F) {
      shown += fmt::format("\\x{:02X}", static_cast<unsigned>(piece.character));
    } else if ((piece.character >= 0x80 && piece.character < 0xA0) || MovesText(piece.character)) {
      shown += fmt::format("\\u{:04X}", static_cast<unsigned>(piece.character));
    } else {
      shown.append(message.substr(piece.offset, piece.length));
    }
  }
  return shown;
}

std::string EscapedForXml(std::string_view text) {
  std::string escaped;
  // Going byte by byte is enough for UTF-8, as the bytes of a multi-byte character are 0x80 or
  // above and match no case. An apostrophe stays as it is, so an attribute value must stand in
  // double quotes.
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace vorntext
