// The macro stream keeps what a line-by-line flush promises: when a run fails part-way,
// every line ended before the failure is in the file, and nothing of a line begun.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "macro/MacroStream.h"

namespace vorntext {
namespace {

TEST(MacroStream, AFailureLeavesTheEndedLinesAndNoPartOfTheOpenOne) {
  test::ScratchFolder folder;
  const std::string path = folder.File("VornText.mac");
  try {
    MacroStream stream;
    OpenMacroStream(stream, path);
    PutLine(stream, "INPUT BEGIN");
    PutVertexLine(stream, 1.0, -0.0, 2.5);
    Put(stream, "new vert position E");
    throw std::runtime_error("the kernel failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(test::ReadBytes(path), "INPUT BEGIN\r\nnew vert position E1.000000 N-0.000000 U2.500000\r\n");
}

TEST(MacroStream, LargeOutputReachesTheFileWhole) {
  test::ScratchFolder folder;
  const std::string path = folder.File("VornText.mac");
  MacroStream stream;
  OpenMacroStream(stream, path);
  for (int i = 0; i < 100000; ++i) PutVertexLine(stream, i, 0.5, 0);
  CloseMacroStream(stream);
  const std::vector<std::string> lines = test::MacroLines(test::ReadBytes(path));
  ASSERT_EQ(lines.size(), 100000u);
  EXPECT_EQ(lines[99999], "new vert position E99999.000000 N0.500000 U0.000000");
}

}  // namespace
}  // namespace vorntext
