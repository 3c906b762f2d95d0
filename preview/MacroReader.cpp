#include "preview/MacroReader.h"

#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "job/JobError.h"
#include "platform/Platform.h"
#include "model/LoopValidity.h"
#include "macro/MacroFormat.h"

namespace vorntext::preview {
namespace {

using namespace macro_format;

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Reads the macro a line at a time: nothing is kept per line, so that a file of
// millions of lines costs no more memory than its bytes.
struct Cursor {
  const std::string& bytes;
  MacroReading& reading;
  std::size_t next = 0;  // offset of the line after the current one
  int number = 0;  // 1-based number of the current line
  bool end = false;
  std::string line;  // the current line, without its line end

  Cursor(const std::string& bytes_, MacroReading& reading_) : bytes(bytes_), reading(reading_) { Next(); }

  bool End() const { return end; }
  const std::string& Current() const { return line; }
  int LineNumber() const { return number; }
  void Next() {
    ++number;
    line.clear();
    if (next >= bytes.size()) {
      end = true;
      return;
    }
    const std::size_t feed = bytes.find('\n', next);
    const std::size_t stop = feed == std::string::npos ? bytes.size() : feed;
    line.assign(bytes, next, stop - next);
    if (feed != std::string::npos && !line.empty() && line.back() == '\r') {
      line.pop_back();
    } else {
      Fault(number, "line does not end in CR LF");
    }
    next = stop + 1;
  }
  void Fault(int at, std::string what) {
    if (reading.faults.size() < kMaxKeptFaults) {
      reading.faults.push_back({at, std::move(what)});
    } else {
      ++reading.faultsNotKept;
    }
  }
  std::string Shown() const { return End() ? "the end of the file" : "\"" + PrintableJobLine(Current()) + "\""; }

  // The line must be exactly this; a missing line is reported and not skipped over.
  bool Expect(std::string_view text) {
    if (!End() && Current() == text) {
      Next();
      return true;
    }
    Fault(LineNumber(), fmt::format("expected \"{}\", found {}", text, Shown()));
    return false;
  }
};

// A macro number: optional minus, digits, a point and exactly six decimals.
bool ParseNumber(std::string_view text, double& value) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits || i >= text.size() || text[i] != '.') return false;
  const std::size_t point = i++;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i != text.size() || i - point - 1 != 6) return false;
  const std::string copy(text);
  value = StrtodClassic(copy.c_str(), nullptr);
  return true;
}

// Splits a line made of literals with one number between each two of them; the last
// literal may be empty (the number runs to the end). False when a literal is missing.
bool SplitFields(std::string_view line, std::initializer_list<std::string_view> literals,
                 std::vector<std::string_view>& numbers) {
  numbers.clear();
  auto literal = literals.begin();
  if (!StartsWith(line, *literal)) return false;
  std::size_t pos = literal->size();
  for (++literal; literal != literals.end(); ++literal) {
    std::size_t found = literal->empty() ? line.size() : line.find(*literal, pos);
    if (found == std::string_view::npos) return false;
    numbers.push_back(line.substr(pos, found - pos));
    pos = found + literal->size();
  }
  return pos == line.size();
}

// Reads the numbers of a line of the given shape; faults on a wrong shape or number.
bool ReadFields(Cursor& c, std::initializer_list<std::string_view> literals, std::vector<double>& values) {
  std::vector<std::string_view> numbers;
  values.clear();
  if (!SplitFields(c.Current(), literals, numbers)) {
    c.Fault(c.LineNumber(), fmt::format("expected a line \"{}...\", found {}", *literals.begin(), c.Shown()));
    return false;
  }
  bool ok = true;
  for (const std::string_view number : numbers) {
    double value = 0.0;
    if (!ParseNumber(number, value)) {
      c.Fault(c.LineNumber(), fmt::format("number \"{}\" is not written with six decimals", PrintableJobLine(std::string(number))));
      ok = false;
    }
    values.push_back(value);
  }
  return ok;
}

