#include "fuzz/TextPathFuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <spdlog/spdlog.h>

#include "fuzz/PlacedTextRoundTrip.h"
#include "app/JobRun.h"
#include "job/JobEncoding.h"
#include "outline/PlacedTextBuild.h"
#include "text/TextEncoding.h"
#include "preview/MacroReader.h"

namespace vorntext {
namespace {

// Small texts sample coarsely (the loops most at risk), large ones finely.
constexpr double kHeights[] = {2.0, 7.0, 20.0, 150.0};
const char* const kFonts[] = {"DejaVu Sans", "WenQuanYi Micro Hei"};

void ExpectNoFault(const std::string& macro, const char* what) {
  const preview::MacroReading reading = preview::ReadMacro(macro);
  if (reading.faults.empty()) return;
  for (const preview::MacroFault& fault : reading.faults) {
    std::fprintf(stderr, "%s macro, line %d: %s\n", what, fault.line, fault.what.c_str());
  }
  std::abort();
}

// Every byte, NUL bytes too, is one character's or one bad sequence's: nothing
// after a bad byte is ever dropped.
void ExpectEveryByteAccountedFor(const std::string& text, TextEncoding encoding) {
  std::size_t next = 0;
  for (const TextPiece& piece : DecodeTextPieces(text, encoding)) {
    if (piece.offset != next || piece.length == 0) std::abort();
    next += piece.length;
  }
  if (next != text.size()) std::abort();
}

}  // namespace

void FuzzTextPath(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  spdlog::set_level(spdlog::level::off);  // one warning per odd text would drown the fuzzer's own lines
  // Reused from input to input, as a batch reuses them from text to text.
  static TextCaches caches;
  const std::uint8_t choice = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  text = text.substr(0, text.find('\n'));
  const TextEncoding encoding = (choice & 1) != 0 ? TextEncoding::kUtf8 : TextEncoding::kCodePage936;
  const char* font = kFonts[(choice >> 1) & 1];
  const double height = kHeights[(choice >> 2) & 3];
  ExpectEveryByteAccountedFor(text, encoding);

  TextJob job;
  job.fontName = font;
  job.height = height;
  job.thickness = 0.5;
  job.encoding = encoding;
  job.mode = kSingleTextMode;
  job.text = text;
  DecideTextEncodings(job);
  MacroStream single;
  WriteSingleTextMacro(job, {}, single, caches);
  ExpectNoFault(single.Pending(), "single-text");

  // The fuzzed text between two plain ones: whatever it holds, they are built.
  job.mode = kBatchMode;
  job.items.resize(3);
  const std::string texts[] = {"A1", text, "B2"};
  for (std::size_t k = 0; k < job.items.size(); ++k) {
    job.items[k].text = texts[k];
    job.items[k].anchor = {100, 200, 300};
    job.items[k].direction = {0.6, 0.8, 0};
    job.items[k].height = height;
  }
  DecideTextEncodings(job);
  MacroStream batch;
  WriteTextBatchMacro(job, {}, batch, caches);
  // The fuzzed text's placed text, written and read back, is what was built. A text
  // whose build fails is the writer's to report (it did, above).
  const TextItem& fuzzed = job.items[1];
  std::vector<PlacedText> placed = {BuildPlacedText({DecodeJobText(text, fuzzed.textEncoding), encoding, height, 0.5,
                                                     ItemPlace{fuzzed.anchor, fuzzed.direction}, font, 2},
                                                    {}, caches)};
  const std::string difference = test::RoundTripDifference(placed);
  if (!difference.empty()) {
    std::fprintf(stderr, "round trip: %s\n", difference.c_str());
    std::abort();
  }
  ExpectNoFault(batch.Pending(), "batch");
  const preview::MacroReading reading = preview::ReadMacro(batch.Pending());
  if (reading.model.texts.size() != 3 || reading.model.texts[0].text.faces.empty() ||
      reading.model.texts[2].text.faces.empty()) {
    std::fprintf(stderr, "batch macro: the texts around the fuzzed one were not built\n");
    std::abort();
  }
}

}  // namespace vorntext
