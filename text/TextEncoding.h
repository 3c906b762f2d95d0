// The bytes of one job text as the characters that the kernel's font services take
// (UTF-8). The job's encoding (job/JobEncoding.h) decides it for every text of a job:
// UTF-8, or code page 936 (GBK), the ANSI code page a Chinese
// Windows writes: bytes below 0x80 are ASCII, 0x80 is the euro sign, a lead byte
// 0x81-0xFE and a trail byte 0x40-0x7E or 0x80-0xFE are one character.
//
// Every byte of the text is accounted for, a NUL byte as a control character:
// each character comes from the bytes that encode it, and a byte sequence that is no
// character of the encoding becomes U+FFFD, one per maximal bad subsequence as the
// Unicode standard and the web's decoders count them (on the GBK path a lead byte
// without a valid trail byte is one sequence, and an ASCII byte after it is read again
// as itself; on the UTF-8 path overlong forms, surrogates, code points past U+10FFFF
// and cut sequences are bad). So one bad byte never costs the characters after it.
//
// Code page 936 pairs are read by the kernel's GBK table, but for three codes where
// GB2312, which texts without the mark were once read as, has another character:
// A1A4 U+30FB, A1AA U+2015, A1AC U+2225; a GB2312 text keeps its characters. And
// A3A0, which the kernel's table reads as the ideographic space U+3000, is the
// private-use character U+E5E5 that Windows (and iconv) read, as every other code of
// the user-defined areas is.
//
// Control characters (text/TextControls.h), NUL and the C1 controls among them, are
// dropped after decoding: they draw nothing, and the characters after them are built;
// where a message shows the text, each stands as a space, as in the macro's echo. Only
// glyph building and the designer's messages see the result; the macro's echo
// (EchoSafeBytes) and the empty-text test use the bytes as read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "text/Utf8Text.h"

namespace vorntext {

// How the texts and the font name of a job are encoded, as job/JobEncoding.h tells it
// from the file. It decides how they are decoded for building and whether the
// single-text macro starts with the byte-order mark.
enum class TextEncoding { kCodePage936, kUtf8 };

// The text's bytes cut into pieces that follow each other without gap or overlap.
std::vector<TextPiece> DecodeTextPieces(const std::string& bytes, TextEncoding encoding);

struct BadSequence {
  std::size_t offset = 0;  // 0-based, in the text line
  std::string bytes;
};

struct DecodedText {
  TextEncoding encoding = TextEncoding::kCodePage936;  // what the bytes were read as
  std::string utf8;  // without control characters; bad sequences as U+FFFD
  std::string shown;  // the same with each control character as a space, for messages
  std::vector<BadSequence> bad;
  bool emptyLine = true;  // the text's line held no byte at all (a blank text is no empty one)
};

DecodedText DecodeJobText(const std::string& bytes, TextEncoding encoding);

// The job's font line decoded whole: bad sequences as U+FFFD, control characters kept
// (no font is found by them, and messages show them escaped).
// The text's bytes as the macro's echo line may hold them: each character of the
// encoding as its bytes stand, but a control character, and the line and paragraph
// separators U+2028 and U+2029 (line breaks to Unicode readers), as a space; a byte
// sequence that is no character of the encoding as "?", so that no lead byte stands
// before a byte that a reader would take for its trail (a "$": code page 936 readers
// take 81 24 for one character and leave the next "$" lone).
std::string EchoSafeBytes(const std::string& bytes, TextEncoding encoding);

std::string DecodeFontName(const std::string& bytes, TextEncoding encoding);

// "UTF-8", "code page 936"
const char* EncodingName(TextEncoding encoding);

// "FF at offset 1, E5 95 at offset 4", the first few of them (text/ShownText.h)
std::string DescribeBadSequences(const std::vector<BadSequence>& bad);

}  // namespace vorntext
