#include "macro/MacroStream.h"

#include <fmt/format.h>

#include "format/MacroFormat.h"
#include "format/MacroNumber.h"

namespace vorntext {

namespace mf = macro_format;

namespace {

// Large enough that a batch of thousands of texts costs a handful of writes.
constexpr std::size_t kHandOverBytes = 1 << 20;

void HandOver(MacroStream& stream) {
  if (!stream.file.file || stream.pending.empty()) return;
  const SystemResult written = WriteReplacement(stream.file, stream.pending.data(), stream.pending.size());
  // The stream's file is abandoned as the failure leaves the run.
  if (written.Failed()) throw MacroFileError(stream.path, "cannot be written", written.Reason());
  stream.pending.clear();
}

}  // namespace

MacroFileError::MacroFileError(std::string path_, const char* what, std::string reason_)
    : std::runtime_error(fmt::format("macro file {}: {} ({})", path_, what, reason_)),
      path(std::move(path_)),
      reason(std::move(reason_)) {}

void OpenMacroStream(MacroStream& stream, const std::string& path) {
  stream.path = path;
  const SystemResult begun = BeginReplacement(path, stream.file);
  if (begun.Failed()) throw MacroFileError(path, "cannot be opened for writing", begun.Reason());
}

void CloseMacroStream(MacroStream& stream) {
  if (!stream.file.file) return;
  HandOver(stream);
  const SystemResult committed = CommitReplacement(stream.file);
  if (committed.Failed()) throw MacroFileError(stream.path, "cannot be written", committed.Reason());
}

void PutNumber(MacroStream& stream, double value) { AppendMacroNumber(stream.pending, value); }

void EndLine(MacroStream& stream) {
  stream.pending += mf::kLineEnd;
  if (stream.handOverEachLine || stream.pending.size() >= kHandOverBytes) HandOver(stream);
}

void PutLine(MacroStream& stream, std::string_view text) {
  Put(stream, text);
  EndLine(stream);
}

void PutVertexLine(MacroStream& stream, double x, double y, double z) {
  Put(stream, mf::kVertex);
  PutNumber(stream, x);
  Put(stream, mf::kVertexNorth);
  PutNumber(stream, y);
  Put(stream, mf::kVertexUp);
  PutNumber(stream, z);
  EndLine(stream);
}

void PutVertexLine(MacroStream& stream, const WrittenPoint& point) {
  Put(stream, mf::kVertex);
  AppendWrittenNumber(stream.pending, point.x);
  Put(stream, mf::kVertexNorth);
  AppendWrittenNumber(stream.pending, point.y);
  Put(stream, mf::kVertexUp);
  AppendWrittenNumber(stream.pending, point.z);
  EndLine(stream);
}

}  // namespace vorntext
