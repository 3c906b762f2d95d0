// Generated batch jobs for the benchmark and the byte-identity test: pipe labels in
// "DejaVu Sans" (letters and digits such as "P-1001-A8B", a few heights, directions
// all round) and long GB2312 texts in "WenQuanYi Micro Hei".
#pragma once

#include <string>
#include <vector>

#include "job/TextJob.h"

namespace vorntext::bench {

std::vector<TextItem> PipeLabels(int count);
std::vector<TextItem> ChineseTexts(int count, int characters);

}  // namespace vorntext::bench
