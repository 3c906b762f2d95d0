/*
 * Fills job item lists by arithmetic on the item index alone, so equal arguments give equal
 * batches. Each builder makes a text and a height, and Placed adds position and direction from the
 * same index. Indexes start at 0, since the table lookups use remainders that must not be
 * negative.
 */
#include "bench/BatchJobs.h"

#include <cmath>

#include <fmt/format.h>

namespace vorntext::bench {
namespace {

// Directions all round the compass plus straight up and down, as a plant has them.
WorldVector Direction(int i) {
  // Every row has length 1, such as 0.48² + 0.64² + 0.6² = 1; a new row also changes the 9 in the
  // remainder below.
  static const double compass[][3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0.6, 0.8, 0},
                                      {-0.8, 0.6, 0}, {0, 0, 1}, {0, 0, -1}, {0.48, 0.64, 0.6}};
  const double* d = compass[i % 9];
  return {d[0], d[1], d[2]};
}

TextItem Placed(std::string text, int i, double height) {
  TextItem item;
  item.text = std::move(text);
  // Forty items go along east before north steps down: item 41 sits at (1037.5, 1987.75, 1600).
  item.anchor = {1000.0 + 37.5 * (i % 40), 2000.0 - 12.25 * (i / 40), 100.0 + (i % 7) * 250.0};
  item.direction = Direction(i);
  item.height = height;
  return item;
}

}  // namespace

std::vector<TextItem> PipeLabels(int count) {
  static const double heights[] = {25, 40, 50, 80};
  static const char* letters = "ABCDEFGHKLMNPRSTUVWXYZ";
  std::vector<TextItem> items;
  for (int i = 0; i < count; ++i) {
    // Item 1 gives "W-1007-F3N"; the number stays within 1000 to 9999, and 22 is the length of
    // letters.
    const std::string text = fmt::format("{}-{:04d}-{}{}{}", "PWSG"[i % 4], 1000 + (i * 7) % 9000,
                                         letters[(i * 5) % 22], (i * 3) % 10, letters[(i * 11) % 22]);
    items.push_back(Placed(text, i, heights[(i / 3) % 4]));
  }
  return items;
}

std::vector<TextItem> ChineseTexts(int count, int characters) {
  std::vector<TextItem> items;
  for (int i = 0; i < count; ++i) {
    std::string text;
    for (int c = 0; c < characters; ++c) {
      // GB2312 level-1 hanzi: rows B0..D6, cells A1..FE.
      const int k = (i * 131 + c * 17) % (39 * 94);
      text += static_cast<char>(0xB0 + k / 94);
      text += static_cast<char>(0xA1 + k % 94);
    }
    items.push_back(Placed(text, i, 30.0));
  }
  return items;
}

std::vector<TextItem> OwnHeightLabels(int count) {
  std::vector<TextItem> items;
  // The literal is split because A and B would otherwise continue the hex escape.
  for (int i = 0; i < count; ++i) items.push_back(Placed("\xD6\xD0" "AB", i, 10.0 + i / 100.0));
  return items;
}

std::vector<TextItem> DistinctCharacterTexts(int count, int characters) {
  // Every GB2312 character in order: rows B0..F7, cells A1..FE, where row D7 ends at F9.
  std::vector<std::string> all;
  for (int row = 0xB0; row <= 0xF7; ++row) {
    for (int cell = 0xA1; cell <= 0xFE; ++cell) {
      if (row == 0xD7 && cell > 0xF9) continue;
      all.push_back({static_cast<char>(row), static_cast<char>(cell)});
    }
  }
  std::vector<TextItem> items;
  for (int i = 0; i < count; ++i) {
    std::string text;
    // Text i starts where text i - 1 ended; past the end of the list the remainder starts over and
    // characters repeat.
    for (int c = 0; c < characters; ++c) text += all[static_cast<std::size_t>(i * characters + c) % all.size()];
    items.push_back(Placed(text, i, 30.0));
  }
  return items;
}

}  // namespace vorntext::bench
