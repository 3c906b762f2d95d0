// JobEncoding: how the bytes of a job file encode its texts and font name, told from
// the bytes as editors on Windows save them.
//   - EF BB BF (UTF-8 with its mark; "UTF-8 with BOM"): UTF-8.
//   - FF FE or FE FF (UTF-16 little or big endian with its mark; Notepad's "Unicode"):
//     the file is turned into UTF-8 with the mark, line for line, and read as such; a
//     lone surrogate or a last odd byte becomes U+FFFD, with a warning that names the
//     line, as bytes that are no UTF-8 get one.
//   - No mark, every byte well-formed UTF-8 and at least one character of three or four
//     bytes (U+0800 and up, where Chinese and the emoji are): UTF-8 (Notepad's "UTF-8",
//     without the mark, its default since Windows 10 1903). Code page 936 text meets
//     this by chance rarely: no text of two GB2312 characters, about two in ten
//     thousand of three.
//   - No mark, well-formed UTF-8 whose characters beyond ASCII are all of two bytes:
//     code page 936. Its bytes are then GB2312 characters too wherever their second
//     byte is A1 or above (in UTF-8 it is below C0), which 682 of GB2312's 3,755 common
//     characters make alone; so the file is warned about only where UTF-8 reads
//     characters a label holds (Latin-1 signs, Latin, Greek and Cyrillic letters:
//     U+00A0 to U+04FF) and code page 936 does not read all of them as GB2312
//     characters. No GB2312 text is warned about; of those characters as UTF-8,
//     "×", "Ø", "Δ", "À" are, and "°", "±", "µ", "é" alone are not: their bytes are
//     GB2312 characters as well.
//   - Anything else: code page 936, the ANSI code page of a Chinese Windows.
// A text of a code page 936 job whose own bytes are well-formed UTF-8 with a character
// of three or four bytes (a label an editor added in UTF-8 to a file whose font line
// is code page 936) is read as UTF-8 (TextEncodingOf), and warned about.
#pragma once

#include <optional>
#include <string>

#include "job/TextJob.h"

namespace vorntext {

struct JobBytes {
  std::string bytes;  // the file's bytes, UTF-16 turned into UTF-8 with the mark
  TextEncoding encoding = TextEncoding::kCodePage936;
  std::optional<std::string> warning;
};

JobBytes ReadJobEncoding(std::string bytes);

// How one text of a job in the given encoding is read (above).
TextEncoding TextEncodingOf(const std::string& textBytes, TextEncoding jobEncoding);
// Sets the encoding of each of the job's texts from its bytes and the job's encoding.
void DecideTextEncodings(TextJob& job);

}  // namespace vorntext
