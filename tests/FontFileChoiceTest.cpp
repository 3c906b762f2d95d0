// Which font file a job's font name is set up from: where the system's font index
// decides, it names the very face that the kernel's font manager would choose, and it
// leaves every doubtful name to the manager. On Linux the whole binary runs under a
// private fontconfig file: the system's fonts, a second copy of DejaVu Serif in a
// folder of its own, so that one family is installed twice, and a second copy of DejaVu
// Sans Mono in a hidden folder, which fontconfig skips and the manager reads, and
// DejaVu Sans renamed twice: family "Gamma Wide", and family "Gamma" styled "Wide",
// which the manager registers under one name and fontconfig lists apart.
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include <Font_FontMgr.hxx>
#include <TCollection_AsciiString.hxx>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "fonts/FontFileChoice.h"

namespace vorntext {
namespace {

#ifndef _WIN32
const char* const kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
const char* const kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* const kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string BigEndian(std::uint32_t value, int bytes) {
  std::string out;
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
  return out;
}

std::uint32_t ReadBigEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The font with a name table of its own, in English only: the family, the style, the
// full name and the PostScript name. The new table goes at the end of the file, the old
// one stays unused where it is.
std::string WithNames(std::string font, const std::string& family, const std::string& style) {
  const std::pair<int, std::string> names[] = {
      {1, family}, {2, style}, {4, family + " " + style}, {6, "Renamed-" + std::to_string(family.size() + style.size())}};
  std::string records;
  std::string strings;
  for (const auto& [id, text] : names) {
    std::string utf16;
    for (const char c : text) utf16 += std::string(1, '\0') + c;
    // Windows' platform, Unicode BMP, US English.
    records += BigEndian(3, 2) + BigEndian(1, 2) + BigEndian(0x409, 2) + BigEndian(id, 2) +
               BigEndian(utf16.size(), 2) + BigEndian(strings.size(), 2);
    strings += utf16;
  }
  const std::size_t count = std::size(names);
  std::string table = BigEndian(0, 2) + BigEndian(count, 2) + BigEndian(6 + 12 * count, 2) + records + strings;
  const std::size_t length = table.size();
  table.resize((length + 3) / 4 * 4, '\0');
  std::uint32_t checksum = 0;
  for (std::size_t at = 0; at < table.size(); at += 4) checksum += ReadBigEndian(table, at, 4);
  font.resize((font.size() + 3) / 4 * 4, '\0');
  const std::size_t offset = font.size();
  font += table;
  const std::uint32_t tables = ReadBigEndian(font, 4, 2);
  for (std::size_t record = 12; record < 12 + 16 * tables; record += 16) {
    if (font.compare(record, 4, "name") != 0) continue;
    font.replace(record + 4, 12, BigEndian(checksum, 4) + BigEndian(offset, 4) + BigEndian(length, 4));
  }
  return font;
}

class SecondCopyOfDejaVuSerif : public testing::Environment {
 public:
  void SetUp() override {
    folder_.emplace();
    test::MakeFolder(folder_->File("fonts"));
    test::WriteBytes(folder_->File("fonts") + "/DejaVuSerif.ttf", test::ReadBytes(kSerif));
    // A second copy that fontconfig skips and the manager reads: in a hidden folder.
    test::MakeFolder(folder_->File("fonts") + "/.old");
    test::WriteBytes(folder_->File("fonts") + "/.old/DejaVuSansMono.ttf", test::ReadBytes(kMono));
    test::WriteBytes(folder_->File("fonts") + "/GammaWide.ttf", WithNames(test::ReadBytes(kSans), "Gamma Wide", "Regular"));
    test::WriteBytes(folder_->File("fonts") + "/Gamma-Wide.ttf", WithNames(test::ReadBytes(kSans), "Gamma", "Wide"));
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
      // lists it in the family "DejaVu Sans" and has no family of that name, so the
      // family whose name with the style makes it is asked too.
      {"DejaVu Sans Condensed", true},
      {"DejaVu Sans Mono", !test::kPosix},  // a hidden second copy on Linux: the manager reads it
      {"WenQuanYi Micro Hei", true},  // face 0 of a collection
      {"WenQuanYi Micro Hei Mono", true},  // face 1 of the same file
      {"DejaVu Serif", !test::kPosix},  // installed twice on Linux: the manager keeps one
      // Two faces the manager registers as "gamma wide": family "Gamma Wide" and family
      // "Gamma" styled "Wide"; the manager keeps one of them.
      {"Gamma Wide", false},
      {"DejaVu Sans Bold", false},  // no such name: "DejaVu Sans" is the family, bold an aspect
      {"SimSun", false},  // not installed: the manager's substitute
      {"Arial", false},  // an alias of the manager's
      {"\xE6\x96\x87\xE6\xB3\x89\xE9\xA9\xBF\xE5\xBE\xAE\xE7\xB1\xB3\xE9\xBB\x91", false},  // 文泉驿微米黑
      {"", false},  // the manager's first font
      {"olf SimpleSansOC", false},  // the single-stroke fonts are the manager's own
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(std::string("font \"") + c.name + "\"");
    FontLookups lookups;
    const std::optional<FontFileFace> chosen = RegularFaceFileOf(c.name, lookups);
    EXPECT_EQ(chosen.has_value(), c.indexDecides);
    if (!chosen) continue;
    const FontFileFace manager = ManagerChoice(c.name);
    EXPECT_EQ(chosen->path, manager.path);
    EXPECT_EQ(chosen->faceIndex, manager.faceIndex);
  }
}

}  // namespace
}  // namespace vorntext
