// The parsed job file: plain records, filled by ReadTextJob and only read afterwards.
// Texts and the font name are the bytes of their job lines exactly as read (no trimming,
// no decoding; a UTF-16 file's as turned into UTF-8); lengths are model units. Each
// text carries the encoding it is read in, decided once with the job's
// (DecideTextEncodings, job/JobEncoding.h): mostly the job's, UTF-8 for a UTF-8 label in
// a code page 936 file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/PlacedText.h"
#include "text/TextEncoding.h"

namespace vorntext {

struct TextItem {
  std::string text;
  WorldVector anchor;
  WorldVector direction;  // unit vector from the item's second point towards its anchor
  double spare = 0.0;  // the item's fourth line: read and kept, used by nothing
  double height = 0.0;
  TextEncoding textEncoding = TextEncoding::kCodePage936;  // the text's
};

enum : std::int32_t { kSingleTextMode = 1, kBatchMode = 2 };

struct TextJob {
  std::string fontName;
  double height = 0.0;  // single-text jobs only
  double thickness = 0.0;
  std::int32_t mode = 0;
  TextEncoding encoding = TextEncoding::kCodePage936;  // the font name's, the echo's and the mark's
  std::string text;  // single-text jobs only
  TextEncoding textEncoding = TextEncoding::kCodePage936;
  std::vector<TextItem> items;  // batch jobs only, in file order
  std::vector<std::string> warnings;  // about the file as a whole, shown before any text's
};

}  // namespace vorntext
