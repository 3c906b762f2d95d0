#include "job/JobReader.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "job/JobEncoding.h"
#include "job/JobError.h"
#include "job/NumberRules.h"
#include "platform/RegularFile.h"
#include "text/TextLines.h"

namespace vorntext {
namespace {

// Thicknesses this close to zero would build no solid; they mean "use the default".
constexpr double kThicknessEpsilon = 1e-7;
constexpr double kDefaultThickness = 0.1;

constexpr const char* kANumber = "a number";
constexpr const char* kAWholeNumber = "a whole number";

struct JobLines {
  const std::string& bytes;
  const std::string& path;
  std::size_t next = 0;  // offset of the next unread line
  int number = 0;  // 1-based number of the line last read
};

// The next line, or a JobError naming the line that the file does not have.
std::string NextLine(JobLines& lines, const std::string& field, const char* expected) {
  ++lines.number;
  if (lines.next >= lines.bytes.size()) {
    throw JobError(lines.path, lines.number, field, expected, std::nullopt, "");
  }
  const LineSpan line = LineAt(lines.bytes, lines.next);
  lines.next = line.next;
  return lines.bytes.substr(line.begin, line.length);
}

// A text line longer than this is refused: measured on one 2-core machine, a single
// text of 4,096 bytes (4,096 Latin letters, or 1,365 Chinese characters) takes about
// 1 s and writes about 6 MB of macro; 16,000 bytes take 3 s and 18 to 25 MB; a
// megabyte took minutes and gigabytes. Labels are a few dozen characters.
constexpr const char* kAText = "a text of at most 4096 bytes";

std::string NextText(JobLines& lines, const std::string& field) {
  std::string text = NextLine(lines, field, "the text");
  if (text.size() > kMaxTextBytes) {
    throw JobError(lines.path, lines.number, field, kAText, text, "too long");
  }
  return text;
}

// The kernel reads a font name up to its first NUL byte: a name holding one would
// silently name another font.
std::string NextFontName(JobLines& lines) {
  std::string name = NextLine(lines, "font name", "the font name");
  if (name.find('\0') != std::string::npos) {
    throw JobError(lines.path, lines.number, "font name", "a font name without NUL bytes", name, "holds a NUL byte");
  }
  return name;
}

enum class Bound { kNone, kModelSize };

// Heights and the thickness become coordinates and extrusion heights in the macro.
// Infinity or NaN there would put "inf" or "nan" into it; a value far beyond what a
// plant model holds makes the kernel sample letters kilometres wide into a macro of
// gigabytes, or fail. Both are refused with the line that holds them.
constexpr double kLargestModelSize = 1e7;
constexpr const char* kAModelSize = "a number from -10000000 to 10000000";

double NextDecimal(JobLines& lines, const std::string& field, Bound bound) {
  const std::string line = NextLine(lines, field, kANumber);
  const DecimalResult result = ApplyDecimalRule(line);
  if (result.failure) throw JobError(lines.path, lines.number, field, kANumber, line, result.failure);
  if (bound == Bound::kModelSize) {
    if (!std::isfinite(result.value)) throw JobError(lines.path, lines.number, field, kAModelSize, line, "not finite");
    if (std::fabs(result.value) > kLargestModelSize) {
      throw JobError(lines.path, lines.number, field, kAModelSize, line, "too large for a plant model");
    }
  }
  return result.value;
}

std::int32_t NextInteger(JobLines& lines, const std::string& field) {
  const std::string line = NextLine(lines, field, kAWholeNumber);
  const IntegerResult result = ApplyIntegerRule(line);
  if (result.failure) {
    throw JobError(lines.path, lines.number, field, kAWholeNumber, line, result.failure);
  }
  return result.value;
}

// Direction rule: the unit vector from the second point towards the anchor. A length
// at or below the smallest normal double cannot be normalised (the geometry kernel's
// own test and message, which the designers know).
WorldVector DirectionTowards(const WorldVector& anchor, const WorldVector& second, JobLines& lines,
                             const std::string& field, const std::string& line) {
  const WorldVector d{anchor.east - second.east, anchor.north - second.north, anchor.up - second.up};
  const double n = std::sqrt(d.east * d.east + d.north * d.north + d.up * d.up);
  if (n <= std::numeric_limits<double>::min()) {
    throw JobError(lines.path, lines.number, field, "a point apart from the anchor", line,
                   "gp_Vec::Normalized() - vector has zero norm");
  }
  // A coordinate that overflowed to infinity, or points about 1e154 apart or more: the
  // distance is not finite, and the direction would come out as zero or "nan".
  if (!std::isfinite(n)) {
    throw JobError(lines.path, lines.number, field, "a point at a finite distance from the anchor", line,
                   "the two points give no direction");
  }
  return {d.east / n, d.north / n, d.up / n};
}

}  // namespace

TextJob ParseTextJob(const std::string& fileBytes, const std::string& jobPath) {
  const JobBytes read = ReadJobEncoding(fileBytes);
  const std::string& bytes = read.bytes;
  JobLines lines{bytes, jobPath};
  TextJob job;
  job.encoding = read.encoding;
  if (read.warning) job.warnings.push_back(*read.warning);
  NextLine(lines, "first line", "any line");
  job.fontName = NextFontName(lines);
  job.height = NextDecimal(lines, "text height", Bound::kModelSize);
  job.thickness = NextDecimal(lines, "thickness", Bound::kModelSize);
  if (std::fabs(job.thickness) < kThicknessEpsilon) job.thickness = kDefaultThickness;
  job.mode = NextInteger(lines, "mode");

  if (job.mode == kSingleTextMode) {
    job.text = NextText(lines, "text");
  } else if (job.mode == kBatchMode) {
    const std::int32_t count = NextInteger(lines, "item count");
    // Items are appended as they are read: a count far beyond the file's length ends
    // at the first missing line, never in reserving room for it.
    for (std::int32_t k = 0; k < count; ++k) {
      const std::string item = fmt::format(" of item {}", k + 1);
      TextItem entry;
      entry.text = NextText(lines, "text" + item);
      entry.anchor = ParsePointLine(NextLine(lines, "anchor" + item, "a point"));
      const std::string secondLine = NextLine(lines, "second point" + item, "a point");
      entry.direction = DirectionTowards(entry.anchor, ParsePointLine(secondLine), lines,
                                         "second point" + item, secondLine);
      entry.spare = NextDecimal(lines, "spare value" + item, Bound::kNone);
      entry.height = NextDecimal(lines, "text height" + item, Bound::kModelSize);
      job.items.push_back(std::move(entry));
    }
  }
  DecideTextEncodings(job);
  return job;
}

TextJob ReadTextJob(const std::string& jobPath) {
  std::string bytes;
  const SystemResult read = ReadFolderOwnersFile(jobPath, kMaxJobFileBytes, bytes);
  if (read.Failed()) throw JobError(jobPath, 0, "", "", std::nullopt, read.Reason());
  return ParseTextJob(bytes, jobPath);
}

}  // namespace vorntext
