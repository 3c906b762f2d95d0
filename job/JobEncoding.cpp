/*
 * Works out the encoding of a job file's bytes first, then that of each text in it.
 * ReadJobEncoding goes by a byte-order mark, else by the byte patterns, and hands on UTF-16 as
 * marked UTF-8, so later steps never meet UTF-16. DecideTextEncodings runs once the job's encoding
 * and texts are filled in, and can only raise a text from code page 936 to UTF-8.
 */
#include "job/JobEncoding.h"

#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "text/ShownText.h"
#include "text/TextLines.h"
#include "text/Utf8Text.h"

namespace vorntext {
namespace {

constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

// The UTF-16 code units after the two-byte mark as UTF-8; each code unit that is no
// character (a lone surrogate, a last odd byte) as U+FFFD, its line noted.
std::string Utf8OfUtf16(const std::string& bytes, bool bigEndian, std::vector<std::string>& faults) {
  std::string utf8 = kUtf8Mark;
  int line = 1;
  auto unit = [&](std::size_t at) {
    const auto a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  const auto fault = [&](const std::string& what) {
    // Past kNamedItems an empty entry is pushed, so the size still counts every fault without
    // formatting its words.
    faults.push_back(faults.size() < kNamedItems ? fmt::format("{} in line {}", what, line) : "");
    utf8 += Utf8Of(kReplacementCharacter);
  };
  std::size_t at = 2;
  for (; at + 1 < bytes.size(); at += 2) {
    const char32_t u = unit(at);
    // A pair needs all four bytes present: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. A
    // high surrogate without its low one is replaced alone, and the unit after it is read afresh.
    if (u >= 0xD800 && u <= 0xDBFF && at + 3 < bytes.size()) {
      const char32_t low = unit(at + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        utf8 += Utf8Of(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        at += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) {
      fault(fmt::format("the lone surrogate {:04X}", static_cast<std::uint32_t>(u)));
      continue;
    }
    if (u == '\n') ++line;
    utf8 += Utf8Of(u);
  }
  if (at < bytes.size()) fault("a last odd byte");
  return utf8;
}

enum class Utf8Reading { kNotUtf8, kAscii, kTwoByteOnly, kWithLonger };

Utf8Reading ReadAsUtf8(const std::string& bytes) {
  Utf8Reading reading = Utf8Reading::kAscii;
  for (std::size_t at = 0; at < bytes.size();) {
    const TextPiece piece = NextUtf8Piece(bytes, at);
    if (piece.bad) return Utf8Reading::kNotUtf8;
    // One character of three or more bytes settles the reading; later two-byte ones don't lower
    // it. Empty input stays kAscii.
    if (piece.length >= 3) {
      reading = Utf8Reading::kWithLonger;
    } else if (piece.length == 2 && reading == Utf8Reading::kAscii) {
      reading = Utf8Reading::kTwoByteOnly;
    }
    at += piece.length;
  }
  return reading;
}

// Whether well-formed UTF-8 of characters of one and two bytes reads as what a label
// holds in UTF-8 and not all as GB2312 characters in code page 936 (above).
bool LooksLikeUtf8Labels(const std::string& bytes) {
  bool notGb2312 = false;
  for (std::size_t at = 0; at < bytes.size();) {
    const TextPiece piece = NextUtf8Piece(bytes, at);
    if (piece.length == 2) {
      if (piece.character < 0xA0 || piece.character > 0x4FF) return false;
      // GB2312's second bytes start at 0xA1, so "Ö" (C3 96) can't be a GB2312 character while "é"
      // (C3 A9) can; a file with only the latter gives no warning.
      notGb2312 = notGb2312 || static_cast<unsigned char>(bytes[at + 1]) < 0xA1;
    }
    at += piece.length;
  }
  return notGb2312;
}

}  // namespace

JobBytes ReadJobEncoding(std::string bytes) {
  JobBytes job;
  if (bytes.compare(0, 3, kUtf8Mark) == 0) {
    job.encoding = TextEncoding::kUtf8;
  } else if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
    std::vector<std::string> faults;
    bytes = Utf8OfUtf16(bytes, bytes[0] == '\xFE', faults);
    job.encoding = TextEncoding::kUtf8;
    if (!faults.empty()) {
      job.warning = "the job file's UTF-16 holds code units that are no character, built as U+FFFD: " +
                    NamedItems(faults);
    }
  } else {
    switch (ReadAsUtf8(bytes)) {
      case Utf8Reading::kWithLonger:
        job.encoding = TextEncoding::kUtf8;
        break;
      case Utf8Reading::kTwoByteOnly:
        if (LooksLikeUtf8Labels(bytes)) {
          job.warning =
              "the job file reads as UTF-8 without its byte-order mark, but its texts are read as code page 936; "
              "save it as \"UTF-8 with BOM\" if they are UTF-8";
        }
        break;
      // Plain ASCII reads alike either way, and malformed UTF-8 is no UTF-8 file: both keep
      // JobBytes' initial encoding, without a warning.
      default:
        break;
    }
  }
  job.bytes = std::move(bytes);
  return job;
}

TextEncoding TextEncodingOf(const std::string& textBytes, TextEncoding jobEncoding) {
  // A file mixing both encodings fails as UTF-8 as a whole, yet one text in it may still pass.
  // Two-byte characters alone are too ambiguous to switch a text.
  if (jobEncoding == TextEncoding::kCodePage936 && ReadAsUtf8(textBytes) == Utf8Reading::kWithLonger) {
    return TextEncoding::kUtf8;
  }
  return jobEncoding;
}

void DecideTextEncodings(TextJob& job) {
  job.textEncoding = TextEncodingOf(job.text, job.encoding);
  for (TextItem& item : job.items) item.textEncoding = TextEncodingOf(item.text, job.encoding);
}

}  // namespace vorntext
