// TextReport: what a text's build noticed that the macro itself does not show, and the
// one warning line per text that tells the designer. The writers log it with the
// text's name: "text" for the single text, "item N" (1-based, in job order) in a batch.
// A report with nothing in it logs nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorntext {

struct TextReport {
  std::string utf8Text;  // the text as it was built (UTF-8), for the message
  std::vector<std::uint32_t> missingCharacters;  // in no installed font: built as the missing-glyph box
};

// itemNumber 0: the single text.
void LogTextReport(const TextReport& report, int itemNumber, const std::string& fontName);

}  // namespace vorntext
