#include "text/MarkComposition.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <hb.h>

#include "text/Utf8Text.h"

namespace vorntext {
namespace {

struct Character {
  char32_t code = 0;
  unsigned combiningClass = 0;  // 0 for a base, and for a bad sequence
};

// One base with the marks after it, joined where the font has the result. The marks are
// put in Unicode's canonical order first (a + U+0302 + U+0323 is a + U+0323 + U+0302),
// as composition reads them; a cluster that joins nothing keeps its own order.
bool ComposeCluster(std::vector<Character>& cluster, const std::function<bool(char32_t)>& has,
                    hb_unicode_funcs_t* unicode) {
  if (cluster.size() < 2) return false;
  std::vector<Character> ordered = cluster;
  std::stable_sort(ordered.begin() + 1, ordered.end(),
                   [](const Character& a, const Character& b) { return a.combiningClass < b.combiningClass; });
  std::vector<Character> joined{ordered.front()};
  unsigned lastClass = 0;  // of the last mark kept after the base
  for (std::size_t i = 1; i < ordered.size(); ++i) {
    const Character& mark = ordered[i];
    hb_codepoint_t composed = 0;
    if ((lastClass == 0 || lastClass < mark.combiningClass) &&
        hb_unicode_compose(unicode, joined.front().code, mark.code, &composed) &&
        has(static_cast<char32_t>(composed))) {
      joined.front().code = static_cast<char32_t>(composed);
      continue;
    }
    lastClass = mark.combiningClass;
    joined.push_back(mark);
  }
  if (joined.size() == cluster.size()) return false;
  cluster = std::move(joined);
  return true;
}

}  // namespace

std::string ComposeMarksWhereTheFontHas(const std::string& utf8, const std::function<bool(char32_t)>& has) {
  hb_unicode_funcs_t* const unicode = hb_unicode_funcs_get_default();
  // Every text comes here, and nearly none has a combining mark: those are looked at
  // no further.
  bool anyMark = false;
  for (std::size_t at = 0; at < utf8.size() && !anyMark;) {
    const TextPiece piece = NextUtf8Piece(utf8, at);
    at += piece.length;
    anyMark = !piece.bad && hb_unicode_combining_class(unicode, piece.character) != 0;
  }
  if (!anyMark) return utf8;
  std::string out;
  bool joinedAny = false;
  std::vector<Character> cluster;  // a base and its marks; marks before any base stand alone
  bool clusterHasBase = false;
  const auto flush = [&] {
    if (clusterHasBase && ComposeCluster(cluster, has, unicode)) joinedAny = true;
    for (const Character& c : cluster) out += Utf8Of(c.code);
    cluster.clear();
  };
  for (std::size_t at = 0; at < utf8.size();) {
    const TextPiece piece = NextUtf8Piece(utf8, at);
    at += piece.length;
    const unsigned combiningClass = piece.bad ? 0 : hb_unicode_combining_class(unicode, piece.character);
    if (combiningClass == 0) {
      flush();
      clusterHasBase = !piece.bad;
    }
    cluster.push_back({piece.character, combiningClass});
  }
  flush();
  return joinedAny ? out : utf8;
}

}  // namespace vorntext
