#include "macro/MacroStream.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "macro/MacroFormat.h"
#include "macro/MacroNumber.h"

namespace vorntext {

namespace mf = macro_format;

namespace {

// Large enough that a batch of thousands of texts costs a handful of writes.
constexpr std::size_t kHandOverBytes = 1 << 20;

void HandOverEndedLines(MacroStream& stream) {
  if (!stream.file || stream.ended == 0) return;
  errno = 0;
  const std::size_t written = std::fwrite(stream.pending.data(), 1, stream.ended, stream.file);
  if (written != stream.ended || std::fflush(stream.file) != 0) {
    const std::string reason = errno ? std::strerror(errno) : "write error";
    std::fclose(stream.file);
    stream.file = nullptr;
    throw MacroFileError(stream.path, "cannot be written", reason);
  }
  stream.pending.erase(0, stream.ended);
  stream.ended = 0;
}

}  // namespace

MacroFileError::MacroFileError(std::string path_, const char* what, std::string reason_)
    : std::runtime_error(fmt::format("macro file {}: {} ({})", path_, what, reason_)),
      path(std::move(path_)),
      reason(std::move(reason_)) {}

MacroStream::~MacroStream() {
  if (!file) return;
  try {
    HandOverEndedLines(*this);
  } catch (const MacroFileError&) {
    return;  // already closed; the failure that unwound us is the one to report
  }
  std::fclose(file);
}

void OpenMacroStream(MacroStream& stream, const std::string& path) {
  stream.path = path;
  errno = 0;
  stream.file = std::fopen(path.c_str(), "wb");
  if (!stream.file) {
    throw MacroFileError(path, "cannot be opened for writing", errno ? std::strerror(errno) : "unknown reason");
  }
  // The stream keeps its own buffer; the C library's would only copy it once more.
  std::setvbuf(stream.file, nullptr, _IONBF, 0);
}

void CloseMacroStream(MacroStream& stream) {
  if (!stream.file) return;
  stream.ended = stream.pending.size();
  HandOverEndedLines(stream);
  std::FILE* file = stream.file;
  stream.file = nullptr;
  errno = 0;
  if (std::fclose(file) != 0) {
    throw MacroFileError(stream.path, "cannot be written", errno ? std::strerror(errno) : "close error");
  }
}

void PutNumber(MacroStream& stream, double value) { AppendMacroNumber(stream.pending, value); }

void EndLine(MacroStream& stream) {
  stream.pending += mf::kLineEnd;
  stream.ended = stream.pending.size();
  if (stream.handOverEachLine || stream.ended >= kHandOverBytes) HandOverEndedLines(stream);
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

}  // namespace vorntext
