// The preview: the golden macros read back without a fault, each structural fault of a
// hand-made macro is reported at its line, and the picture of a small macro is a
// well-formed SVG document whose paths hold the macro's vertices.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "model/LoopValidity.h"
#include "preview/MacroReader.h"
#include "preview/SvgPicture.h"

namespace vorntext::preview {
namespace {

std::size_t Holes(const TextFace& face) {
  std::size_t holes = 0;
  for (const TextLoop& loop : face.loops) holes += loop.role == LoopRole::kHole ? 1 : 0;
  return holes;
}

std::string Golden(const char* name) {
  return test::ReadBytes(std::string(test::kTestData) + "/golden/" + name + "/expected.mac");
}

TEST(Preview, GoldenMacrosReadBackWithoutFault) {
  for (const char* name : {"single-ab8", "single-gb2312", "single-utf8-mark", "batch-mixed"}) {
    SCOPED_TRACE(name);
    const MacroReading reading = ReadMacro(Golden(name));
    for (const MacroFault& fault : reading.faults) ADD_FAILURE() << "line " << fault.line << ": " << fault.what;
    EXPECT_FALSE(reading.model.texts.empty());
  }
  const MacroModel ab8 = ReadMacro(Golden("single-ab8")).model;
  ASSERT_EQ(ab8.texts.size(), 1u);
  EXPECT_TRUE(ab8.single);
  EXPECT_EQ(ab8.echo, "AB8");
  ASSERT_EQ(ab8.texts[0].text.faces.size(), 3u);
  EXPECT_EQ(Holes(ab8.texts[0].text.faces[0]), 1u);  // A
  EXPECT_EQ(Holes(ab8.texts[0].text.faces[1]), 2u);  // B
  EXPECT_EQ(ab8.texts[0].lines.arrow, 0);
  EXPECT_EQ(ab8.texts[0].text.thickness, 0.5);

  const MacroModel batch = ReadMacro(Golden("batch-mixed")).model;
  ASSERT_EQ(batch.texts.size(), 5u);
  EXPECT_NE(batch.texts[2].lines.arrow, 0);  // the empty text: its arrow alone
  EXPECT_TRUE(batch.texts[2].text.faces.empty());
  EXPECT_FALSE(batch.texts[3].text.built);
  EXPECT_EQ(batch.texts[0].text.arrow.size(), 7u);
  EXPECT_EQ(batch.texts[0].text.placement.position.up, 3026.0);
  EXPECT_EQ(batch.texts[0].text.placement.run.east, 1.0);
}

// A small batch macro: one text, a triangle with a triangular hole, and the arrow.
std::vector<std::string> SmallBatch() {
  return {"",
          "$S-  -- Synonym translation OFF",
          "INPUT BEGIN",
          "!aPos = object Position('E100.000000N200.000000U5.200000')",
          "!aDir = object Direction()",
          "!aDir.east = 0.000000",
          "!aDir.north = 0.000000",
          "!aDir.up = 1.000000",
          "!aDir.Origin  = world ",
          "!aDx = object Direction()",
          "!aDx.east = 0.000000",
          "!aDx.north = 1.000000",
          "!aDx.up = 0.000000",
          "!aDx.Origin  = world ",
          "!aOri = object Orientation('U is $!aDir and X is $!aDx')",
          "new subs position $!aPos orientation $!aOri",
          "new extr height 0.500000",  // 17
          "new loop",
          "new vert position E0.000000 N0.000000 U0.000000",
          "new vert position E10.000000 N0.000000 U0.000000",
          "new vert position E10.000000 N10.000000 U0.000000",
          "new vert position E0.000000 N0.000000 U0.000000",
          "!aOuterLoop = extr",
          "!!ce = !aOuterLoop",
          "new nxtr height 1.000000 new loop",  // 25
          "new vert position E4.000000 N2.000000 U0.000000",
          "new vert position E6.000000 N2.000000 U0.000000",
          "new vert position E6.000000 N4.000000 U0.000000",
          "new vert position E4.000000 N2.000000 U0.000000",
          "new extr height 0.500000",  // 30: the arrow
          "new loop",
          "new vert position E12.000000 N1.000000 U0.000000",
          "new vert position E20.000000 N0.000000 U0.000000",
          "new vert position E12.000000 N-1.000000 U0.000000",
          "INPUT FINISH",
          "$S+  -- Synonym translation ON"};
}

std::string Join(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST(Preview, SmallMacroReadsBack) {
  const MacroReading reading = ReadMacro(Join(SmallBatch()));
  EXPECT_TRUE(reading.faults.empty());
  ASSERT_EQ(reading.model.texts.size(), 1u);
  const PlacedText& text = reading.model.texts[0].text;
  EXPECT_TRUE(text.batch);
  EXPECT_EQ(text.thickness, 0.5);
  ASSERT_EQ(text.faces.size(), 1u);
  EXPECT_EQ(Holes(text.faces[0]), 1u);
  EXPECT_EQ(reading.model.texts[0].lines.loops, std::vector<std::vector<int>>({{17, 25}}));
  EXPECT_EQ(reading.model.texts[0].lines.arrow, 30);
  EXPECT_EQ(text.arrow.size(), 3u);
  EXPECT_EQ(text.placement.run.north, 1.0);
}

TEST(Preview, EachStructuralFaultIsReportedAtItsLine) {
  struct Case {
    const char* name;
    std::function<std::string(std::vector<std::string>&)> spoil;
    int line;
    const char* words;
  };
  const Case cases[] = {
      {"bare line feed", [](auto& l) { std::string b = Join(l); b.replace(b.find("INPUT BEGIN\r\n") + 11, 2, "\n"); return b; },
       3, "does not end in CR LF"},
      {"no line end at the end", [](auto& l) { std::string b = Join(l); b.resize(b.size() - 2); return b; }, 36,
       "does not end in CR LF"},
      {"number with five decimals", [](auto& l) { l[19] = "new vert position E10.00000 N0.000000 U0.000000"; return Join(l); },
       20, "six decimals"},
      {"number in exponent form", [](auto& l) { l[3] = "!aPos = object Position('E1e2N200.000000U5.200000')"; return Join(l); },
       4, "six decimals"},
      {"hole without !!ce", [](auto& l) { l.erase(l.begin() + 23); return Join(l); }, 24, "without \"!!ce = !aOuterLoop\""},
      {"open loop", [](auto& l) { l[21] = "new vert position E0.000000 N10.000000 U0.000000"; return Join(l); }, 17,
       "does not close"},
      {"open hole", [](auto& l) { l.erase(l.begin() + 28); return Join(l); }, 25, "does not close"},
      {"collapsed loop", [](auto& l) { l[20] = "new vert position E0.000000 N0.000000 U0.000000"; return Join(l); }, 17,
       "the loop has fewer than three distinct points"},
      {"loop without area", [](auto& l) { l[20] = "new vert position E20.000000 N0.000000 U0.000000"; return Join(l); }, 17,
       "the loop has no area"},
      {"crossing loop",
       [](auto& l) {
         l[19] = "new vert position E10.000000 N10.000000 U0.000000";
         l[20] = "new vert position E10.000000 N0.000000 U0.000000";
         l.insert(l.begin() + 21, "new vert position E0.000000 N4.000000 U0.000000");
         return Join(l);
       },
       17, "the loop crosses or touches itself"},
      {"hole outside its loop", [](auto& l) { l[26] = "new vert position E16.000000 N2.000000 U0.000000"; return Join(l); },
       25, "the hole is not inside its outer loop"},
      {"coordinate beyond the written numbers' range",
       [](auto& l) { l[19] = "new vert position E10000000000000000000.000000 N0.000000 U0.000000"; return Join(l); },
       20, "lies beyond the range of a loop's numbers"},
      {"position too large for a double",
       [](auto& l) { l[3] = "!aPos = object Position('E" + std::string(400, '9') + ".000000N200.000000U5.200000')"; return Join(l); },
       4, "is too large to be read"},
      {"extrusion of another height", [](auto& l) { l[29] = "new extr height 0.600000"; return Join(l); }, 30,
       "height 0.600000 differs from the text's thickness 0.500000"},
      {"negative extrusion not twice the thickness",
       [](auto& l) { l[24] = "new nxtr height 1.000002 new loop"; return Join(l); }, 25,
       "height 1.000002 is not twice the text's thickness 0.500000"},
      {"hole written as an extrusion",
       [](auto& l) {
         l[23] = "new extr height 0.500000";
         l[24] = "new loop";
         std::swap(l[26], l[27]);  // drawn against its outer loop, as a font draws a hole
         return Join(l);
       },
       24, "a filled hole"},
      {"frame line missing", [](auto& l) { l.erase(l.begin() + 2); return Join(l); }, 3, "expected \"INPUT BEGIN\""},
      {"frame lines out of order", [](auto& l) { std::swap(l[34], l[35]); return Join(l); }, 35,
       "expected \"INPUT FINISH\""},
      {"placement line missing", [](auto& l) { l.erase(l.begin() + 14); return Join(l); }, 15, "expected \"!aOri"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = SmallBatch();
    const MacroReading reading = ReadMacro(c.spoil(lines));
    bool found = false;
    for (const MacroFault& fault : reading.faults) {
      found = found || (fault.line == c.line && fault.what.find(c.words) != std::string::npos);
    }
    EXPECT_TRUE(found) << [&] {
      std::string all;
      for (const MacroFault& f : reading.faults) all += std::to_string(f.line) + ": " + f.what + "\n";
      return all.empty() ? std::string("no fault reported") : all;
    }();
  }
}

// Macros from elsewhere that once aborted the preview or kept it busy for minutes: they
// are read in bounded time and memory, and their faults are counted past the first
// hundred.
TEST(Preview, HostileMacrosAreReportedNotHungOn) {
  const MacroReading empty = ReadMacro(std::string(1000000, '\n'));
  EXPECT_EQ(empty.faults.size(), kMaxKeptFaults);
  EXPECT_GT(empty.faultsNotKept, 1000000u);

  // A line of 10 MB: a fault, and only its start is kept, not a copy of the file.
  std::vector<std::string> overlong = SmallBatch();
  overlong[3] += std::string(10000000, '9');
  const MacroReading longLine = ReadMacro(Join(overlong));
  ASSERT_FALSE(longLine.faults.empty());
  EXPECT_EQ(longLine.faults[0].line, 4);
  EXPECT_NE(longLine.faults[0].what.find("the line is 10000058 bytes long, longer than the 65536"), std::string::npos)
      << longLine.faults[0].what;

  // Valid stars about one centre, each vertex alternately 10 and 1,000 from it: one of
  // 100,000 vertices, past the vertices a loop's check takes, and twenty of 19,998
  // within them, whose crossing checks took 50 s. Each is too large to check, said with
  // its line: no fault, as no macro of the writer's is faulty for its size.
  const auto star = [](int vertices, double centreX) {
    std::vector<std::string> lines = {"new extr height 0.500000", "new loop"};
    for (int i = 0; i <= vertices; ++i) {
      const double r = i % 2 ? 1000.0 : 10.0, a = 2 * 3.14159265358979 * (i % vertices) / vertices;
      char line[100];
      std::snprintf(line, sizeof line, "new vert position E%.6f N%.6f U0.000000", centreX + r * std::cos(a),
                    r * std::sin(a));
      lines.push_back(line);
    }
    return lines;
  };
  for (const int stars : {1, 20}) {
    SCOPED_TRACE(std::to_string(stars) + " stars");
    const int vertices = stars == 1 ? 100000 : 19998;
    std::vector<std::string> macro = SmallBatch();
    macro.erase(macro.begin() + 16, macro.begin() + 29);  // the letter and its hole, before the arrow
    std::vector<int> starLines;
    for (int k = 0; k < stars; ++k) {
      const std::vector<std::string> loop = star(vertices, 3000.0 * k);
      starLines.push_back(17 + k * static_cast<int>(loop.size()));
      macro.insert(macro.begin() + 16 + k * static_cast<long>(loop.size()), loop.begin(), loop.end());
    }
    const MacroReading reading = ReadMacro(Join(macro));
    EXPECT_TRUE(reading.faults.empty()) << reading.faults[0].line << ": " << reading.faults[0].what;
    ASSERT_EQ(reading.unchecked.size(), static_cast<std::size_t>(stars));
    for (int k = 0; k < stars; ++k) {
      EXPECT_EQ(reading.unchecked[k].line, starLines[k]);
      EXPECT_NE(reading.unchecked[k].what.find("too large to check"), std::string::npos) << reading.unchecked[k].what;
    }
    EXPECT_NE(reading.unchecked[0].what.find(stars == 1 ? "the loop has 100001 vertices, more than the 20000"
                                                        : "the loop's 19999 vertices lie so that checking it"),
              std::string::npos)
        << reading.unchecked[0].what;
  }
}

// What a reading keeps is bounded, whatever the macro holds (bounds far below the
// program's, which a test's macro need not reach): a text of more vertices than a text
// may keep is too large to check, said at its first loop, and keeps its box only; once the
// texts kept reach the picture's bound, later texts are checked and keep their boxes,
// without a fault. The small batch's text has 11 vertices, the box of them all is
// (0, -1) to (20, 10).
TEST(Preview, WhatAReadingKeepsIsBoundedTextsBeyondItAreBoxes) {
  std::vector<std::string> three;
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::string> batch = SmallBatch();
    three.insert(three.end(), i == 0 ? batch.begin() : batch.begin() + 3, batch.end() - 2);
  }
  three.push_back("INPUT FINISH");
  three.push_back("$S+  -- Synonym translation ON");
  // The box's corners; the text's first loop line stands for its one loop.
  const auto boxOf = [](const ReadText& read, int firstLoop) {
    EXPECT_TRUE(read.drawnAsBox);
    EXPECT_TRUE(read.text.arrow.empty());
    EXPECT_EQ(read.lines.arrow, 0);
    EXPECT_EQ(read.lines.loops, std::vector<std::vector<int>>({{firstLoop}}));
    std::vector<std::pair<double, double>> corners;
    if (read.text.faces.size() != 1 || read.text.faces[0].loops.size() != 1) return corners;
    for (const LoopPoint& p : ReadBackPoints(read.text.faces[0].loops[0].points)) corners.emplace_back(p.x, p.y);
    return corners;
  };
  const std::vector<std::pair<double, double>> box = {{0, -1}, {20, -1}, {20, 10}, {0, 10}, {0, -1}};

  const MacroReading tooLarge = ReadMacro(Join(SmallBatch()), {10, 100});
  EXPECT_TRUE(tooLarge.faults.empty());
  ASSERT_EQ(tooLarge.unchecked.size(), 1u);
  EXPECT_EQ(tooLarge.unchecked[0].line, 17);
  EXPECT_NE(tooLarge.unchecked[0].what.find("the text has 11 vertices, more than the 10 that are kept for the check "
                                            "and the picture: too large to check"),
            std::string::npos)
      << tooLarge.unchecked[0].what;
  ASSERT_EQ(tooLarge.model.texts.size(), 1u);
  EXPECT_EQ(boxOf(tooLarge.model.texts[0], 17), box);

  // Two texts fit 25 vertices, the third is drawn as its box.
  const MacroReading picture = ReadMacro(Join(three), {100, 25});
  EXPECT_TRUE(picture.faults.empty()) << picture.faults[0].what;
  ASSERT_EQ(picture.model.texts.size(), 3u);
  EXPECT_FALSE(picture.model.texts[1].drawnAsBox);
  EXPECT_EQ(picture.model.texts[1].text.arrow.size(), 3u);
  EXPECT_EQ(picture.textsDrawnAsBoxes, 1u);
  EXPECT_EQ(boxOf(picture.model.texts[2], 17 + 2 * 31), box);
  EXPECT_NE(SvgPicture(picture.model).find("class=\"box\""), std::string::npos);
}

bool NameChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == ':' || ch == '-'; }

// name (blanks attribute="value")* blanks, with no '<' or '"' inside a value.
bool TagShapeIsValid(const std::string& tag) {
  std::size_t i = 0;
  if (tag.empty() || !std::isalpha(static_cast<unsigned char>(tag[0]))) return false;
  while (i < tag.size() && NameChar(tag[i])) ++i;
  for (;;) {
    const std::size_t blanks = i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i == tag.size()) return true;
    if (i == blanks) return false;
    const std::size_t name = i;
    while (i < tag.size() && NameChar(tag[i])) ++i;
    if (i == name || tag.compare(i, 2, "=\"") != 0) return false;
    const std::size_t close = tag.find('"', i + 2);
    if (close == std::string::npos || tag.substr(i + 2, close - i - 2).find('<') != std::string::npos) return false;
    i = close + 1;
  }
}

// Tags open and close in order, attribute values are quoted, text holds no bare '<' or '&'.
bool WellFormedXml(const std::string& xml, std::string& problem) {
  std::vector<std::string> open;
  std::size_t i = xml.rfind("<?xml", 0) == 0 ? xml.find("?>") + 2 : 0;
  bool root = false;
  while (i < xml.size()) {
    if (xml[i] != '<') {
      const auto entity = [&](const char* e) { return xml.compare(i, std::strlen(e), e) == 0; };
      if (xml[i] == '&' && !entity("&amp;") && !entity("&lt;") && !entity("&gt;") && !entity("&quot;") &&
          !entity("&apos;")) {
        problem = "bare & at " + std::to_string(i);
        return false;
      }
      ++i;
      continue;
    }
    const std::size_t end = xml.find('>', i);
    if (end == std::string::npos) return problem = "unclosed tag", false;
    std::string tag = xml.substr(i + 1, end - i - 1);
    i = end + 1;
    if (tag[0] == '/') {
      if (open.empty() || open.back() != tag.substr(1)) return problem = "mismatched </" + tag.substr(1) + ">", false;
      open.pop_back();
      continue;
    }
    const bool selfClosing = tag.back() == '/';
    if (selfClosing) tag.pop_back();
    if (!TagShapeIsValid(tag)) return problem = "malformed tag <" + tag.substr(0, 60) + ">", false;
    if (open.empty() && root) return problem = "second root element", false;
    root = true;
    if (!selfClosing) open.push_back(tag.substr(0, tag.find_first_of(" \t\n")));
  }
  if (!open.empty()) return problem = "unclosed <" + open.back() + ">", false;
  return root;
}

TEST(Preview, PictureIsWellFormedAndHoldsTheVertices) {
  const MacroReading reading = ReadMacro(Join(SmallBatch()));
  const std::string svg = SvgPicture(reading.model);
  std::string problem;
  EXPECT_TRUE(WellFormedXml(svg, problem)) << problem;
  for (const char* broken : {"<svg><g></svg>", "<svg a=b/>", "<svg>&nbsp;</svg>", "<svg></svg><svg/>"}) {
    EXPECT_FALSE(WellFormedXml(broken, problem)) << broken;
  }

  // The text's panel: the face path holds the outer triangle, then the hole, as the
  // macro's E and N values, under a group transform that scales x by k and y by -k.
  const std::string faceStart = "<path class=\"face\" fill=\"#1f4e79\" fill-rule=\"evenodd\" d=\"";
  const std::size_t face = svg.find(faceStart);
  ASSERT_NE(face, std::string::npos) << svg.substr(0, 2000);
  const std::size_t group = svg.rfind("<g transform=\"translate(", face);
  ASSERT_NE(group, std::string::npos);
  const std::size_t scale = svg.find("scale(", group);
  double k = 0.0, minusK = 0.0;
  ASSERT_EQ(std::sscanf(svg.c_str() + scale, "scale(%lf %lf)", &k, &minusK), 2);
  EXPECT_EQ(minusK, -k);
  const std::size_t d = face + faceStart.size();
  EXPECT_EQ(svg.substr(d, svg.find('"', d) - d),
            "M0.000000 0.000000 L10.000000 0.000000 L10.000000 10.000000 L0.000000 0.000000 Z "
            "M4.000000 2.000000 L6.000000 2.000000 L6.000000 4.000000 L4.000000 2.000000 Z ");
  EXPECT_NE(svg.find("<path class=\"arrow\" fill=\"#d9822b\" d=\"M12.000000 1.000000 L20.000000 0.000000 "
                     "L12.000000 -1.000000 Z \"/>"),
            std::string::npos);
  // The fit: the text's box (x 0..20, y -1..10) fills the panel's drawing area.
  EXPECT_GT(k, 5.0);
  // The plan view places local (x, y) at !aPos + x * !aDx + y * (!aDir x !aDx):
  // !aDx is north and up x north is west, so local (10, 0) lands at E100 N210.
  EXPECT_NE(svg.find("class=\"plan\""), std::string::npos);
  EXPECT_NE(svg.find("M100.000000 200.000000 L100.000000 210.000000 L90.000000 210.000000"), std::string::npos);
}

TEST(Preview, FailedTextIsAMarkedEmptyPanel) {
  const std::string macro = Join({"", "$S-  -- Synonym translation OFF", "INPUT BEGIN", "$p Build text:  ",
                                  "$p Build text failed!", "$S+  -- Synonym translation ON", "INPUT FINISH",
                                  "$S+  -- Synonym translation ON"});
  const MacroReading reading = ReadMacro(macro);
  EXPECT_TRUE(reading.faults.empty());
  ASSERT_EQ(reading.model.texts.size(), 1u);
  EXPECT_FALSE(reading.model.texts[0].text.built);
  const std::string svg = SvgPicture(reading.model);
  EXPECT_NE(svg.find("Text 1: build failed"), std::string::npos);
  EXPECT_NE(svg.find("class=\"failed\""), std::string::npos);
  EXPECT_EQ(svg.find("class=\"plan\""), std::string::npos);
}

TEST(Preview, BinaryChecksAndDraws) {
  test::ScratchFolder work;
  test::WriteBytes(work.File("VornText.mac"), Golden("batch-mixed"));
  EXPECT_EQ(test::RunPreview(work.path).status, 0);
  EXPECT_TRUE(test::FileExists(work.File("VornText.svg")));

  std::vector<std::string> spoilt = SmallBatch();
  spoilt.erase(spoilt.begin() + 23);
  test::WriteBytes(work.File("bad.mac"), Join(spoilt));
  const test::RunResult bad = test::RunPreview(std::nullopt, {work.File("bad.mac")});
  EXPECT_EQ(bad.status, 3);
  EXPECT_NE(bad.output.find("bad.mac line 24: negative extrusion without"), std::string::npos) << bad.output;
  EXPECT_TRUE(test::FileExists(work.File("bad.svg")));
}

// The preview reads a macro file a piece at a time: its lines are those of the whole
// file in memory, wherever a line end falls between two pieces, and a line of any
// length costs the preview no more than its start.
TEST(Preview, AFileIsReadAsItsLinesWithMemoryBoundedPerLine) {
  const std::string piece(1 << 16, 'x');
  const std::string macros[] = {
      Golden("batch-mixed"),
      // a CR at a piece's end, its LF at the next one's start; an overlong line; a lone
      // CR; a last line without its end
      std::string((1 << 16) - 1, 'y') + "\r\nnext\r\n" + piece + piece + "\r\na\rb\r\n\r\nlast",
      "\n\r\n\r",
  };
  for (const std::string& macro : macros) {
    test::ScratchFolder work;
    test::WriteBytes(work.File("VornText.mac"), macro);
    std::FILE* file = std::fopen(work.File("VornText.mac").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    preview::FileMacroLines lines(file);
    const preview::MacroReading read = preview::ReadMacro(lines);
    std::fclose(file);
    const preview::MacroReading whole = preview::ReadMacro(macro);
    ASSERT_EQ(read.faults.size(), whole.faults.size());
    for (std::size_t i = 0; i < read.faults.size(); ++i) {
      EXPECT_EQ(read.faults[i].line, whole.faults[i].line);
      EXPECT_EQ(read.faults[i].what, whole.faults[i].what);
    }
    EXPECT_EQ(read.model.texts.size(), whole.model.texts.size());
  }
  if (!test::kPosix || test::kAddressSanitizer) return;  // the cap needs a shell and plain memory
  // A macro of one line of 256 MiB, under a cap of 160 MiB of address space.
  test::ScratchFolder work;
  ASSERT_EQ(test::RunCommand("head -c 268435456 /dev/zero | tr '\\0' x > '" + work.File("VornText.mac") + "'"), 0);
  const test::RunResult run =
      test::RunScript(work.path, "ulimit -v 163840; '" + std::string(test::kPreviewBinary) + "'");
  EXPECT_EQ(run.status, 3) << run.output;
  EXPECT_NE(run.output.find("the line is 268435456 bytes long"), std::string::npos) << run.output;
}

// The picture replaces only a regular file: a FIFO in its place is refused at once,
// never waited on, and a link there is replaced, never written through.
TEST(Preview, PictureIsNeverWrittenIntoAFifoOrThroughALink) {
  if (!test::kPosix) GTEST_SKIP() << "FIFOs and links are POSIX";
  test::ScratchFolder work;
  test::WriteBytes(work.File("VornText.mac"), Golden("single-ab8"));
  ASSERT_TRUE(test::MakeFifo(work.File("VornText.svg")));
  const test::RunResult fifo = test::RunPreview(work.path);
  EXPECT_EQ(fifo.status, 4);
  EXPECT_NE(fifo.output.find("VornText.svg: cannot be written (a FIFO, not a regular file)"), std::string::npos)
      << fifo.output;

  std::remove(work.File("VornText.svg").c_str());
  test::WriteBytes(work.File("elsewhere.txt"), "not to be touched");
  ASSERT_TRUE(test::MakeLink(work.File("elsewhere.txt"), work.File("VornText.svg")));
  EXPECT_EQ(test::RunPreview(work.path).status, 0);
  EXPECT_FALSE(test::IsLink(work.File("VornText.svg")));
  EXPECT_EQ(test::ReadBytes(work.File("elsewhere.txt")), "not to be touched");
  EXPECT_EQ(test::FolderEntries(work.path),
            (std::vector<std::string>{"VornText.mac", "VornText.svg", "elsewhere.txt"}));
}

}  // namespace
}  // namespace vorntext::preview
