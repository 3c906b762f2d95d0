/*
 * Takes a job's texts through decoding, building and writing, one at a time. WriteJobMacro picks
 * the run by the job's mode and owns the caches and the stream, so the items of a batch share one
 * set of caches. Both runs fill a TextRequest, hand the PlacedText to the writer and let Report
 * collect its failure, which arrives as a value and goes back to the caller in the returned list.
 */
#include "app/JobRun.h"

#include <spdlog/spdlog.h>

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

// What the macro shows before any text: the job file's warnings, then the settings'.
std::vector<std::string> RunWarnings(const TextJob& job, const RunSettings& settings) {
  std::vector<std::string> warnings = job.warnings;
  warnings.insert(warnings.end(), settings.warnings.begin(), settings.warnings.end());
  return warnings;
}

}  // namespace

std::vector<TextFailure> WriteSingleTextMacro(const TextJob& job, const RunSettings& settings, MacroStream& stream,
                                              TextCaches& caches) {
  // The single text has no place of its own (nullopt) and number 0, which no batch item gets.
  const TextRequest request{DecodeJobText(job.text, job.textEncoding), job.encoding, job.height, job.thickness,
                            std::nullopt, DecodeFontName(job.fontName, job.encoding), 0};
  const PlacedText placed = BuildPlacedText(request, settings, caches);
  std::vector<TextFailure> failures;
  Report(placed, 0, request.text, failures);
  WriteSingleText(stream, job.text, job.encoding, RunWarnings(job, settings), placed);
  return failures;
}

std::vector<TextFailure> WriteTextBatchMacro(const TextJob& job, const RunSettings& settings, MacroStream& stream,
                                             TextCaches& caches) {
  OpenTextBatchMacro(stream, RunWarnings(job, settings));
  std::vector<TextFailure> failures;
  // Depends on the job alone, so it is decoded once and copied into each item's request.
  const std::string font = DecodeFontName(job.fontName, job.encoding);
  int number = 0;
  for (const TextItem& item : job.items) {
    // Raised before use: the first item is 1, the third 3.
    ++number;
    const TextRequest request{DecodeJobText(item.text, item.textEncoding), job.encoding, item.height,
                              job.thickness, ItemPlace{item.anchor, item.direction}, font, number};
    spdlog::info("VornText-Pipe: {}", request.text.shown);
    const PlacedText placed = BuildPlacedText(request, settings, caches);
    // Called for a failed build too, since its failure lines take the text's place in the macro.
    WritePlacedText(stream, placed);
    Report(placed, number, request.text, failures);
  }
  CloseMacro(stream);
  return failures;
}

std::vector<TextFailure> WriteJobMacro(const TextJob& job, const std::string& macroPath, const RunSettings& settings) {
  // Checked before the stream is opened, so another mode leaves the macro file alone; its empty
  // list reads like a run without failures.
  if (job.mode != kSingleTextMode && job.mode != kBatchMode) return {};
  TextCaches caches;
  MacroStream stream;
  OpenMacroStream(stream, macroPath);
  if (job.mode == kSingleTextMode) return WriteSingleTextMacro(job, settings, stream, caches);
  return WriteTextBatchMacro(job, settings, stream, caches);
}

}  // namespace vorntext
