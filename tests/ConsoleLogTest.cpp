// What the console shows of bytes from outside: control characters (C0, DEL, C1) and
// bytes that are no UTF-8 as escapes, so that no font name, text, folder or kernel
// message can rewrite the terminal or split a message; every message one line of
// valid UTF-8 in the log's format (into a file, as the tests capture it).
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "startup/ConsoleLog.h"
#include "text/ShownText.h"
#include "text/Utf8Text.h"

namespace vorntext {
namespace {

TEST(ConsoleLog, ShowsControlsAndBadBytesAsEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text, 阀门", "plain text, 阀门"},
      {"red \x1B[31m", "red \\x1B[31m"},
      {"a\nb\rc\td\a\x7F", "a\\x0Ab\\x0Dc\\x09d\\x07\\x7F"},
      {"C1 \xC2\x9B" "2J, NEL \xC2\x85", "C1 \\u009B2J, NEL \\u0085"},
      {"GBK \xB7\xA7 and \xFF", "GBK \\xB7\\xA7 and \\xFF"},
      {std::string("nul \0 inside", 12), "nul \\x00 inside"},
      // Right-to-left override, isolate, line and paragraph separators.
      {"RLO \xE2\x80\xAE" "cba, FSI \xE2\x81\xA8, LS \xE2\x80\xA8, PS \xE2\x80\xA9",
       "RLO \\u202Ecba, FSI \\u2068, LS \\u2028, PS \\u2029"},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(ShownOnConsole(message), shown) << message;
}

// A log line of valid UTF-8 without control characters (C0, DEL, C1).
bool IsCleanConsoleLine(const std::string& line) {
  if (!test::IsLogLine(line)) return false;
  for (std::size_t at = 0; at < line.size();) {
    const TextPiece piece = NextUtf8Piece(line, at);
    const char32_t c = piece.character;
    if (piece.bad || c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    at += piece.length;
  }
  return true;
}

TEST(ConsoleLog, HostileBytesReachTheConsoleAsOneCleanLinePerMessage) {
  struct Case {
    const char* name;
    std::string job;
    std::string folderSuffix;  // added to the work folder's name
    int status;
    std::string shown;  // what a line shows
  };
  const Case cases[] = {
      {"escape sequences and a bell in the font name", test::SingleTextJob({"No\x1B[2J\a\rFont"}, "A"), "", 0,
       "font \"No\\x1B[2J\\x07\\x0DFont\" is not installed"},
      {"C1 controls in a batch text", test::TextBatchJob({"DejaVu Sans", "10", "0.5", true}, {{"A\xC2\x9B" "2J\xC2\x85" "B"}}),
       "", 0, "VornText-Pipe: A 2J B"},
      {"a newline and ESC in the work folder", "", "\n\x1B[1mnext", 2, "\\x0A\\x1B[1mnext"},
      // Control bytes, NUL among them, show as spaces, as in the macro's echo.
      {"control bytes in a batch text", test::TextBatchJob({}, {{std::string("AB\0C\x01" "D", 6)}}),
       "", 0, "VornText-Pipe: AB C D\n"},
      // The batch line shows the text decoded, as every other line: 阀门 from code page 936.
      {"a code page 936 batch text", test::TextBatchJob({}, {{"\xB7\xA7\xC3\xC5"}}), "", 0,
       "VornText-Pipe: \xE9\x98\x80\xE9\x97\xA8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchFolder work;
    const std::string folder = work.path + c.folderSuffix;
    test::RunResult run;
    if (c.job.empty()) {
      run = test::RunVorntext(folder);
    } else {
      test::WriteBytes(work.File("VornText.dat"), c.job);
      run = test::RunVorntext(work.path);
    }
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
    for (const std::string& line : test::OutputLines(run.output)) EXPECT_TRUE(IsCleanConsoleLine(line)) << line;
  }
}

}  // namespace
}  // namespace vorntext
