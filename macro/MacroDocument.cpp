/*
 * Frames a macro with its opening and closing lines. A single text or an error message is written
 * whole, closing included, while a batch is only opened here: its texts follow, and the caller
 * then ends it with CloseMacro.
 */
#include "macro/MacroDocument.h"

#include "text/TextEncoding.h"
#include "format/MacroFormat.h"
#include "macro/MacroMessage.h"
#include "macro/PlacedTextWriter.h"

namespace vorntext {

namespace mf = macro_format;

namespace {

constexpr std::string_view kNothingBuilt = "nothing was built; correct VornText.dat and run vorntext again";

void OpenMacro(MacroStream& stream) {
  // Ends the macro's first line, which is empty or holds just the byte-order mark.
  EndLine(stream);
  PutLine(stream, mf::kSynonymsOff);
  PutLine(stream, mf::kInputBegin);
}

}  // namespace

void WriteSingleText(MacroStream& stream, const std::string& textBytes, TextEncoding encoding,
                     const std::vector<std::string>& jobWarnings, const PlacedText& text) {
  // A byte-order mark counts only as the very first bytes, so it must precede OpenMacro.
  if (encoding == TextEncoding::kUtf8) Put(stream, mf::kByteOrderMark);
  OpenMacro(stream);
  Put(stream, mf::kEcho);
  Put(stream, mf::EchoOf(EchoSafeBytes(textBytes, encoding)));
  EndLine(stream);
  for (const std::string& warning : jobWarnings) WriteWarningLine(stream, warning);
  WritePlacedText(stream, text);
  CloseMacro(stream);
}

void OpenTextBatchMacro(MacroStream& stream, const std::vector<std::string>& jobWarnings) {
  OpenMacro(stream);
  for (const std::string& warning : jobWarnings) WriteWarningLine(stream, warning);
}

void WriteJobErrorMacro(MacroStream& stream, const std::string& error) {
  OpenMacro(stream);
  for (const std::string& words : {error, std::string(kNothingBuilt)}) WriteErrorLine(stream, words);
  CloseMacro(stream);
}

// Must be the last call on a stream, and not repeated after WriteSingleText or WriteJobErrorMacro,
// which make it themselves.
void CloseMacro(MacroStream& stream) {
  PutLine(stream, mf::kInputFinish);
  PutLine(stream, mf::kSynonymsOn);
  CloseMacroStream(stream);
}

}  // namespace vorntext
