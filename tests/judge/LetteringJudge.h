// LetteringJudge: the lettering of a run against FreeType's own picture of each glyph.
//
// Each character is one batch item of a job in the font, built by a run of the binary
// and read back from its macro (the preview's reader). Two pictures are drawn by
// FreeType's rasterizer at kEmPixels pixels to the em: the font's glyph, unhinted, with
// its own filling rule, from the font file; and what the macro builds, each face's
// outer loop with its holes cut out, each further loop solid. The glyph stands where
// the kernel's layout puts a one-character text (Font_TextFormatter, centred), so the
// two pictures need no fitting. A character is visibly wrong when the pictures differ
// in a part at least kVisibleDifference em thick (a part missing or added: a stroke
// tip, a hook, a dot, a short stroke, a filled counter), or when it built nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace vorntext::test {

inline constexpr double kEmPixels = 800.0;
inline constexpr double kVisibleDifference = 0.02;  // em

// A font file's face, the family it is chosen by.
struct JudgedFont {
  std::string family;
  std::string file;
  long faceIndex = 0;
};

// The file and face that the system's font index gives the family (POSIX: fontconfig);
// none when it gives another family.
std::optional<JudgedFont> InstalledFont(const std::string& family);

struct GlyphJudgement {
  char32_t character = 0;
  bool failed = false;  // "Build text failed!", or a built text without a face
  bool warned = false;  // a "$p Warning: " line stands before its text
  double overlap = 0.0;  // pixels inked in both pictures over those inked in either
  double thickestDifference = 0.0;  // em; the diameter of the largest disc inside the difference
  bool VisiblyWrong() const { return failed || thickestDifference >= kVisibleDifference; }
};

struct LetteringRun {
  RunResult run;
  std::vector<GlyphJudgement> glyphs;  // one per character judged, in order
  std::size_t vertices = 0;  // vertex lines of the glyphs' loops in the macro
  std::vector<std::string> faults;  // the preview's, with their lines
};

// Builds the characters that the font draws, one text each, at the height, and judges
// each; characters the font lacks, or whose glyph has no contour, are left out. binary: another build of vorntext to
// judge (POSIX only); the one built with the tests when empty.
LetteringRun JudgeLettering(const JudgedFont& font, double height, const std::vector<char32_t>& characters,
                            const std::string& binary = "");

// GB2312's level-1 characters (rows 16 to 55) and its symbols (rows 1 to 9, the
// user-defined and empty cells left out), in code order.
std::vector<char32_t> Gb2312Level1();
std::vector<char32_t> Gb2312Symbols();

}  // namespace vorntext::test
