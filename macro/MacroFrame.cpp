#include "macro/MacroFrame.h"

#include "job/TextControls.h"
#include "macro/MacroFormat.h"

namespace vorntext {

namespace mf = macro_format;

namespace {

void OpenFrame(MacroStream& stream) {
  EndLine(stream);
  PutLine(stream, mf::kSynonymsOff);
  PutLine(stream, mf::kInputBegin);
}

}  // namespace

void OpenSingleTextMacro(MacroStream& stream, const std::string& text, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8) Put(stream, mf::kByteOrderMark);
  OpenFrame(stream);
  Put(stream, mf::kEcho);
  Put(stream, ControlBytesAsSpaces(text));
  EndLine(stream);
}

void OpenTextBatchMacro(MacroStream& stream) { OpenFrame(stream); }

void CloseMacro(MacroStream& stream) {
  PutLine(stream, mf::kInputFinish);
  PutLine(stream, mf::kSynonymsOn);
  CloseMacroStream(stream);
}

}  // namespace vorntext
