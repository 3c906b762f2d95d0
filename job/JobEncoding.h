// JobEncoding: how the bytes of a job file encode its texts and font name, told from
// the bytes as editors on Windows save them.
//   - EF BB BF (UTF-8 with its mark; "UTF-8 with BOM"): UTF-8.
//   - FF FE or FE FF (UTF-16 little or big endian with its mark; Notepad's "Unicode"):
//     the file is turned into UTF-8 with the mark, line for line, and read as such; a
//     lone surrogate or a last odd byte becomes U+FFFD.
//   - No mark, every byte well-formed UTF-8 and at least one character of three bytes
//     (U+0800 to U+FFFF, where Chinese is): UTF-8 (Notepad's "UTF-8", without the mark,
//     its default since Windows 10 1903). Code page 936 text meets this by chance
//     rarely: no text of two GB2312 characters, about two in ten thousand of three.
//   - No mark, well-formed UTF-8 whose characters beyond ASCII are all of two bytes:
//     code page 936, with a warning that the file may be UTF-8 without its mark (two
//     GB2312 characters make two such bytes about once in fifty texts).
//   - Anything else: code page 936, the ANSI code page of a Chinese Windows.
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

}  // namespace vorntext
