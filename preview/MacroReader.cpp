#include "preview/MacroReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "text/ShownText.h"
#include "text/TextLines.h"
#include "platform/Platform.h"
#include "model/LoopValidity.h"
#include "format/MacroFormat.h"
#include "format/MacroNumber.h"
#include "preview/TextChecks.h"

namespace vorntext::preview {
namespace {

using namespace macro_format;

// Reads the macro a line at a time: nothing is kept per line, so that a file of
// millions of lines costs no more memory than its bytes.
// The lines of a macro held whole in memory.
class StringMacroLines : public MacroLines {
 public:
  explicit StringMacroLines(const std::string& bytes) : bytes_(bytes) {}
  bool Next(MacroLine& line) override {
    if (next_ >= bytes_.size()) return false;
    const LineSpan span = LineAt(bytes_, next_);
    line.start.assign(bytes_, span.begin, std::min(span.length, kMaxLineBytes));
    line.length = span.length;
    line.endsInCrLf = span.endsInCrLf;
    next_ = span.next;
    return true;
  }

 private:
  const std::string& bytes_;
  std::size_t next_ = 0;
};

struct Cursor {
  MacroLines& lines;
  MacroReading& reading;
  int number = 0;  // 1-based number of the current line
  bool end = false;
  MacroLine line;  // the current line

  Cursor(MacroLines& lines_, MacroReading& reading_) : lines(lines_), reading(reading_) { Next(); }

