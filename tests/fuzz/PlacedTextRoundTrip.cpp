/*
 * Writes placed texts into an in-memory batch macro, parses those bytes with the preview's reader
 * and compares the two models text by text. Written numbers are first put through WrittenValue,
 * because the macro holds them in its own written form and not as the full double. Each helper
 * returns the first difference in words, and an empty string means equal. Faults the reader finds
 * travel separately from the difference, so a caller can weigh them on their own.
 */
#include "fuzz/PlacedTextRoundTrip.h"

#include <fmt/format.h>

#include "macro/MacroDocument.h"
#include "macro/MacroMessage.h"
#include "macro/PlacedTextWriter.h"
#include "preview/MacroReader.h"

namespace vorntext::test {
namespace {

// Sizes are compared first, so the loop may index both lists. The point number in the message
// counts from zero.
std::string PointsDifference(const std::vector<WrittenPoint>& written, const std::vector<WrittenPoint>& read) {
  if (read.size() != written.size()) return fmt::format("{} points read, {} written", read.size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (!(read[i] == written[i])) {
      return fmt::format("point {} read as ({}, {}, {})", i, ReadBack(read[i].x), ReadBack(read[i].y),
                         ReadBack(read[i].z));
    }
  }
  return "";
}

// The order of the arguments matters: only the first is converted by WrittenValue, while the
// second must already be a value the reader got.
bool SameVector(const WorldVector& written, const WorldVector& read) {
  return read.east == WrittenValue(written.east) && read.north == WrittenValue(written.north) &&
         read.up == WrittenValue(written.up);
}

// The placed text read back is the one written, but for what the macro does not hold
// (the console's warnings), its warnings for PDMS as the macro shows them, and its
// numbers, which are those a reader gets.
std::string TextDifference(const PlacedText& written, const preview::ReadText& read) {
  const PlacedText& text = read.text;
  if (text.warnings.size() != written.warnings.size()) return "another number of warnings read";
  for (std::size_t i = 0; i < written.warnings.size(); ++i) {
    if (text.warnings[i].macro != MacroMessageText(written.warnings[i].macro)) {
      return fmt::format("warning {} read as \"{}\"", i + 1, text.warnings[i].macro);
    }
  }
  if (text.built != written.built) return "built or failed differs";
  // A failed text ends here, so its warnings, compared above, are all that is checked besides the
  // built flag.
  if (!written.built) return "";
  if (text.batch != written.batch) return "batch or single differs";
  if (!SameVector(written.placement.position, text.placement.position)) return "position differs";
  if (!SameVector(written.placement.up, text.placement.up)) return "up direction differs";
  if (!SameVector(written.placement.run, text.placement.run)) return "run direction differs";
  // A single text without faces is the one case whose thickness is not compared.
  if ((!written.faces.empty() || written.batch) && text.thickness != WrittenValue(written.thickness)) {
    return fmt::format("thickness {} read for {}", text.thickness, written.thickness);
  }
  if (text.faces.size() != written.faces.size()) {
    return fmt::format("{} faces read, {} written", text.faces.size(), written.faces.size());
  }
  for (std::size_t f = 0; f < written.faces.size(); ++f) {
    const std::vector<TextLoop>& loops = written.faces[f].loops;
    if (text.faces[f].loops.size() != loops.size()) {
      return fmt::format("face {}: {} loops read, {} written", f, text.faces[f].loops.size(), loops.size());
    }
    for (std::size_t i = 0; i < loops.size(); ++i) {
      const TextLoop& loop = text.faces[f].loops[i];
      if (loop.role != loops[i].role) return fmt::format("face {}, loop {}: another role read", f, i);
      const std::string difference = PointsDifference(loops[i].points, loop.points);
      if (!difference.empty()) {
        // The reader's line numbers are indexed by the same face and loop as its faces.
        return fmt::format("face {}, loop {} (line {}): {}", f, i, read.lines.loops[f][i], difference);
      }
    }
  }
  if ((read.lines.arrow != 0) != written.batch) return "arrow present or absent differs";
  const std::string difference = PointsDifference(written.arrow, text.arrow);
  if (!difference.empty()) return "arrow: " + difference;
  return "";
}

}  // namespace

RoundTrip WriteAndReadBack(const std::vector<PlacedText>& texts) {
  MacroStream stream;
  OpenTextBatchMacro(stream, {});
  for (const PlacedText& text : texts) WritePlacedText(stream, text);
  CloseMacro(stream);
  // Read only after CloseMacro, so that the closing is part of the parsed bytes.
  preview::MacroReading reading = preview::ReadMacro(stream.Pending());
  RoundTrip trip;
  trip.faults = std::move(reading.faults);
  if (reading.model.texts.size() != texts.size()) {
    trip.difference = fmt::format("{} texts read, {} written", reading.model.texts.size(), texts.size());
    return trip;
  }
  // Stops at the first differing text. Texts count from one but faces and loops from zero, so
  // "text 2: face 0, loop 1" is the second text's first face and second loop.
  for (std::size_t i = 0; i < texts.size() && trip.difference.empty(); ++i) {
    const std::string difference = TextDifference(texts[i], reading.model.texts[i]);
    if (!difference.empty()) trip.difference = fmt::format("text {}: {}", i + 1, difference);
  }
  return trip;
}

std::string RoundTripDifference(const std::vector<PlacedText>& texts) {
  const RoundTrip trip = WriteAndReadBack(texts);
  // A fault hides any difference, and only the first one is told.
  if (!trip.faults.empty()) return fmt::format("line {}: {}", trip.faults[0].line, trip.faults[0].what);
  return trip.difference;
}

}  // namespace vorntext::test