Vertex ReadDirection(Cursor& c, std::string_view name) {
  Vertex d;
  std::vector<double> v;
  const std::string prefix(name);
  c.Expect(prefix + std::string(kDirectionObject));
  const std::string east = prefix + std::string(kEast), north = prefix + std::string(kNorth),
                    up = prefix + std::string(kUp);
  if (ReadFields(c, {east, ""}, v)) d.x = v[0];
  c.Next();
  if (ReadFields(c, {north, ""}, v)) d.y = v[0];
  c.Next();
  if (ReadFields(c, {up, ""}, v)) d.z = v[0];
  c.Next();
  c.Expect(prefix + std::string(kDirectionOrigin));
  return d;
}

void ReadVertices(Cursor& c, Loop& loop) {
  std::vector<double> v;
  while (!c.End() && StartsWith(c.Current(), kVertex)) {
    if (ReadFields(c, {kVertex, kVertexNorth, kVertexUp, ""}, v)) loop.vertices.push_back({v[0], v[1], v[2]});
    c.Next();
  }
}

Loop ReadLoop(Cursor& c, bool hole) {
  Loop loop;
  loop.line = c.LineNumber();
  std::vector<double> v;
  if (hole) {
    if (ReadFields(c, {kNegativeExtrusion, kNegativeExtrusionEnd}, v)) loop.height = v[0];
    c.Next();
  } else {
    if (ReadFields(c, {kExtrusion, ""}, v)) loop.height = v[0];
    c.Next();
    c.Expect(kLoop);
  }
  ReadVertices(c, loop);
  return loop;
}

// The two ends of a closed contour may be rounded a unit apart (model/LoopValidity.h).
void CheckClosed(Cursor& c, const Loop& loop) {
  const bool closed = loop.vertices.size() >= 2 &&
                      SameWrittenPoint({loop.vertices.front().x, loop.vertices.front().y},
                                       {loop.vertices.back().x, loop.vertices.back().y}) &&
                      SameWrittenValue(loop.vertices.front().z, loop.vertices.back().z);
  if (!closed) c.Fault(loop.line, "loop does not close: its first and last vertices differ");
}

std::vector<LoopPoint> PlanePoints(const Loop& loop) {
  std::vector<LoopPoint> points;
  points.reserve(loop.vertices.size());
  for (const Vertex& v : loop.vertices) points.push_back({v.x, v.y});
  return points;
}

// Whether a loop is small enough for the polygon check, whose time grows with the
// square of the vertices in the worst case (a star of 20,000 takes 10 s); the writer's
// largest loops, at the largest height a job may give, have about 10,000.
bool CheckableSize(Cursor& c, const Loop& loop) {
  if (loop.vertices.size() <= kMaxCheckedVertices) return true;
  c.Fault(loop.line, fmt::format("the loop has {} vertices, more than the {} that are checked for crossings",
                                 loop.vertices.size(), kMaxCheckedVertices));
  return false;
}

// The polygon rules that the writer checks (model/LoopValidity.h), on the values as
// read: a loop that breaks one is no profile PDMS can extrude.
void CheckPolygons(Cursor& c, const Face& face) {
  if (!CheckableSize(c, face.outer)) return;
  for (const Loop& hole : face.holes) {
    if (!CheckableSize(c, hole)) return;
  }
  std::vector<std::vector<LoopPoint>> holes;
  for (const Loop& hole : face.holes) holes.push_back(PlanePoints(hole));
  const FaceFaults faults = CheckFace(PlanePoints(face.outer), holes);
  if (faults.outer != LoopFault::kNone) c.Fault(face.outer.line, fmt::format("the loop {}", DescribeLoopFault(faults.outer)));
  for (std::size_t i = 0; i < face.holes.size(); ++i) {
    if (faults.holes[i] != LoopFault::kNone) {
      c.Fault(face.holes[i].line, fmt::format("the hole {}", DescribeLoopFault(faults.holes[i])));
    }
  }
}

