// The parsed job file: plain records, filled by ReadTextJob and only read afterwards.
// Texts and the font name are the bytes of their job lines exactly as read (no trimming,
// no decoding); lengths are model units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gp_Pnt.hxx>
#include <gp_XYZ.hxx>

namespace vorntext {

struct TextItem {
  std::string text;
  gp_Pnt anchor;
  gp_XYZ direction;  // unit vector from the item's second point towards its anchor
  double spare = 0.0;  // the item's fourth line: read and kept, used by nothing
  double height = 0.0;
};

enum : std::int32_t { kSingleTextMode = 1, kBatchMode = 2 };

// How the texts of a job are encoded: UTF-8 when the job file began with the
// byte-order mark EF BB BF, else code page 936 (outline/TextEncoding.h). It decides
// how texts are decoded for building and whether the single-text macro starts with
// the mark.
enum class TextEncoding { kCodePage936, kUtf8 };

struct TextJob {
  std::string fontName;
  double height = 0.0;  // single-text jobs only
  double thickness = 0.0;
  std::int32_t mode = 0;
  TextEncoding encoding = TextEncoding::kCodePage936;
  std::string text;  // single-text jobs only
  std::vector<TextItem> items;  // batch jobs only, in file order
};

}  // namespace vorntext
