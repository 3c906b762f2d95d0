// The macro stream's promise: the file on the disk is the previous macro until the new
// one is complete, and then the complete new one; no temporary file outlives a run.
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/acl.h>
#endif

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "macro/LoopEmission.h"
#include "macro/MacroStream.h"

namespace vorntext {
namespace {


TEST(MacroStream, AFailureBeforeTheEndLeavesThePreviousMacro) {
  test::ScratchFolder folder;
  const std::string path = folder.File("VornText.mac");
  test::WriteBytes(path, test::kPreviousMacro);
  try {
    MacroStream stream;
    OpenMacroStream(stream, path);
    for (int i = 0; i < 200000; ++i) PutVertexLine(stream, i, 0.5, 0);  // some of it reaches the disk
    Put(stream, "new vert position E");
    throw std::runtime_error("the kernel failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(test::ReadBytes(path), test::kPreviousMacro);
  EXPECT_EQ(test::FolderEntries(folder.path), std::vector<std::string>{"VornText.mac"});
}

TEST(MacroStream, LargeOutputReachesTheFileWhole) {
  test::ScratchFolder folder;
  const std::string path = folder.File("VornText.mac");
  test::WriteBytes(path, test::kPreviousMacro);
  MacroStream stream;
  OpenMacroStream(stream, path);
  for (int i = 0; i < 100000; ++i) PutVertexLine(stream, i, 0.5, 0);
  EXPECT_EQ(test::ReadBytes(path), test::kPreviousMacro);  // not yet
  CloseMacroStream(stream);
  const std::vector<std::string> lines = test::MacroLines(test::ReadBytes(path));
  ASSERT_EQ(lines.size(), 100000u);
  EXPECT_EQ(lines[99999], "new vert position E99999.000000 N0.500000 U0.000000");
  EXPECT_EQ(test::FolderEntries(folder.path), std::vector<std::string>{"VornText.mac"});
}

TEST(MacroStream, KeepsTheOldFilesPermissionBitsButNoSpecialOnes) {
  if (!test::kPosix) GTEST_SKIP() << "permission bits are POSIX";
  // The old file's mode, and the new file's: set-user-ID, set-group-ID and sticky bits
  // are not carried over to a file that we now own.
  const std::pair<unsigned, unsigned> modes[] = {{0640, 0640}, {06755, 0755}, {01666, 0666}};
  for (const auto& [before, after] : modes) {
    SCOPED_TRACE(before);
    test::ScratchFolder folder;
    const std::string path = folder.File("VornText.mac");
    test::WriteBytes(path, test::kPreviousMacro);
    ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(before)), 0);
    MacroStream stream;
    OpenMacroStream(stream, path);
    PutLine(stream, "INPUT BEGIN");
    CloseMacroStream(stream);
    EXPECT_EQ(test::ReadBytes(path), "INPUT BEGIN\r\n");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(static_cast<unsigned>(info.st_mode & 07777), after);
  }
}

#ifndef _WIN32
// A macro shared by an access control list keeps it: the entry of another user, and the
// group's own bits apart from the list's mask.
TEST(MacroStream, KeepsTheOldFilesAccessControlList) {
  test::ScratchFolder folder;
  const std::string path = folder.File("VornText.mac");
  test::WriteBytes(path, test::kPreviousMacro);
  const std::string before = "user::rw-\nuser:daemon:rw-\ngroup::r--\nmask::rw-\nother::r--\n";
  const acl_t list = acl_from_text(before.c_str());
  ASSERT_NE(list, nullptr);
  const int set = acl_set_file(path.c_str(), ACL_TYPE_ACCESS, list);
  acl_free(list);
  if (set != 0) GTEST_SKIP() << "the file system has no access control lists";
  MacroStream stream;
  OpenMacroStream(stream, path);
  PutLine(stream, "INPUT BEGIN");
  CloseMacroStream(stream);
  EXPECT_EQ(test::ReadBytes(path), "INPUT BEGIN\r\n");
  const acl_t after = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  ASSERT_NE(after, nullptr);
  char* text = acl_to_text(after, nullptr);
  EXPECT_EQ(std::string(text), before);
  acl_free(text);
  acl_free(after);
}
#endif

// A link in the macro's place, which anyone who may write the folder can put there, is
// replaced itself: a run (as root, say) never writes into the file it names.
TEST(MacroStream, ALinkInTheMacrosPlaceIsReplacedNeverWrittenThrough) {
  if (!test::kPosix) GTEST_SKIP() << "links are POSIX";
  const struct {
    const char* name;
    bool named;  // whether the link names a file that exists
    unsigned mode;  // that file's
  } links[] = {{"to a file", true, 0644}, {"to a read-only file", true, 0444}, {"dangling", false, 0}};
  for (const auto& link : links) {
    SCOPED_TRACE(link.name);
    test::ScratchFolder folder, elsewhere;
    const std::string named = elsewhere.File("profile");
    if (link.named) {
      test::WriteBytes(named, test::kPreviousMacro);
      ASSERT_EQ(chmod(named.c_str(), static_cast<mode_t>(link.mode)), 0);
    }
    const std::string path = folder.File("VornText.mac");
    ASSERT_TRUE(test::MakeLink(named, path));
    MacroStream stream;
    OpenMacroStream(stream, path);
    PutLine(stream, "INPUT BEGIN");
    CloseMacroStream(stream);
    EXPECT_FALSE(test::IsLink(path));
    EXPECT_EQ(test::ReadBytes(path), "INPUT BEGIN\r\n");
    EXPECT_EQ(test::FolderEntries(elsewhere.path), link.named ? std::vector<std::string>{"profile"}
                                                              : std::vector<std::string>{});
    if (link.named) {
      EXPECT_EQ(test::ReadBytes(named), test::kPreviousMacro);
    }
  }
}

TEST(MacroStream, AStreamNeverOpenedCollectsTheMacroInMemory) {
  MacroStream stream;
  PutLine(stream, "INPUT BEGIN");
  PutVertexLine(stream, 1.0, -0.0, 2.5);
  CloseMacroStream(stream);
  EXPECT_EQ(stream.Pending(), "INPUT BEGIN\r\nnew vert position E1.000000 N-0.000000 U2.500000\r\n");
}

}  // namespace
}  // namespace vorntext
