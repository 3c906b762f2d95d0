// JobTextToUtf8: the bytes of one job text as the UTF-8 text that the kernel's font
// services take. Utf8InputFlag alone decides the encoding for every text of a job:
// set, the bytes are UTF-8 already; clear, they are GB2312 (bytes below 0x80 ASCII,
// other characters byte pairs) and go through the kernel's GB conversion.
//
// Only the part before the first NUL byte counts, and its control bytes are dropped
// (job/TextControls.h). An incomplete sequence at the very end is dropped next, because the kernel walks a sequence to the length its lead
// byte announces without looking for the end of the text: on the GB path a last byte
// of 0x80 or above without its partner, on the UTF-8 path a last sequence shorter
// than its lead byte says. Nothing else is checked or repaired.
//
// Only glyph building sees the result; echoes, logs and the empty-text test use the
// bytes as read.
#pragma once

#include <string>

#include <NCollection_UtfString.hxx>

namespace vorntext {

NCollection_UtfString<char> JobTextToUtf8(const std::string& bytes);

// The bytes JobTextToUtf8 hands to the kernel: up to the first NUL, without an
// incomplete last sequence of the given encoding.
std::string CompleteSequences(const std::string& bytes, bool utf8);

}  // namespace vorntext
