// A macro as a whole document: the lines of VornText.mac around its texts, in the order
// format/MacroFormat.h gives, the opening and the closing. The byte-order mark opens
// only the single-text macro of a job that began with one (UTF-8 texts); the echo of
// the text as read stands only in the single-text macro, so a batch macro is pure ASCII.
//
// The echo shows the single text as read, its control bytes as spaces
// (text/TextControls.h): PDMS reads it in its own code page.
#pragma once

#include <string>
#include <vector>

#include "text/TextEncoding.h"
#include "macro/MacroStream.h"
#include "model/PlacedText.h"

namespace vorntext {

// The whole macro of a single-text job, its text built beforehand: the opening with
// the echo of the text's bytes, the job's warnings, the text (PlacedTextWriter.h), the
// closing. jobWarnings: the job file's own (TextJob::warnings), shown before any
// text's.
void WriteSingleText(MacroStream& stream, const std::string& textBytes, TextEncoding encoding,
                     const std::vector<std::string>& jobWarnings, const PlacedText& text);

// The batch macro's opening; its texts follow (PlacedTextWriter.h), then CloseMacro.
void OpenTextBatchMacro(MacroStream& stream, const std::vector<std::string>& jobWarnings);

// The closing lines; then the stream is closed, which replaces VornText.mac
// (MacroStream.h).
void CloseMacro(MacroStream& stream);

// The macro of a job the run refused: it builds nothing and shows the error in PDMS,
// "$p Error: " and the words (MacroMessage.h), then that nothing was built, so that
// running it after a failed run does not build the previous job's lettering again.
void WriteJobErrorMacro(MacroStream& stream, const std::string& error);

}  // namespace vorntext
