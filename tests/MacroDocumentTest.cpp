// Both macros as whole documents, byte for byte: the empty first line, the byte-order mark
// only where it belongs, the echo of the single text, CR LF everywhere, a file that is
// replaced and never extended, and the batch log lines.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/JobRun.h"

namespace vorntext {
namespace {

using test::MacroBytes;
using test::MacroLines;

const std::string kFont = "DejaVu Sans";
// Three lines, the first of them empty; with the two of kClosing they make the five of an empty
// batch. What a job writes for its texts stands between the two constants, so tests find it by
// their sizes.
const std::string kOpening = "\r\n$S-  -- Synonym translation OFF\r\nINPUT BEGIN\r\n";
const std::string kClosing = "INPUT FINISH\r\n$S+  -- Synonym translation ON\r\n";

TextEncoding Encoding(bool utf8) { return utf8 ? TextEncoding::kUtf8 : TextEncoding::kCodePage936; }

std::string SingleMacro(const std::string& text, bool utf8) {
  return MacroBytes([&](const std::string& path) {
    WriteJobMacro(test::SingleTextRecord(text, Encoding(utf8), kFont), path);
  });
}

// Drops the list of failures that WriteJobMacro returns; a test that needs it calls WriteJobMacro
// itself.
std::string BatchMacro(const std::vector<TextItem>& items, bool utf8) {
  return MacroBytes([&](const std::string& path) { WriteJobMacro(test::BatchRecord(items, Encoding(utf8), kFont), path); });
}

using test::Item;

TEST(MacroDocument, EmptyBatchIsExactlyFiveLines) {
  EXPECT_EQ(BatchMacro({}, false), kOpening + kClosing);
  EXPECT_EQ(BatchMacro({}, true), kOpening + kClosing);
}

TEST(MacroDocument, ByteOrderMarkOnlyInTheSingleTextMacroOfAMarkedJob) {
  const std::string marked = SingleMacro("ABC", true);
  // Three bytes of mark, then the CR LF of the empty first line, which is also where kOpening
  // starts; hence the comparison from byte 3 below.
  EXPECT_EQ(marked.substr(0, 5), "\xEF\xBB\xBF\r\n");
  EXPECT_EQ(marked.substr(3, kOpening.size()), kOpening);
  EXPECT_EQ(SingleMacro("ABC", false).substr(0, kOpening.size()), kOpening);
  EXPECT_EQ(BatchMacro({Item("ABC")}, true).substr(0, kOpening.size()), kOpening);
}

TEST(MacroDocument, EchoesTheSingleTextAsRead) {
  const std::vector<std::string> abc = MacroLines(SingleMacro("ABC", false));
  // Index 3 is the line right after the three of kOpening.
  EXPECT_EQ(abc[3], "$p Build text: ABC");
  EXPECT_EQ(MacroLines(SingleMacro("", false))[3], "$p Build text: ");
  // The same character in both encodings: the echo keeps the job's own bytes and converts nothing.
  EXPECT_EQ(MacroLines(SingleMacro("\xB0\xA1", false))[3], "$p Build text: \xB0\xA1");
  EXPECT_EQ(MacroLines(SingleMacro("\xE5\x95\x8A", true))[3], "$p Build text: \xE5\x95\x8A");
}

TEST(MacroDocument, EveryLineEndsInCrLfAndTheMacroCloses) {
  for (const std::string& bytes : {SingleMacro("AB8", false), BatchMacro({Item("AB8"), Item("")}, false)}) {
    // Without this the subtraction below would wrap around on a macro shorter than kClosing, and
    // substr would throw.
    ASSERT_GE(bytes.size(), kClosing.size());
    EXPECT_EQ(bytes.substr(bytes.size() - kClosing.size()), kClosing);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        ASSERT_EQ(bytes[i - 1], '\r') << "bare line feed at byte " << i;
      }
      if (bytes[i] == '\r') {
        // On a carriage return that is the last byte, index i + 1 reads the string's terminating
        // null, so the check fails as it should.
        ASSERT_EQ(bytes[i + 1], '\n') << "bare carriage return at byte " << i;
      }
    }
  }
}

// A kernel failure part-way (an item direction of zero length, which the job reader
// never lets through) costs that item only: the failure lines stand in its place, the
// other items are built as without it, and the macro is complete and in place.
TEST(MacroDocument, AKernelFailureCostsOnlyItsText) {
  test::ScratchFolder folder;
  const std::string path = folder.File("VornText.mac");
  test::WriteBytes(path, "$p the previous macro\r\n");
  std::vector<TextItem> items = {Item("AB8"), Item("\xB0\xA1"), Item("CD")};
  items[1].direction = WorldVector{0, 0, 0};
  const std::vector<TextFailure> failures = WriteJobMacro(test::BatchRecord(items, TextEncoding::kCodePage936, kFont), path);
  ASSERT_EQ(failures.size(), 1u);
  // Item numbers count from 1, so items[1] is item 2.
  EXPECT_EQ(failures[0].itemNumber, 2);
  // The text went in as code page 936 bytes and is reported in UTF-8.
  EXPECT_EQ(failures[0].utf8Text, "\xE5\x95\x8A");
  EXPECT_NE(failures[0].reason.find("Standard_ConstructionError: gp_Dir()"), std::string::npos) << failures[0].reason;
  EXPECT_EQ(DescribeTextFailure(failures[0]).rfind("item 2 \"\xE5\x95\x8A\": building it failed (", 0), 0u);

  const std::string withoutIt = BatchMacro({items[0], items[2]}, false);
  const std::string aText = BatchMacro({items[0]}, false);
  std::string expected = withoutIt;
  // The first item's macro without its closing lines ends where the second item would begin, so
  // its size less that of kClosing is the offset for the failure lines. This relies on an item's
  // lines not depending on the items after it.
  expected.insert(aText.size() - kClosing.size(), "$p Build text failed!\r\n$S+  -- Synonym translation ON\r\n");
  EXPECT_TRUE(test::ReadBytes(path) == expected);
  // No temporary file may stay behind next to the macro.
  EXPECT_EQ(test::FolderEntries(folder.path), std::vector<std::string>{"VornText.mac"});
}

TEST(MacroDocument, ReplacesAnExistingMacro) {
  test::ScratchFolder folder;
  const std::string path = folder.File("VornText.mac");
  // Far longer than the new macro, so both appending and overwriting without truncation would
  // leave some of it to be seen.
  test::WriteBytes(path, std::string(100000, 'x'));
  WriteJobMacro(test::BatchRecord({}, TextEncoding::kCodePage936, kFont), path);
  EXPECT_EQ(test::ReadBytes(path), kOpening + kClosing);
}

TEST(MacroDocument, LogsEachBatchItemInOrderWithItsTextAsTheArgument) {
  test::LogCapture log;
  BatchMacro({Item("a{}b"), Item(""), Item("{0}")}, false);
  BatchMacro({}, false);
  // Braces would be replaced or rejected if a text were used as the format string. The empty text
  // still gets its line, and the empty batch adds none.
  EXPECT_EQ(log.Text(), "[info] VornText-Pipe: a{}b\n[info] VornText-Pipe: \n[info] VornText-Pipe: {0}\n");
}

}  // namespace
}  // namespace vorntext
