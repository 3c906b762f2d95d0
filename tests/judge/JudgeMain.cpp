// lettering_judge: how many characters of a font a run letters visibly wrong, judged
// against FreeType's own picture of each glyph (LetteringJudge.h). Linux only: the font
// file is the one fontconfig gives the family.
//
//   lettering_judge FAMILY HEIGHT (gb2312 | level1 | symbols | latin | TEXT) [--first N] [--list | --every]
//
// Prints one line: characters judged, visibly wrong without a warning, visibly wrong
// with one, failed, the vertices of the glyphs' loops, the run's status; with --list,
// then every visibly wrong character with the thickness of its difference (em) and the
// overlap of the two pictures; with --every, every character so. --binary judges another
// build of vorntext.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "judge/LetteringJudge.h"

namespace {

using namespace vorntext;

std::vector<char32_t> Characters(const std::string& which) {
  if (which == "level1") return test::Gb2312Level1();
  if (which == "symbols") return test::Gb2312Symbols();
  if (which == "gb2312") {
    std::vector<char32_t> all = test::Gb2312Symbols();
    const std::vector<char32_t> level1 = test::Gb2312Level1();
    all.insert(all.end(), level1.begin(), level1.end());
    return all;
  }
  if (which == "latin") {  // printable ASCII and Latin-1, the soft hyphen (blank by design) aside
    std::vector<char32_t> latin;
    for (char32_t c = 0x21; c <= 0x7E; ++c) latin.push_back(c);
    for (char32_t c = 0xA1; c <= 0xFF; ++c) {
      if (c != 0xAD) latin.push_back(c);
    }
    return latin;
  }
  return test::Characters(which);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: lettering_judge FAMILY HEIGHT (gb2312 | level1 | symbols | latin | TEXT) [--first N] "
                 "[--list | --every]\n";
    return 2;
  }
  const std::string family = argv[1];
  const double height = std::stod(argv[2]);
  std::vector<char32_t> characters = Characters(argv[3]);
  bool list = false, every = false;
  std::string binary;
  for (int i = 4; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--list") list = true;
    if (option == "--every") list = every = true;
    if (option == "--binary" && i + 1 < argc) binary = argv[++i];
    if (option == "--first" && i + 1 < argc) {
      const std::size_t first = std::stoul(argv[++i]);
      if (characters.size() > first) characters.resize(first);
    }
  }
  const std::optional<test::JudgedFont> font = test::InstalledFont(family);
  if (!font) {
    std::cerr << "lettering_judge: \"" << family << "\" is not installed\n";
    return 2;
  }
  const test::LetteringRun run = test::JudgeLettering(*font, height, characters, binary);
  std::size_t silent = 0, warned = 0, failed = 0;
  double worst = 0.0;
  std::string wrong;
  for (const test::GlyphJudgement& g : run.glyphs) {
    worst = std::max(worst, g.worstChord);
    if (g.failed) ++failed;
    else if (g.VisiblyWrong()) ++(g.warned ? warned : silent);
    if (g.VisiblyWrong() || every) {
      wrong += fmt::format("  {} U+{:04X} {}{} thickest {:.3f} em, overlap {:.3f}, counters filled {}, opened {}, worst chord {:.4f} %\n",
                           Utf8Of(g.character), static_cast<std::uint32_t>(g.character), g.failed ? "failed" : "",
                           g.warned ? "warned" : "", g.thickestDifference, g.overlap, g.filledCounters,
                           g.openedCounters, 100.0 * g.worstChord / height);
    }
  }
  std::cout << fmt::format("{} at {}: {} judged, {} visibly wrong without a warning, {} with one, {} failed, "
                           "{} vertices, status {}, {} macro faults, worst chord {:.4f} % of the height\n",
                           family, height, run.glyphs.size(), silent, warned, failed, run.vertices, run.run.status,
                           run.faults.size(), 100.0 * worst / height);
  if (list) std::cout << wrong;
  for (std::size_t i = 0; i < run.faults.size() && i < 5; ++i) std::cout << "  fault " << run.faults[i] << "\n";
  return 0;
}
