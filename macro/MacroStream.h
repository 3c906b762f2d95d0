// MacroStream: the VornText.mac being written. Bytes are written exactly as given:
// every line ends in CR LF, written by EndLine. Numbers go through the macro number
// rule (format/MacroNumber.h).
//
// The file on the disk is always either the previous macro or a complete new one: the
// stream writes a temporary file beside it and replaces the macro with it only when
// CloseMacroStream has written the last line (platform/FileReplacement.h). A run that fails
// before that, or a stream destroyed without being closed, removes the temporary file
// and leaves the previous macro as it was. Output is collected in memory and handed
// to the temporary file in large pieces.
//
// A stream that was never opened collects the whole macro in memory (Pending()), for
// checks that need no file.
//
// Opening and writing failures are thrown as MacroFileError, with the path and the
// system's reason.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "model/PlacedText.h"
#include "platform/FileReplacement.h"

namespace vorntext {

struct MacroFileError : std::runtime_error {
  std::string path;
  std::string reason;
  MacroFileError(std::string path, const char* what, std::string reason);
};

// Only the functions below touch a stream's state: the bytes go to the file in the
// order they were put, none twice, and the file is the stream's alone.
class MacroStream {
 public:
  enum class HandOver {
    kInPieces,  // a megabyte at a time
    kEachLine,  // every line as it ends, as the straightforward writer does (for comparison)
  };
  explicit MacroStream(HandOver handOver = HandOver::kInPieces) : handOver_(handOver) {}

  // The bytes not yet handed to the file: the whole macro of a stream never opened.
  const std::string& Pending() const { return pending_; }

 private:
  friend void OpenMacroStream(MacroStream& stream, const std::string& path);
  friend void CloseMacroStream(MacroStream& stream);
  friend void Put(MacroStream& stream, std::string_view text);
  friend void PutNumber(MacroStream& stream, double value);
// A number as the model holds it written (model/PlacedText.h): its digits as they are.
void PutWrittenNumber(MacroStream& stream, const WrittenNumber& value);
  friend void EndLine(MacroStream& stream);
  friend void PutWrittenNumber(MacroStream& stream, const WrittenNumber& value);
  void HandOverPending();

  std::string path_;
  // Open between OpenMacroStream and CloseMacroStream; a stream that goes unclosed
  // abandons it, and the previous macro stays.
  ReplacementFile file_;
  std::string pending_;
  HandOver handOver_;
};

// Fails when the macro path is a folder or anything else than a regular file, when an
// existing macro may not be written, or when no file can be created beside it.
void OpenMacroStream(MacroStream& stream, const std::string& path);
// Writes what is left, flushes it to the disk and puts the new macro in place of the
// old one; a stream that is not open is left alone.
void CloseMacroStream(MacroStream& stream);

inline void Put(MacroStream& stream, std::string_view text) { stream.pending_.append(text); }
void PutNumber(MacroStream& stream, double value);
void EndLine(MacroStream& stream);
// A whole line: text, then the line end.
void PutLine(MacroStream& stream, std::string_view text);

}  // namespace vorntext
