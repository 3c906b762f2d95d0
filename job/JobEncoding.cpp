#include "job/JobEncoding.h"

#include "text/TextLines.h"
#include "text/Utf8Text.h"

namespace vorntext {
namespace {

constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

// The UTF-16 code units after the two-byte mark as UTF-8.
std::string Utf8OfUtf16(const std::string& bytes, bool bigEndian) {
  std::string utf8 = kUtf8Mark;
  auto unit = [&](std::size_t at) {
    const auto a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  std::size_t at = 2;
  for (; at + 1 < bytes.size(); at += 2) {
    const char32_t u = unit(at);
    if (u >= 0xD800 && u <= 0xDBFF && at + 3 < bytes.size()) {
      const char32_t low = unit(at + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        utf8 += Utf8Of(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        at += 2;
        continue;
      }
    }
    utf8 += Utf8Of(u >= 0xD800 && u <= 0xDFFF ? kReplacementCharacter : u);
  }
  if (at < bytes.size()) utf8 += Utf8Of(kReplacementCharacter);
  return utf8;
}

enum class Utf8Reading { kNotUtf8, kAscii, kTwoByteOnly, kWithThreeByte };

Utf8Reading ReadAsUtf8(const std::string& bytes) {
  Utf8Reading reading = Utf8Reading::kAscii;
  for (std::size_t at = 0; at < bytes.size();) {
    const TextPiece piece = NextUtf8Piece(bytes, at);
    if (piece.bad) return Utf8Reading::kNotUtf8;
    if (piece.length == 3) {
      reading = Utf8Reading::kWithThreeByte;
    } else if (piece.length == 2 && reading == Utf8Reading::kAscii) {
      reading = Utf8Reading::kTwoByteOnly;
    }
    at += piece.length;
  }
  return reading;
}

}  // namespace

JobBytes ReadJobEncoding(std::string bytes) {
  JobBytes job;
  if (bytes.compare(0, 3, kUtf8Mark) == 0) {
    job.encoding = TextEncoding::kUtf8;
  } else if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
    bytes = Utf8OfUtf16(bytes, bytes[0] == '\xFE');
    job.encoding = TextEncoding::kUtf8;
  } else {
    switch (ReadAsUtf8(bytes)) {
      case Utf8Reading::kWithThreeByte:
        job.encoding = TextEncoding::kUtf8;
        break;
      case Utf8Reading::kTwoByteOnly:
        job.warning =
            "the job file reads as UTF-8 without its byte-order mark, but its texts are read as code page 936; "
            "save it as \"UTF-8 with BOM\" if they are UTF-8";
        break;
      default:
        break;
    }
  }
  job.bytes = std::move(bytes);
  return job;
}

}  // namespace vorntext
