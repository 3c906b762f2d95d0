/*
 * Cuts a text's bytes into consecutive pieces, one decoder per encoding, and derives the other
 * results from them. DecodeTextPieces runs the loop over the bytes; job text, echo line and font
 * name each walk its pieces and differ in how they treat bad ones and control characters. A
 * piece's offset and length point back into the input, so the original bytes can be quoted or
 * copied. No state is kept between calls.
 */
#include "text/TextEncoding.h"

#include <Resource_Unicode.hxx>
#include <TCollection_ExtendedString.hxx>
#include <fmt/format.h>

#include "text/ShownText.h"
#include "text/TextControls.h"

namespace vorntext {
namespace {

TextPiece Good(std::size_t offset, std::size_t length, char32_t character) {
  return {offset, length, character, false};
}
TextPiece Bad(std::size_t offset, std::size_t length) { return {offset, length, kReplacementCharacter, true}; }

// The three GB2312 codes whose character GBK changed, where the older reading stands,
// and the one user-defined code that the kernel's table reads otherwise than Windows.
char32_t Gb2312Reading(unsigned char lead, unsigned char trail) {
  if (lead == 0xA3 && trail == 0xA0) return 0xE5E5;
  if (lead != 0xA1) return 0;
  switch (trail) {
    case 0xA4: return 0x30FB;
    case 0xAA: return 0x2015;
    case 0xAC: return 0x2225;
    default: return 0;
  }
}

// One code page 936 character (NUL-terminated bytes) through the kernel's GBK table (which reads the
// user-defined areas as private-use characters, as Windows does); 0 when it has none.
char32_t KernelGbk(const char* bytes) {
  TCollection_ExtendedString wide;
  // A result of any length but one code unit counts as no character, so callers have a single
  // failure value, 0.
  if (!Resource_Unicode::ConvertGBKToUnicode(bytes, wide) || wide.Length() != 1) return 0;
  return static_cast<char32_t>(wide.Value(1));
}

TextPiece NextGbk(std::string_view s, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  if (lead < 0x80) return Good(at, 1, lead);
  if (lead == 0x80) {
    const char single[2] = {static_cast<char>(lead), 0};
    const char32_t c = KernelGbk(single);
    return c != 0 ? Good(at, 1, c) : Bad(at, 1);
  }
  if (lead == 0xFF) return Bad(at, 1);
  // A lead byte that ends the text has no trail to read, so it is a bad piece by itself.
  if (at + 1 >= s.size()) return Bad(at, 1);
  const auto trail = static_cast<unsigned char>(s[at + 1]);
  if (!(trail >= 0x40 && trail <= 0x7E) && !(trail >= 0x80 && trail <= 0xFE)) {
    // For 81 24 this gives a bad piece of length 1, and the next call reads 24 as "$".
    return Bad(at, 1);  // the trail byte is read again on its own
  }
  // Asked before the kernel's table so that its reading wins; 0 means no exception and falls
  // through to the table.
  if (const char32_t older = Gb2312Reading(lead, trail)) return Good(at, 2, older);
  const char pair[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
  const char32_t c = KernelGbk(pair);
  return c != 0 ? Good(at, 2, c) : Bad(at, 2);
}

}  // namespace

std::vector<TextPiece> DecodeTextPieces(const std::string& bytes, TextEncoding encoding) {
  const bool utf8 = encoding == TextEncoding::kUtf8;
  const std::string_view text(bytes);
  std::vector<TextPiece> pieces;
  for (std::size_t at = 0; at < text.size();) {
    pieces.push_back(utf8 ? NextUtf8Piece(text, at) : NextGbk(text, at));
    // NextGbk's pieces are one or two bytes long, so each step on that path moves forward.
    at += pieces.back().length;
  }
  return pieces;
}

DecodedText DecodeJobText(const std::string& bytes, TextEncoding encoding) {
  DecodedText text;
  text.encoding = encoding;
  // Taken from the raw bytes: a line holding just a control character leaves utf8 empty, yet
  // emptyLine is false.
  text.emptyLine = bytes.empty();
  for (const TextPiece& piece : DecodeTextPieces(bytes, encoding)) {
    // A bad piece is recorded and still written below as U+FFFD: in code page 936, 41 FF 42
    // records FF at offset 1 and gives A, U+FFFD, B.
    if (piece.bad) text.bad.push_back({piece.offset, bytes.substr(piece.offset, piece.length)});
    if (!piece.bad && IsControlCharacter(piece.character)) {
      text.shown += ' ';
      continue;
    }
    text.utf8 += Utf8Of(piece.character);
    text.shown += Utf8Of(piece.character);
  }
  return text;
}

std::string EchoSafeBytes(const std::string& bytes, TextEncoding encoding) {
  std::string safe;
  safe.reserve(bytes.size());
  for (const TextPiece& piece : DecodeTextPieces(bytes, encoding)) {
    if (piece.bad) {
      safe += '?';
    } else if (IsControlCharacter(piece.character) || piece.character == 0x2028 || piece.character == 0x2029) {
      safe += ' ';
    } else {
      // Copies the input bytes, not the decoded character, so the echo stays in the job's own
      // encoding.
      safe.append(bytes, piece.offset, piece.length);
    }
  }
  return safe;
}

std::string DecodeFontName(const std::string& bytes, TextEncoding encoding) {
  std::string name;
  for (const TextPiece& piece : DecodeTextPieces(bytes, encoding)) name += Utf8Of(piece.character);
  return name;
}

const char* EncodingName(TextEncoding encoding) {
  return encoding == TextEncoding::kUtf8 ? "UTF-8" : "code page 936";
}

std::string DescribeBadSequences(const std::vector<BadSequence>& bad) {
  // Sized for all sequences, since NamedItems needs the full count to say how many more there are.
  std::vector<std::string> described(bad.size());  // those past the named ones are counted alone
  for (std::size_t i = 0; i < bad.size() && i < kNamedItems; ++i) {
    for (std::size_t k = 0; k < bad[i].bytes.size(); ++k) {
      described[i] += fmt::format("{}{:02X}", k == 0 ? "" : " ", static_cast<unsigned char>(bad[i].bytes[k]));
    }
    described[i] += fmt::format(" at offset {}", bad[i].offset);
  }
  return NamedItems(described);
}

}  // namespace vorntext
