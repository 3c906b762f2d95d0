// Which base-and-mark pairs become one character: Unicode's canonical composition,
// where the font (here a set of characters) has the result, and nothing more.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "text/MarkComposition.h"

namespace vorntext {
namespace {

struct CompositionRow {
  const char* what;
  const char* text;  // UTF-8
  std::set<char32_t> font;  // the characters the font has besides ASCII
  const char* expected;
};

const CompositionRow kRows[] = {
    {"a mark onto its base", "e\u0301x", {0xE9}, "\u00E9x"},
    {"the mark even where the font has it", "e\u0301", {0xE9, 0x301}, "\u00E9"},
    {"two marks, one after the other", "A\u030A\u0301", {0xC5, 0x1FA}, "\u01FA"},
    {"the second stays where the first's result is all the font has", "A\u030A\u0301", {0xC5}, "\u00C5\u0301"},
    {"marks in canonical order first", "a\u0302\u0323", {0x1EA1, 0x1EAD}, "\u1EAD"},
    {"marks as written where nothing joins", "a\u0302\u0323", {}, "a\u0302\u0323"},
    {"a font without the result", "e\u0301", {0x301}, "e\u0301"},
    {"a mark kept apart by CGJ", "e\u034F\u0301", {0xE9}, "e\u034F\u0301"},
    {"a mark blocked by one of its class", "e\u0308\u0301", {0xE9}, "e\u0308\u0301"},
    {"a mark with no base", "\u0301e", {0xE9}, "\u0301e"},
    {"no compatibility form", "f\u0069", {0xFB01}, "fi"},
    {"no Hangul jamo", "\u1100\u1161", {0xAC00}, "\u1100\u1161"},
    {"a bad sequence is no base", "\xFF\u0301", {0xE9}, "\xFF\u0301"},
};

TEST(MarkComposition, JoinsCanonicalPairsTheFontHasAndNothingElse) {
  for (const CompositionRow& row : kRows) {
    const std::string found =
        ComposeMarksWhereTheFontHas(row.text, [&row](char32_t c) { return c < 0x80 || row.font.count(c) != 0; });
    EXPECT_EQ(found, row.expected) << row.what;
  }
}

}  // namespace
}  // namespace vorntext
