#include "app/JobRun.h"

#include <spdlog/spdlog.h>

#include "job/JobEncoding.h"
#include "macro/MacroDocument.h"
#include "macro/PlacedTextWriter.h"
#include "outline/PlacedTextBuild.h"
#include "text/TextEncoding.h"

namespace vorntext {
namespace {

// A built text's console warnings, and its failure for the run's list.
void Report(const PlacedText& placed, int itemNumber, const DecodedText& text, std::vector<TextFailure>& failures) {
  if (placed.failure) failures.push_back({itemNumber, text.shown, *placed.failure});
  for (const TextWarning& warning : placed.warnings) spdlog::warn("{}", warning.console);
}

}  // namespace

std::vector<TextFailure> WriteSingleTextMacro(const std::string& text, TextEncoding encoding, double height,
                                              double thickness, const std::string& fontName, MacroStream& stream,
                                              TextCaches& caches, const std::vector<std::string>& jobWarnings) {
  const TextRequest request{DecodeJobText(text, TextEncodingOf(text, encoding)), encoding, height, thickness,
                            std::nullopt, DecodeFontName(fontName, encoding), 0};
  const PlacedText placed = BuildPlacedText(request, caches);
  std::vector<TextFailure> failures;
  Report(placed, 0, request.text, failures);
  WriteSingleText(stream, text, encoding, jobWarnings, placed);
  return failures;
}

std::vector<TextFailure> WriteTextBatchMacro(const std::vector<TextItem>& items, TextEncoding encoding,
                                             const std::string& fontName, double thickness, MacroStream& stream,
                                             TextCaches& caches, const std::vector<std::string>& jobWarnings) {
  OpenTextBatchMacro(stream, jobWarnings);
  std::vector<TextFailure> failures;
  const std::string font = DecodeFontName(fontName, encoding);
  int number = 0;
  for (const TextItem& item : items) {
    ++number;
    const TextRequest request{DecodeJobText(item.text, TextEncodingOf(item.text, encoding)), encoding, item.height,
                              thickness, ItemPlace{item.anchor, item.direction}, font, number};
    spdlog::info("VornText-Pipe: {}", request.text.shown);
    const PlacedText placed = BuildPlacedText(request, caches);
    WritePlacedText(stream, placed);
    Report(placed, number, request.text, failures);
  }
  CloseMacro(stream);
  return failures;
}

std::vector<TextFailure> WriteJobMacro(const TextJob& job, const std::string& macroPath, const ChordBound& bound) {
  if (job.mode != kSingleTextMode && job.mode != kBatchMode) return {};
  TextCaches caches;
  caches.bound = bound;
  MacroStream stream;
  OpenMacroStream(stream, macroPath);
  if (job.mode == kSingleTextMode) {
    return WriteSingleTextMacro(job.text, job.encoding, job.height, job.thickness, job.fontName, stream, caches,
                                job.warnings);
  }
  return WriteTextBatchMacro(job.items, job.encoding, job.fontName, job.thickness, stream, caches, job.warnings);
}

}  // namespace vorntext
