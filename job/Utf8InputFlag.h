// Utf8InputFlag: whether the job file began with the UTF-8 byte-order mark EF BB BF.
// Process-wide, false at start, set once by ReadTextJob before any macro writer runs and
// never reset by the tool. It decides how texts are decoded for glyph building and
// whether the single-text macro starts with the mark.
#pragma once

namespace vorntext {

extern bool Utf8InputFlag;

}  // namespace vorntext
