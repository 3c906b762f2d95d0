/*
 * Gathers macro text in memory and passes it to a replacement file in pieces. Puts only append to
 * the pending buffer; ending a line may hand it over, and closing hands over the rest before
 * committing. A failed file step throws with the path and the system's reason.
 */
#include "macro/MacroStream.h"

#include <fmt/format.h>

#include "format/MacroFormat.h"
#include "format/MacroNumber.h"

namespace vorntext {

namespace mf = macro_format;

namespace {

// Large enough that a batch of thousands of texts costs a handful of writes.
constexpr std::size_t kHandOverBytes = 1 << 20;

}  // namespace

void MacroStream::HandOverPending() {
  // Without an open file the bytes stay pending, so a stream never opened keeps its whole macro.
  if (!file_.file || pending_.empty()) return;
  const SystemResult written = WriteReplacement(file_, pending_.data(), pending_.size());
  // The stream's file is abandoned as the failure leaves the run.
  if (written.Failed()) throw MacroFileError(path_, "cannot be written", written.Reason());
  pending_.clear();
}

// The base is initialised first, so the message is formatted before the members move the strings
// away.
MacroFileError::MacroFileError(std::string path_, const char* what, std::string reason_)
    : std::runtime_error(fmt::format("macro file {}: {} ({})", path_, what, reason_)),
      path(std::move(path_)),
      reason(std::move(reason_)) {}

void OpenMacroStream(MacroStream& stream, const std::string& path) {
  stream.path_ = path;
  const SystemResult begun = BeginReplacement(path, stream.file_);
  if (begun.Failed()) throw MacroFileError(path, "cannot be opened for writing", begun.Reason());
}

void CloseMacroStream(MacroStream& stream) {
  if (!stream.file_.file) return;
  // The tail since the last piece must reach the file before the commit.
  stream.HandOverPending();
  const SystemResult committed = CommitReplacement(stream.file_);
  if (committed.Failed()) throw MacroFileError(stream.path_, "cannot be written", committed.Reason());
}

void PutNumber(MacroStream& stream, double value) { AppendMacroNumber(stream.pending_, value); }

void EndLine(MacroStream& stream) {
  stream.pending_ += mf::kLineEnd;
  // Size is tested only here, so a piece can exceed 1048576 bytes.
  if (stream.handOver_ == MacroStream::HandOver::kEachLine || stream.pending_.size() >= kHandOverBytes) {
    stream.HandOverPending();
  }
}

void PutLine(MacroStream& stream, std::string_view text) {
  Put(stream, text);
  EndLine(stream);
}

void PutWrittenNumber(MacroStream& stream, const WrittenNumber& value) { AppendWrittenNumber(stream.pending_, value); }

}  // namespace vorntext