  bool End() const { return end; }
  const std::string& Current() const { return line.start; }
  int LineNumber() const { return number; }
  void Next() {
    ++number;
    line.start.clear();
    if (end || !lines.Next(line)) {
      end = true;
      line.start.clear();
      return;
    }
    // Only the start of an overlong line is kept: enough to show it.
    if (line.length > kMaxLineBytes) {
      Fault(number, fmt::format("the line is {} bytes long, longer than the {} a macro line holds", line.length,
                                kMaxLineBytes));
    }
    if (!line.endsInCrLf) Fault(number, "line does not end in CR LF");
  }
  void Unchecked(int at, std::string what) {
    if (reading.unchecked.size() < kMaxKeptFaults) reading.unchecked.push_back({at, std::move(what)});
  }
  void Fault(int at, std::string what) {
    if (reading.faults.size() < kMaxKeptFaults) {
      reading.faults.push_back({at, std::move(what)});
    } else {
      ++reading.faultsNotKept;
    }
  }
  std::string Shown() const { return End() ? "the end of the file" : "\"" + PrintableBytes(Current()) + "\""; }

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

// A number of a line, read by the number rule (format/MacroNumber.h): its written
// form, when it lies in the range the writer's loops use, and the double a reader
// gets for it.
struct Field {
  WrittenNumber written;
  double value = 0.0;
};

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

// Reads the numbers of a line of the given shape; faults on a wrong shape, on a number
// not written by the rule, on one too large for a double and, for a loop's line
// (inLoop), on one beyond the range of the loops' written numbers.
bool ReadFields(Cursor& c, std::initializer_list<std::string_view> literals, std::vector<Field>& fields,
                bool inLoop) {
  std::vector<std::string_view> numbers;
  fields.clear();
  if (!SplitFields(c.Current(), literals, numbers)) {
    c.Fault(c.LineNumber(), fmt::format("expected a line \"{}...\", found {}", *literals.begin(), c.Shown()));
    return false;
  }
  bool ok = true;
  for (const std::string_view number : numbers) {
    Field field;
    const NumberText read = ReadWrittenNumber(number, field.written);
    const auto text = [&] { return std::string(number); };  // only for what is no written number
    if (read == NumberText::kWritten) {
      field.value = ReadBack(field.written);
    } else if (read == NumberText::kNotWritten) {
      c.Fault(c.LineNumber(), fmt::format("number \"{}\" is not written with six decimals", PrintableBytes(text())));
      ok = false;
    } else if (inLoop) {
      c.Fault(c.LineNumber(),
              fmt::format("number \"{}\" lies beyond the range of a loop's numbers", PrintableBytes(text())));
      ok = false;
    } else {
      field.value = StrtodClassic(text().c_str(), nullptr);
      if (!std::isfinite(field.value)) {
        c.Fault(c.LineNumber(), fmt::format("number \"{}\" is too large to be read", PrintableBytes(text())));
        field.value = 0.0;
        ok = false;
      }
    }
    fields.push_back(field);
  }
  return ok;
}

WorldVector ReadDirection(Cursor& c, std::string_view name) {
  WorldVector d;
  std::vector<Field> f;
  const std::string prefix(name);
  c.Expect(prefix + std::string(kDirectionObject));
  const std::string east = prefix + std::string(kEast), north = prefix + std::string(kNorth),
                    up = prefix + std::string(kUp);
  if (ReadFields(c, {east, ""}, f, false)) d.east = f[0].value;
  c.Next();
  if (ReadFields(c, {north, ""}, f, false)) d.north = f[0].value;
  c.Next();
  if (ReadFields(c, {up, ""}, f, false)) d.up = f[0].value;
  c.Next();
  c.Expect(prefix + std::string(kDirectionOrigin));
  return d;
}

struct LoopRead {
  int line = 0;  // the loop's header line
  bool hasHeight = false;
  WrittenNumber height;
  TextLoop loop;
};

// A text's vertices as read: how many, how many kept (at most kMaxKeptTextVertices),
// and the box of them all.
struct TextVertices {
  std::size_t bound = kMaxKeptTextVertices;
  std::size_t read = 0;
  std::size_t kept = 0;
  WrittenPoint low, high;
  void Add(const WrittenPoint& p) {
    if (read++ == 0) {
      low = high = p;
    } else {
      low = {Lower(low.x, p.x), Lower(low.y, p.y), Lower(low.z, p.z)};
      high = {Higher(high.x, p.x), Higher(high.y, p.y), Higher(high.z, p.z)};
    }
  }
  static const WrittenNumber& Lower(const WrittenNumber& a, const WrittenNumber& b) {
    return ReadBack(b) < ReadBack(a) ? b : a;
  }
  static const WrittenNumber& Higher(const WrittenNumber& a, const WrittenNumber& b) {
    return ReadBack(b) > ReadBack(a) ? b : a;
  }
};

LoopRead ReadLoop(Cursor& c, LoopRole role, TextVertices& vertices) {
  LoopRead read;
  read.line = c.LineNumber();
  read.loop.role = role;
  std::vector<Field> f;
  if (role == LoopRole::kHole) {
    read.hasHeight = ReadFields(c, {kNegativeExtrusion, kNegativeExtrusionEnd}, f, true);
    c.Next();
  } else {
    read.hasHeight = ReadFields(c, {kExtrusion, ""}, f, true);
    c.Next();
    c.Expect(kLoop);
  }
  if (read.hasHeight) read.height = f[0].written;
  while (!c.End() && StartsWith(c.Current(), kVertex)) {
    if (ReadFields(c, {kVertex, kVertexNorth, kVertexUp, ""}, f, true)) {
      const WrittenPoint point{f[0].written, f[1].written, f[2].written};
      vertices.Add(point);
      if (vertices.kept < vertices.bound) {
        read.loop.points.push_back(point);
        ++vertices.kept;
      }
    }
    c.Next();
  }
  return read;
}

// Whether a negative extrusion's height is twice the thickness: the writer writes the
// doubled thickness by the number rule, at most a unit from twice the thickness as
// written.
bool TwiceWithinAUnit(const WrittenNumber& height, const WrittenNumber& thickness) {
  if (thickness.micros > UINT64_MAX / 2) return false;
  const std::uint64_t twice = 2 * thickness.micros;
  if (height.negative != thickness.negative) return height.micros + twice <= 1;
  return (height.micros > twice ? height.micros - twice : twice - height.micros) <= 1;
}

// The text's thickness is its first extrusion's height; every other height follows it.
void CheckHeight(Cursor& c, const LoopRead& read, ReadText& text, bool& thicknessKnown, WrittenNumber& thickness) {
  if (!read.hasHeight) return;
  if (!thicknessKnown) {
    if (read.loop.role == LoopRole::kHole) return;
    thicknessKnown = true;
    thickness = read.height;
    text.text.thickness = ReadBack(thickness);
    return;
  }
  const bool hole = read.loop.role == LoopRole::kHole;
  if (hole ? TwiceWithinAUnit(read.height, thickness) : read.height == thickness) return;
  std::string shown, first;
  AppendWrittenNumber(shown, read.height);
  AppendWrittenNumber(first, thickness);
  c.Fault(read.line, hole ? fmt::format("the negative extrusion's height {} is not twice the text's thickness {}",
                                        shown, first)
                          : fmt::format("the extrusion's height {} differs from the text's thickness {}", shown, first));
}

// The line of a text's first loop: the one that stands for the text's solids as a whole.
int FirstLoopLine(const TextLines& lines) { return lines.loops.empty() ? lines.arrow : lines.loops.front().front(); }

// The text's faces, holes and arrow given up for one face, the box of all its vertices.
void KeepOnlyTheBox(ReadText& read, const TextVertices& vertices) {
  PlacedText& text = read.text;
  const int line = FirstLoopLine(read.lines);
  const WrittenPoint& l = vertices.low;
  const WrittenPoint& h = vertices.high;
  TextFace box;
  box.loops.push_back({LoopRole::kOuter, {{l.x, l.y, l.z}, {h.x, l.y, l.z}, {h.x, h.y, l.z}, {l.x, h.y, l.z}, {l.x, l.y, l.z}}});
  text.faces = {std::move(box)};
  text.arrow.clear();
  read.lines.loops = {{line}};
  read.lines.arrow = 0;
  read.drawnAsBox = true;
}

void ReadSolids(Cursor& c, ReadText& read, const VertexBounds& bounds, std::size_t& pictureVertices) {
  PlacedText& text = read.text;
  TextLines& lines = read.lines;
  TextVertices vertices;
  vertices.bound = bounds.perText;
  bool thicknessKnown = false;
  WrittenNumber thickness;
  bool lastWasExtra = false;
  const auto add = [&](LoopRead&& loop, bool newFace) {
    CheckHeight(c, loop, read, thicknessKnown, thickness);
    if (newFace) {
      text.faces.emplace_back();
      lines.loops.emplace_back();
    }
    text.faces.back().loops.push_back(std::move(loop.loop));
    lines.loops.back().push_back(loop.line);
  };
  while (!c.End()) {
    const std::string& line = c.Current();
    if (StartsWith(line, kExtrusion)) {
      LoopRead loop = ReadLoop(c, LoopRole::kOuter, vertices);
      const bool outer = !c.End() && c.Current() == kKeepOuter;
      if (outer) {
        c.Next();
      } else {
        loop.loop.role = LoopRole::kExtra;
      }
      add(std::move(loop), outer || text.faces.empty());
      lastWasExtra = !outer;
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
      LoopRead hole = ReadLoop(c, LoopRole::kHole, vertices);
      if (text.faces.empty() || text.faces.back().loops.front().role != LoopRole::kOuter) {
        c.Fault(hole.line, "negative extrusion before any outer extrusion");
      } else {
        add(std::move(hole), false);
      }
      lastWasExtra = false;
    } else {
      break;
    }
  }
  if (text.batch && lastWasExtra) {
    text.arrow = std::move(text.faces.back().loops.back().points);
    lines.arrow = lines.loops.back().back();
    text.faces.back().loops.pop_back();
    lines.loops.back().pop_back();
    if (text.faces.back().loops.empty()) {
      text.faces.pop_back();
      lines.loops.pop_back();
    }
  }
  if (vertices.read > vertices.kept) {
    c.Unchecked(FirstLoopLine(lines),
                fmt::format("the text has {} vertices, more than the {} that are kept for the check and the picture: "
                            "too large to check, and drawn as its box",
                            vertices.read, bounds.perText));
    KeepOnlyTheBox(read, vertices);
    return;
  }
  CheckTextSolids(
      text.faces, lines, [&c](int line, std::string what) { c.Fault(line, std::move(what)); },
      [&c](int line, std::string what) { c.Unchecked(line, std::move(what)); });
  if (pictureVertices + vertices.kept > bounds.picture) {
    if (vertices.read > 0) KeepOnlyTheBox(read, vertices);
    ++c.reading.textsDrawnAsBoxes;
  } else {
    pictureVertices += vertices.kept;
  }
}

void ReadPlacedText(Cursor& c, ReadText& read, const VertexBounds& bounds, std::size_t& pictureVertices) {
  PlacedText& text = read.text;
  text.built = true;
  std::vector<Field> f;
  if (ReadFields(c, {kPosition, kPositionNorth, kPositionUp, kPositionEnd}, f, false)) {
    text.placement.position = {f[0].value, f[1].value, f[2].value};
  }
  c.Next();
  text.placement.up = ReadDirection(c, kUpDirection);
  text.placement.run = ReadDirection(c, kXDirection);
  c.Expect(kOrientation);
  if (c.Current() == kBatchSubs) {
    text.batch = true;
    c.Next();
  } else {
    c.Expect(kSingleSubs);
  }
  ReadSolids(c, read, bounds, pictureVertices);
}

}  // namespace

bool FileMacroLines::Next(MacroLine& line) {
  constexpr std::size_t kPiece = std::size_t{1} << 16;
  line = MacroLine();
  bool any = false;  // a byte or a line end found
  bool feed = false;
  char last = 0;  // the line's last byte before its line feed
  for (;;) {
    if (at_ == buffer_.size()) {
      if (end_) break;
      buffer_.resize(kPiece);
      buffer_.resize(std::fread(buffer_.data(), 1, kPiece, file_));
      at_ = 0;
      if (buffer_.empty()) {
        end_ = true;
        break;
      }
    }
    any = true;
    const std::size_t found = buffer_.find('\n', at_);
    const std::size_t stop = found == std::string::npos ? buffer_.size() : found;
    if (stop > at_) {
      last = buffer_[stop - 1];
      // One byte more than is kept, which may be the CR of the line end.
      const std::size_t room = kMaxLineBytes + 1 - std::min(line.start.size(), kMaxLineBytes + 1);
      line.start.append(buffer_, at_, std::min(stop - at_, room));
      line.length += stop - at_;
    }
    at_ = stop;
    if (found != std::string::npos) {
      at_ = found + 1;
      feed = true;
      break;
    }
  }
  if (!any) return false;
  line.endsInCrLf = feed && line.length > 0 && last == '\r';
  if (line.endsInCrLf) --line.length;
  line.start.resize(std::min(line.start.size(), std::min(line.length, kMaxLineBytes)));
  return true;
}

MacroReading ReadMacro(const std::string& bytes, const VertexBounds& bounds) {
  StringMacroLines lines(bytes);
  return ReadMacro(lines, bounds);
}

MacroReading ReadMacro(MacroLines& lines, const VertexBounds& bounds) {
  MacroReading reading;
  Cursor c(lines, reading);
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
    model.echo = TextOfEcho(c.Current().substr(kEcho.size()));
    c.Next();
  }
  // A closing frame line ends the texts even when it stands out of order.
  std::vector<std::string> warnings;  // for the next text
  std::size_t pictureVertices = 0;  // kept by the texts so far
  while (!c.End() && c.Current() != kInputFinish && c.Current() != kSynonymsOn) {
    if (StartsWith(c.Current(), kWarning)) {
      warnings.push_back(c.Current().substr(kWarning.size()));
      c.Next();
      continue;
    }
    if (StartsWith(c.Current(), kError)) {
      if (!model.texts.empty() || !warnings.empty()) c.Fault(c.LineNumber(), "an error line among the texts");
      model.errors.push_back(c.Current().substr(kError.size()));
      c.Next();
      continue;
    }
    ReadText text;
    for (std::string& warning : warnings) text.text.warnings.push_back({"", std::move(warning)});
    warnings.clear();
    if (c.Current() == kBuildFailed) {
      c.Next();
      c.Expect(kSynonymsOn);
    } else if (StartsWith(c.Current(), kPosition)) {
      ReadPlacedText(c, text, bounds, pictureVertices);
    } else {
      c.Fault(c.LineNumber(), fmt::format("unexpected line {}", c.Shown()));
      c.Next();
      continue;
    }
    model.texts.push_back(std::move(text));
  }
  if (!warnings.empty() && model.texts.empty()) {
    model.warnings = std::move(warnings);
  } else if (!warnings.empty()) {
    c.Fault(c.LineNumber(), "a warning line without its text after it");
  }
  if (!model.errors.empty() && !model.texts.empty()) c.Fault(c.LineNumber(), "texts built after an error line");
  c.Expect(kInputFinish);
  c.Expect(kSynonymsOn);
  if (!c.End()) c.Fault(c.LineNumber(), fmt::format("line after the closing frame: {}", c.Shown()));
  while (!c.End()) c.Next();  // their line ends are checked too
  return reading;
}

}  // namespace vorntext::preview
