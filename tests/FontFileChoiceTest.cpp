// Which font file a job's font name is set up from: where the system's font index
// decides, it names the very face that the kernel's font manager would choose, and it
// leaves every doubtful name to the manager. On Linux the whole binary runs under a
// private fontconfig file: the system's fonts, a second copy of DejaVu Serif in a
// folder of its own, so that one family is installed twice, and a second copy of DejaVu
// Sans Mono in a hidden folder, which fontconfig skips and the manager reads.
#include <optional>
#include <string>

#include <Font_FontMgr.hxx>
#include <TCollection_AsciiString.hxx>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "outline/FontFileChoice.h"

namespace vorntext {
namespace {

#ifndef _WIN32
const char* const kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
const char* const kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

class SecondCopyOfDejaVuSerif : public testing::Environment {
 public:
  void SetUp() override {
    folder_.emplace();
    test::MakeFolder(folder_->File("fonts"));
    test::WriteBytes(folder_->File("fonts") + "/DejaVuSerif.ttf", test::ReadBytes(kSerif));
    // A second copy that fontconfig skips and the manager reads: in a hidden folder.
    test::MakeFolder(folder_->File("fonts") + "/.old");
    test::WriteBytes(folder_->File("fonts") + "/.old/DejaVuSansMono.ttf", test::ReadBytes(kMono));
    test::WriteBytes(folder_->File("fonts.conf"),
                     "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                     "<fontconfig>\n  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                     "  <dir>" + folder_->File("fonts") + "</dir>\n  <cachedir>" + folder_->File("cache") +
                         "</cachedir>\n</fontconfig>\n");
    setenv("FONTCONFIG_FILE", folder_->File("fonts.conf").c_str(), 1);
  }
  void TearDown() override { folder_.reset(); }

 private:
  std::optional<test::ScratchFolder> folder_;
};

const testing::Environment* const kSecondCopy = testing::AddGlobalTestEnvironment(new SecondCopyOfDejaVuSerif);
#endif

// The face the manager sets the name up from, as FindAndInit asks it.
FontFileFace ManagerChoice(const std::string& name) {
  Font_FontAspect aspect = Font_FontAspect_Regular;
  const Handle(Font_SystemFont) font =
      Font_FontMgr::GetInstance()->FindFont(TCollection_AsciiString(name.c_str()), Font_StrictLevel_Any, aspect, false);
  if (font.IsNull()) return {};
  bool synthesizeItalic = false;
  int faceId = 0;
  const TCollection_AsciiString& path = font->FontPathAny(aspect, synthesizeItalic, faceId);
  return {path.ToCString(), faceId};
}

struct ChoiceCase {
  const char* name;
  bool indexDecides;  // false: left to the manager
};

TEST(FontFileChoice, IsTheManagersChoiceWhereverTheIndexDecides) {
  const ChoiceCase cases[] = {
      {"DejaVu Sans", true},
      {"dEJAVU sANS", true},  // the manager's names are case-blind
      // A style of the family that is a name of its own to the manager; DirectWrite
      // lists it in the family "DejaVu Sans" and has no family of that name.
      {"DejaVu Sans Condensed", test::kPosix},
      {"DejaVu Sans Mono", !test::kPosix},  // a hidden second copy on Linux: the manager reads it
      {"WenQuanYi Micro Hei", true},  // face 0 of a collection
      {"WenQuanYi Micro Hei Mono", true},  // face 1 of the same file
      {"DejaVu Serif", !test::kPosix},  // installed twice on Linux: the manager keeps one
      {"DejaVu Sans Bold", false},  // no such name: "DejaVu Sans" is the family, bold an aspect
      {"SimSun", false},  // not installed: the manager's substitute
      {"Arial", false},  // an alias of the manager's
      {"\xE6\x96\x87\xE6\xB3\x89\xE9\xA9\xBF\xE5\xBE\xAE\xE7\xB1\xB3\xE9\xBB\x91", false},  // 文泉驿微米黑
      {"", false},  // the manager's first font
      {"olf SimpleSansOC", false},  // the single-stroke fonts are the manager's own
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(std::string("font \"") + c.name + "\"");
    const std::optional<FontFileFace> chosen = RegularFaceFileOf(c.name);
    EXPECT_EQ(chosen.has_value(), c.indexDecides);
    if (!chosen) continue;
    const FontFileFace manager = ManagerChoice(c.name);
    EXPECT_EQ(chosen->path, manager.path);
    EXPECT_EQ(chosen->faceIndex, manager.faceIndex);
  }
}

}  // namespace
}  // namespace vorntext
