// Placed texts built from real glyphs, written, and read back by the preview's reader:
// the reader finds every text, frame, face, hole, further loop and arrow of the model
// with the values written, and no fault.
#include <gtest/gtest.h>

#include <gp_Dir.hxx>

#include "TestSupport.h"
#include "macro/MacroFormat.h"
#include "macro/PlacedTextWriter.h"
#include "outline/PlacedTextBuild.h"
#include "preview/MacroReader.h"

namespace vorntext {
namespace {

namespace mf = macro_format;

struct Case {
  const char* name;
  const char* text;  // UTF-8
  const char* font;
  double height;
  gp_Pnt anchor;
  gp_Dir direction;
};

const Case kCases[] = {
    {"holes and a tilted direction", "A8B%", "DejaVu Sans", 10, gp_Pnt(1000, -2000, 3000), gp_Dir(0.3, -0.7, 0.2)},
    {"Chinese at a small height", "\xE6\x9C\xB1\xE9\x95\x95\xE5\x9F\xBA \xE9\x96\x80\xE9\x96\xA5",  // 朱镕基 門閥
     "WenQuanYi Micro Hei", 3, gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)},
    {"an empty text", "", "DejaVu Sans", 5, gp_Pnt(1, 2, 3), gp_Dir(-1, 0, 0)},
    {"no face at a vanishing height", "H", "DejaVu Sans", 1e-9, gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)},
};

void ExpectSameLoop(const std::vector<WrittenPoint>& points, const preview::Loop& loop, double height) {
  EXPECT_EQ(loop.height, WrittenValue(height)) << "line " << loop.line;
  ASSERT_EQ(loop.vertices.size(), points.size()) << "line " << loop.line;
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(loop.vertices[i].x, ReadBack(points[i].x)) << "line " << loop.line << ", vertex " << i;
    EXPECT_EQ(loop.vertices[i].y, ReadBack(points[i].y)) << "line " << loop.line << ", vertex " << i;
    EXPECT_EQ(loop.vertices[i].z, ReadBack(points[i].z)) << "line " << loop.line << ", vertex " << i;
  }
}

void ExpectSameVector(const WorldVector& written, const preview::Vertex& read) {
  EXPECT_EQ(read.x, WrittenValue(written.east));
  EXPECT_EQ(read.y, WrittenValue(written.north));
  EXPECT_EQ(read.z, WrittenValue(written.up));
}

void ExpectSameText(const PlacedText& written, const preview::PlacedText& read) {
  EXPECT_EQ(read.failed, !written.built);
  if (!written.built) return;
  EXPECT_EQ(read.batch, written.batch);
  ExpectSameVector(written.frame.position, read.position);
  ExpectSameVector(written.frame.up, read.up);
  ExpectSameVector(written.frame.run, read.xAxis);
  ASSERT_EQ(read.faces.size(), written.faces.size());
  std::size_t extra = 0;
  for (std::size_t f = 0; f < written.faces.size(); ++f) {
    SCOPED_TRACE("face " + std::to_string(f));
    const std::vector<TextLoop>& loops = written.faces[f].loops;
    ExpectSameLoop(loops.front().points, read.faces[f].outer, written.thickness);
    std::size_t hole = 0;
    for (std::size_t i = 1; i < loops.size(); ++i) {
      if (loops[i].role == LoopRole::kHole) {
        ASSERT_LT(hole, read.faces[f].holes.size());
        ExpectSameLoop(loops[i].points, read.faces[f].holes[hole++], written.thickness * 2);
      } else {
        ASSERT_LT(extra, read.extraLoops.size());
        ExpectSameLoop(loops[i].points, read.extraLoops[extra++], written.thickness);
      }
    }
    EXPECT_EQ(hole, read.faces[f].holes.size());
  }
  EXPECT_EQ(extra, read.extraLoops.size());
  EXPECT_EQ(read.hasArrow, written.batch);
  if (written.batch) ExpectSameLoop(written.arrow, read.arrow, written.thickness);
}

TEST(PlacedTextRoundTrip, TheReaderFindsWhatTheModelHolds) {
  TextCaches caches;
  std::vector<PlacedText> texts;
  for (const Case& c : kCases) {
    texts.push_back(BuildPlacedText(c.text, TextEncoding::kUtf8, c.height, 0.5, gp_Ax2(c.anchor, c.direction), c.font,
                                    static_cast<int>(texts.size()) + 1, true, caches));
  }
  ASSERT_TRUE(texts[0].built && !texts[0].faces.empty());
  ASSERT_FALSE(texts[3].built);
  const std::vector<std::string> lines = test::StreamLines([&](MacroStream& s) {
    EndLine(s);
    PutLine(s, mf::kSynonymsOff);
    PutLine(s, mf::kInputBegin);
    for (const PlacedText& text : texts) WritePlacedText(text, s);
    PutLine(s, mf::kInputFinish);
    PutLine(s, mf::kSynonymsOn);
  });
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  const preview::MacroReading reading = preview::ReadMacro(bytes);
  for (const preview::MacroFault& fault : reading.faults) ADD_FAILURE() << "line " << fault.line << ": " << fault.what;
  ASSERT_EQ(reading.model.texts.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(kCases[i].name);
    ExpectSameText(texts[i], reading.model.texts[i]);
  }
}

}  // namespace
}  // namespace vorntext