void ReadSolids(Cursor& c, PlacedText& text) {
  bool lastWasExtra = false;
  while (!c.End()) {
    const std::string& line = c.Current();
    if (StartsWith(line, kExtrusion)) {
      Loop loop = ReadLoop(c, false);
      if (!c.End() && c.Current() == kKeepOuter) {
        c.Next();
        text.faces.push_back({std::move(loop), {}});
        lastWasExtra = false;
      } else {
        text.extraLoops.push_back(std::move(loop));
        lastWasExtra = true;
      }
    } else if (line == kBackToOuter || StartsWith(line, kNegativeExtrusion)) {
      if (line == kBackToOuter) {
        c.Next();
        if (c.End() || !StartsWith(c.Current(), kNegativeExtrusion)) {
          c.Fault(c.LineNumber(), fmt::format("expected a negative extrusion after \"{}\", found {}", kBackToOuter, c.Shown()));
          continue;
        }
      } else {
        c.Fault(c.LineNumber(), fmt::format("negative extrusion without \"{}\" before it", kBackToOuter));
      }
      Loop hole = ReadLoop(c, true);
      if (text.faces.empty()) {
        c.Fault(hole.line, "negative extrusion before any outer extrusion");
      } else {
        text.faces.back().holes.push_back(std::move(hole));
      }
      lastWasExtra = false;
    } else {
      break;
    }
  }
  if (text.batch && lastWasExtra) {
    text.arrow = std::move(text.extraLoops.back());
    text.extraLoops.pop_back();
    text.hasArrow = true;
  }
  for (const Face& face : text.faces) {
    CheckClosed(c, face.outer);
    for (const Loop& hole : face.holes) CheckClosed(c, hole);
    CheckPolygons(c, face);
  }
  for (const Loop& loop : text.extraLoops) {
    CheckClosed(c, loop);
    if (!CheckableSize(c, loop)) continue;
    const LoopFault fault = CheckLoop(PlanePoints(loop));
    if (fault != LoopFault::kNone) c.Fault(loop.line, fmt::format("the loop {}", DescribeLoopFault(fault)));
  }
}

void ReadPlacedText(Cursor& c, PlacedText& text) {
  std::vector<double> v;
  if (ReadFields(c, {kPosition, kPositionNorth, kPositionUp, kPositionEnd}, v)) text.position = {v[0], v[1], v[2]};
  c.Next();
  text.up = ReadDirection(c, kUpDirection);
  text.xAxis = ReadDirection(c, kXDirection);
  c.Expect(kOrientation);
  if (c.Current() == kBatchSubs) {
    text.batch = true;
    c.Next();
  } else {
    c.Expect(kSingleSubs);
  }
  ReadSolids(c, text);
}

}  // namespace

MacroReading ReadMacro(const std::string& bytes) {
  MacroReading reading;
  Cursor c(bytes, reading);
  MacroModel& model = reading.model;

  if (c.Current() == kByteOrderMark) model.byteOrderMark = true;
  if (c.Current().empty() || model.byteOrderMark) {
    c.Next();
  } else {
    c.Fault(c.LineNumber(), fmt::format("expected the empty first line, found {}", c.Shown()));
  }
  c.Expect(kSynonymsOff);
  c.Expect(kInputBegin);
  if (StartsWith(c.Current(), kEcho) && c.Current() != kBuildFailed) {
    model.single = true;
    model.echo = c.Current().substr(kEcho.size());
    c.Next();
  }
  // A closing frame line ends the texts even when it stands out of order.
  while (!c.End() && c.Current() != kInputFinish && c.Current() != kSynonymsOn) {
    PlacedText text;
    text.number = static_cast<int>(model.texts.size()) + 1;
    text.line = c.LineNumber();
    if (c.Current() == kBuildFailed) {
      text.failed = true;
      c.Next();
      c.Expect(kSynonymsOn);
    } else if (StartsWith(c.Current(), kPosition)) {
      ReadPlacedText(c, text);
    } else {
      c.Fault(c.LineNumber(), fmt::format("unexpected line {}", c.Shown()));
      c.Next();
      continue;
    }
    model.texts.push_back(std::move(text));
  }
  c.Expect(kInputFinish);
  c.Expect(kSynonymsOn);
  if (!c.End()) c.Fault(c.LineNumber(), fmt::format("line after the closing frame: {}", c.Shown()));
  while (!c.End()) c.Next();  // their line ends are checked too
  return reading;
}

}  // namespace vorntext::preview
