// Generated batch jobs for the benchmark and the byte-identity test: pipe labels in
// "DejaVu Sans" (letters and digits such as "P-1001-A8B", a few heights, directions
// all round), long GB2312 texts in "WenQuanYi Micro Hei", and two batches where reuse
// never pays: labels that each have their own height, and texts that never repeat a
// character.
#pragma once

#include <string>
#include <vector>

#include "job/TextJob.h"

namespace vorntext::bench {

std::vector<TextItem> PipeLabels(int count);
std::vector<TextItem> ChineseTexts(int count, int characters);
// "中AB" (GB2312) in "WenQuanYi Micro Hei", label i at height 10 + i / 100.
std::vector<TextItem> OwnHeightLabels(int count);
// count texts of `characters` GB2312 characters each, at height 30, no character twice
// in the whole batch (at most 6763 characters in all).
std::vector<TextItem> DistinctCharacterTexts(int count, int characters);

}  // namespace vorntext::bench
