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
// tip, a hook, a dot, a short stroke, a filled counter), when a counter of the font's
// own fill is filled or one is cut where the font has none (of any size the bound
// keeps open, as where contours cross), or when it built nothing. Counters are found
// on polygons, not pixels: the font's contours flattened finely and filled by its own
// rule, and the macro's solids as PDMS builds them, each united by Clipper; a counter
// is a hole of at least kCounterArea em² (a slit where two strokes merely meet is not).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace vorntext::test {

inline constexpr double kEmPixels = 800.0;
inline constexpr double kVisibleDifference = 0.02;  // em
inline constexpr double kCounterArea = 1e-5;  // em², a counter about 0.003 em across

// A font file's face, the family it is chosen by.
struct JudgedFont {
  std::string family;
  std::string file;
  long faceIndex = 0;
};

// The file and face that the system's font index gives the family (POSIX: fontconfig);
// none when it gives another family, and none on Windows.
std::optional<JudgedFont> InstalledFont(const std::string& family);
// The font a run of the family draws with, to judge it against: on POSIX systems the
// one the system chooses (InstalledFont), whatever else is installed; under Wine, which
// shows the tests their own fonts alone, file (under FontFolder()) and its face, where
// it exists.
std::optional<JudgedFont> JudgedFamily(const std::string& family, const std::string& file, long faceIndex);

struct GlyphJudgement {
  char32_t character = 0;
  bool failed = false;  // "Build text failed!", or a built text without a face
  bool warned = false;  // a "$p Warning: " line stands before its text
  double overlap = 0.0;  // pixels inked in both pictures over those inked in either
  double thickestDifference = 0.0;  // em; the diameter of the largest disc inside the difference
  // The font's counters that the macro fills, and the macro's counters where the font
  // has ink; each at least three bounds thick (chords of the bound may close one that
  // is thinner).
  int filledCounters = 0, openedCounters = 0;
  // The farthest the macro's outline strays from the font's, or the font's from the
  // macro's (model units): the worst chord, measured both ways.
  double worstChord = 0.0;
  bool VisiblyWrong() const {
    return failed || thickestDifference >= kVisibleDifference || filledCounters > 0 || openedCounters > 0;
  }
};

struct LetteringRun {
  RunResult run;
  std::vector<GlyphJudgement> glyphs;  // one per character judged, in order
  std::size_t vertices = 0;  // vertex lines of the glyphs' loops in the macro
  std::vector<std::string> faults;  // the preview's, with their lines
};

// Builds the characters that the font draws, one text each, at the height (with the
// chord bound of VORNTEXT_BOUND where the process has it set, as the run then has), and judges
// each; characters the font lacks, or whose glyph has no contour, are left out. binary: another build of vorntext to
// judge (POSIX only); the one built with the tests when empty.
LetteringRun JudgeLettering(const JudgedFont& font, double height, const std::vector<char32_t>& characters,
                            const std::string& binary = "");

// GB2312's level-1 characters (rows 16 to 55) and its symbols (rows 1 to 9, the
// user-defined and empty cells left out), in code order.
std::vector<char32_t> Gb2312Level1();
std::vector<char32_t> Gb2312Symbols();

}  // namespace vorntext::test
