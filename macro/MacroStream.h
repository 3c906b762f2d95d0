// MacroStream: the open VornText.mac. Created or truncated on opening, never appended
// to and never read back. Bytes are written exactly as given: every line ends in CR LF,
// written by EndLine. Numbers go through the macro number rule (MacroNumber.h).
//
// Output is collected in memory and handed to the file in large pieces. Only ended
// lines are ever handed over: when a run fails part-way, the stream's destructor puts
// every line ended before the failure into the file, as a line-by-line flush would.
// Opening and writing failures are thrown as MacroFileError, with the path and the
// system's reason; an existing file that cannot be opened keeps its content.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorntext {

struct MacroFileError : std::runtime_error {
  std::string path;
  std::string reason;
  MacroFileError(std::string path, const char* what, std::string reason);
};

struct MacroStream {
  std::string path;
  std::FILE* file = nullptr;
  std::string pending;  // bytes not yet handed to the file
  std::size_t ended = 0;  // how many of them belong to ended lines
  bool handOverEachLine = false;  // hand every line to the file as it ends

  MacroStream() = default;
  MacroStream(const MacroStream&) = delete;
  MacroStream& operator=(const MacroStream&) = delete;
  ~MacroStream();  // hands over the ended lines and closes, reporting nothing
};

void OpenMacroStream(MacroStream& stream, const std::string& path);
// Hands every ended line to the file and closes it; a stream that is not open is left alone.
void CloseMacroStream(MacroStream& stream);

inline void Put(MacroStream& stream, std::string_view text) { stream.pending.append(text); }
void PutNumber(MacroStream& stream, double value);
void EndLine(MacroStream& stream);
// A whole line: text, then the line end.
void PutLine(MacroStream& stream, std::string_view text);

// One vertex of a loop: "new vert position E<x> N<y> U<z>" and the line end.
void PutVertexLine(MacroStream& stream, double x, double y, double z);

}  // namespace vorntext
