#include "fuzz/PlacedTextRoundTrip.h"

#include <fmt/format.h>

#include "macro/MacroFormat.h"
#include "macro/PlacedTextWriter.h"
#include "preview/MacroReader.h"

namespace vorntext::test {
namespace {

namespace mf = macro_format;

std::string LoopDifference(const std::vector<WrittenPoint>& points, double height, const preview::Loop& loop) {
  if (loop.height != WrittenValue(height)) {
    return fmt::format("line {}: height {} for {}", loop.line, loop.height, height);
  }
  if (loop.vertices.size() != points.size()) {
    return fmt::format("line {}: {} vertices read, {} written", loop.line, loop.vertices.size(), points.size());
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    const preview::Vertex& v = loop.vertices[i];
    if (v.x != ReadBack(points[i].x) || v.y != ReadBack(points[i].y) || v.z != ReadBack(points[i].z)) {
      return fmt::format("line {}: vertex {} read as ({}, {}, {})", loop.line, i, v.x, v.y, v.z);
    }
  }
  return "";
}

bool SameVector(const WorldVector& written, const preview::Vertex& read) {
  return read.x == WrittenValue(written.east) && read.y == WrittenValue(written.north) &&
         read.z == WrittenValue(written.up);
}

std::string TextDifference(const PlacedText& written, const preview::PlacedText& read) {
  if (read.failed != !written.built) return "built or failed differs";
  if (!written.built) return "";
  if (read.batch != written.batch) return "batch or single differs";
  if (!SameVector(written.frame.position, read.position)) return "position differs";
  if (!SameVector(written.frame.up, read.up)) return "up direction differs";
  if (!SameVector(written.frame.run, read.xAxis)) return "run direction differs";
  if (read.faces.size() != written.faces.size()) {
    return fmt::format("{} faces read, {} written", read.faces.size(), written.faces.size());
  }
  std::size_t extra = 0;
  for (std::size_t f = 0; f < written.faces.size(); ++f) {
    const std::vector<TextLoop>& loops = written.faces[f].loops;
    std::string difference = LoopDifference(loops.front().points, written.thickness, read.faces[f].outer);
    std::size_t hole = 0;
    for (std::size_t i = 1; i < loops.size() && difference.empty(); ++i) {
      if (loops[i].role == LoopRole::kHole) {
        if (hole == read.faces[f].holes.size()) return fmt::format("face {}: a hole too few read", f);
        difference =
            LoopDifference(loops[i].points, written.thickness + written.thickness, read.faces[f].holes[hole++]);
      } else {
        if (extra == read.extraLoops.size()) return fmt::format("face {}: a further loop too few read", f);
        difference = LoopDifference(loops[i].points, written.thickness, read.extraLoops[extra++]);
      }
    }
    if (!difference.empty()) return fmt::format("face {}: {}", f, difference);
    if (hole != read.faces[f].holes.size()) return fmt::format("face {}: more holes read than written", f);
  }
  if (extra != read.extraLoops.size()) return "more further loops read than written";
  if (read.hasArrow != written.batch) return "arrow present or absent differs";
  if (written.batch) {
    const std::string difference = LoopDifference(written.arrow, written.thickness, read.arrow);
    if (!difference.empty()) return "arrow: " + difference;
  }
  return "";
}

}  // namespace

std::string RoundTripDifference(const std::vector<PlacedText>& texts) {
  MacroStream stream;
  EndLine(stream);
  PutLine(stream, mf::kSynonymsOff);
  PutLine(stream, mf::kInputBegin);
  for (const PlacedText& text : texts) WritePlacedText(text, stream);
  PutLine(stream, mf::kInputFinish);
  PutLine(stream, mf::kSynonymsOn);
  CloseMacroStream(stream);
  const preview::MacroReading reading = preview::ReadMacro(stream.pending);
  if (!reading.faults.empty()) return fmt::format("line {}: {}", reading.faults[0].line, reading.faults[0].what);
  if (reading.model.texts.size() != texts.size()) {
    return fmt::format("{} texts read, {} written", reading.model.texts.size(), texts.size());
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string difference = TextDifference(texts[i], reading.model.texts[i]);
    if (!difference.empty()) return fmt::format("text {}: {}", i + 1, difference);
  }
  return "";
}

}  // namespace vorntext::test
