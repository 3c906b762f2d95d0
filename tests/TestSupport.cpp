// The portable part of the test helpers: files and folders through std::filesystem,
// macro bytes and lines, console lines.
#include "TestSupport.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Plane.hxx>
#include <gtest/gtest.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "job/JobEncoding.h"
#include "text/Utf8Text.h"
#include "faces/FaceLoops.h"
#include "platform/RegularFile.h"
#include "preview/MacroReader.h"
#include "platform/Platform.h"

namespace vorntext::test {

namespace fs = std::filesystem;

// Gives the tests their building blocks: scratch folders on disk, job bytes to put in them, runs
// of the programs on those jobs, and ways to read back and split what a run left. The run helpers
// follow one path: make a ScratchFolder, write VornText.dat, start the binary on that folder and
// read VornText.mac before the folder's destructor removes it. Paths are held as UTF-8 strings and
// go through fs::u8path wherever std::filesystem or a stream takes them, so names outside the
// system's code page survive. Job builders return plain bytes, while the record helpers fill a
// TextJob directly, without a file.
const char* const kBinary = VORNTEXT_BINARY;
const char* const kPreviewBinary = VORNTEXT_PREVIEW_BINARY;
const char* const kTestData = VORNTEXT_TEST_DATA;
const char* const kMadeFonts = VORNTEXT_MADE_FONTS;

std::string Separator() { return std::string(1, kFolderSeparator); }

// create_directory returns false without an error for a name already taken, so only a folder this
// call itself made is accepted, and test processes running side by side never share one. After 100
// failed tries it throws, which also ends the loop when the temporary folder cannot be written.
ScratchFolder::ScratchFolder() {
  // Static, so one generator serves all scratch folders of the process and is seeded just once.
  static std::mt19937_64 random(std::random_device{}());
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / ("vorntext-test-" + std::to_string(random() % 100000000));
    std::error_code error;
    if (fs::create_directory(candidate, error)) {
      path = candidate.u8string();
      return;
    }
  }
  throw std::runtime_error("no scratch folder under " + base.u8string());
}

// Clean-up uses the error_code overloads throughout, because an exception leaving a destructor
// would end the test program.
ScratchFolder::~ScratchFolder() {
  std::error_code error;
  // Tests leave read-only files behind; they must go as well.
  for (auto it = fs::recursive_directory_iterator(fs::u8path(path), error);
       !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    // Adds the owner's write bit and keeps the others; on Windows a read-only file could otherwise
    // not be deleted.
    fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, error);
  }
  fs::remove_all(fs::u8path(path), error);
}

// A missing file and an empty one both give "", so a test that must tell them apart also needs
// FileExists.
std::string ReadBytes(const std::string& path) {
  std::string bytes;
  // A file that is missing or cannot be read has no bytes: what the tests compare.
  static_cast<void>(ReadRegularFile(path, SIZE_MAX, bytes));
  return bytes;
}

// symlink_status does not follow links, so a link whose target is gone still counts as existing.
bool FileExists(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(fs::u8path(path), error).type() != fs::file_type::not_found && !error;
}

// The macro is read while work still lives; result holds copies, so nothing in it depends on the
// folder once this returns.
JobRun RunJob(const std::string& job) {
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), job);
  JobRun result;
  result.run = RunVorntext(work.path);
  result.macro = ReadBytes(work.File("VornText.mac"));
  return result;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(fs::u8path(path), std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Creates missing parents too. A folder that was already there gives false, since nothing was
// created.
bool MakeFolder(const std::string& path) {
  std::error_code error;
  return fs::create_directories(fs::u8path(path), error);
}

std::vector<std::string> FolderEntries(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened gives an empty list rather than a failure.
  for (auto it = fs::directory_iterator(fs::u8path(path), error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    names.push_back(it->path().filename().u8string());
  }
  // Directory iteration has no defined order; sorting lets tests compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// The bytes are read as soon as write returns, so write must have closed or flushed its file by
// then.
std::string MacroBytes(const std::function<void(const std::string& path)>& write) {
  ScratchFolder folder;
  const std::string path = folder.File("VornText.mac");
  write(path);
  return ReadBytes(path);
}

TextJob SingleTextRecord(const std::string& text, TextEncoding encoding, const std::string& font, double height,
                         double thickness) {
  TextJob job{font, height, thickness, kSingleTextMode, encoding, text, TextEncoding::kCodePage936, {}, {}};
  DecideTextEncodings(job);
  return job;
}

TextItem Item(const std::string& text, double height, WorldVector direction) {
  TextItem item;
  item.text = text;
  item.anchor = WorldVector{1, 2, 3};
  item.direction = direction;
  item.height = height;
  return item;
}

TextJob BatchRecord(const std::vector<TextItem>& items, TextEncoding encoding, const std::string& font,
                    double thickness) {
  TextJob job{font, 0.0, thickness, kBatchMode, encoding, "", TextEncoding::kCodePage936, items, {}};
  DecideTextEncodings(job);
  return job;
}

std::string TallTextJob(bool utf8, const std::string& font, const std::string& text) {
  return SingleTextJob({font, "1000", "1", utf8}, text);
}

// EXPECT_TRUE records a fault but does not stop, so the caller still gets the run's status and
// output to report.
BuiltFaces RunJobFaces(const std::string& job) {
  JobRun jobRun = RunJob(job);
  BuiltFaces built;
  built.run = std::move(jobRun.run);
  const preview::MacroReading reading = preview::ReadMacro(jobRun.macro);
  EXPECT_TRUE(reading.faults.empty());
  if (reading.model.texts.size() == 1) built.faces = reading.model.texts[0].text.faces;
  return built;
}

std::vector<std::string> StreamLines(const std::function<void(MacroStream& stream)>& write) {
  return MacroLines(MacroBytes([&](const std::string& path) {
    MacroStream stream;
    OpenMacroStream(stream, path);
    write(stream);
    // Closed inside the callback because MacroBytes reads the file right after it.
    CloseMacroStream(stream);
  }));
}

namespace {

// The mark must be the very first bytes, ahead of the title line "x"; the callers append the mode
// line and whatever follows it.
std::string JobStart(const JobHead& head) {
  return std::string(head.utf8 ? "\xEF\xBB\xBF" : "") + "x\n" + head.font + "\n" + head.height + "\n" +
         head.thickness + "\n";
}

}  // namespace

std::string FontFolder() { return kPosix ? "/usr/share/fonts/" : "Z:/usr/share/fonts/"; }

// Steps by each piece's own byte length: "A" followed by a three-byte character is read at offsets
// 0 and 1, and the loop ends at 4.
std::vector<char32_t> Characters(const std::string& utf8) {
  std::vector<char32_t> characters;
  for (std::size_t at = 0; at < utf8.size();) {
    const TextPiece piece = NextUtf8Piece(utf8, at);
    characters.push_back(piece.character);
    at += piece.length;
  }
  return characters;
}

std::string Utf16Of(const std::string& utf8, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (std::size_t at = 0; at < utf8.size();) {
    const TextPiece piece = NextUtf8Piece(utf8, at);
    at += piece.length;
    std::vector<char32_t> units = {piece.character};
    if (piece.character >= 0x10000) {
      // Characters above U+FFFF need a surrogate pair: for U+20000 the offset is 0x10000, whose
      // upper ten bits (0x40) give 0xD840 and whose lower ten bits (0) give 0xDC00.
      units = {0xD800 + ((piece.character - 0x10000) >> 10), 0xDC00 + ((piece.character - 0x10000) & 0x3FF)};
    }
    for (const char32_t u : units) {
      const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
      out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
  }
  return out;
}

std::string SingleTextJob(const JobHead& head, const std::string& text) {
  return JobStart(head) + "1\n" + text + "\n";
}

// The item count written ahead of the items is taken from the list, so the two always agree.
std::string TextBatchJob(const JobHead& head, const std::vector<JobItem>& items) {
  std::string job = JobStart(head) + "2\n" + std::to_string(items.size()) + "\n";
  for (const JobItem& item : items) {
    job += item.text + "\n" + item.anchor + "\n" + item.toward + "\n0\n" + item.height + "\n";
  }
  return job;
}

// For i = 8 the label is "P-1008-A8B" at "8 0 0", running toward "8 -10 0", with height 20 + 8 % 7
// = 21. Each text runs along negative y, across the row of anchors.
std::string LabelsJob(int count) {
  std::vector<JobItem> items;
  for (int i = 0; i < count; ++i) {
    const std::string x = std::to_string(i);
    items.push_back({"P-" + std::to_string(1000 + i) + "-A8B", x + " 0 0", x + " -10 0", std::to_string(20 + i % 7)});
  }
  return TextBatchJob({}, items);
}

std::string PlainRunMacro(const std::string& job) {
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), job);
  const RunResult run = RunVorntext(work.path);
  EXPECT_EQ(run.status, 0) << run.output;
  return ReadBytes(work.File("VornText.mac"));
}

// Only the pair CR LF splits; a lone LF stays inside its line. "a\r\n\r\nb" gives "a", "" and "b",
// and a final CR LF adds no empty line.
std::vector<std::string> MacroLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", begin);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(begin));
      break;
    }
    lines.push_back(bytes.substr(begin, end - begin));
    begin = end + 2;
  }
  return lines;
}

std::vector<std::string> OutputLines(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < output.size()) {
    const std::size_t end = output.find('\n', begin);
    // Without a last LF, end is npos and substr clamps the length to the rest of the text.
    lines.push_back(output.substr(begin, end - begin));
    begin = end == std::string::npos ? output.size() : end + 1;
  }
  return lines;
}

// Each 0 in the stamp stands for any digit and every other character must match exactly, so the
// shape is checked but not whether the date exists.
bool IsLogLine(const std::string& line) {
  const std::string stamp = "[0000-00-00 00:00:00.000] ";
  if (line.size() < stamp.size()) return false;
  for (std::size_t i = 0; i < stamp.size(); ++i) {
    const bool digit = line[i] >= '0' && line[i] <= '9';
    if (stamp[i] == '0' ? !digit : line[i] != stamp[i]) return false;
  }
  for (const char* level : {"[info] ", "[warning] ", "[error] "}) {
    if (line.compare(stamp.size(), std::string(level).size(), level) == 0) return true;
  }
  return false;
}

// previous_ keeps the old logger alive while the capture replaces it. The sink writes into lines_
// by reference, so the capture must not stay the default logger beyond this object's life.
LogCapture::LogCapture() : previous_(spdlog::default_logger()) {
  auto capture = std::make_shared<spdlog::logger>("", std::make_shared<spdlog::sinks::ostream_sink_mt>(lines_));
  // The explicit "\n" replaces spdlog's platform line end, which is CR LF on Windows.
  capture->set_formatter(std::make_unique<spdlog::pattern_formatter>("[%l] %v", spdlog::pattern_time_type::local, "\n"));
  spdlog::set_default_logger(capture);
}

LogCapture::~LogCapture() { spdlog::set_default_logger(previous_); }

// The modulo joins the last corner back to the first, so the corners must not repeat the first one
// at the end: that would ask for an edge of no length.
TopoDS_Wire PolylineWire(const std::vector<gp_Pnt>& corners) {
  BRepBuilderAPI_MakeWire wire;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    wire.Add(BRepBuilderAPI_MakeEdge(corners[i], corners[(i + 1) % corners.size()]));
  }
  return wire.Wire();
}

TopoDS_Wire SquareWire(double x0, double y0, double size, bool clockwise) {
  if (clockwise) return PolylineWire({{x0, y0, 0}, {x0, y0 + size, 0}, {x0 + size, y0 + size, 0}, {x0 + size, y0, 0}});
  return PolylineWire({{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}});
}

// Unlike PolylineWire's corners, these list the first point again at the end. Reversing keeps the
// loop closed, with (x0, y0) still both first and last.
TextLoop SquareLoop(LoopRole role, double x0, double y0, double size, bool clockwise) {
  std::vector<gp_Pnt> corners = {gp_Pnt(x0, y0, 0), gp_Pnt(x0 + size, y0, 0), gp_Pnt(x0 + size, y0 + size, 0),
                                 gp_Pnt(x0, y0 + size, 0), gp_Pnt(x0, y0, 0)};
  if (clockwise) std::reverse(corners.begin(), corners.end());
  return {role, AsWrittenPoints(corners)};
}

// BRep_Builder adds the wires as they are, without checking or turning them, so tests can also
// build faces whose inner wires run the same way as the outer one.
TopoDS_Face PlaneFace(const TopoDS_Wire& outer, const std::vector<TopoDS_Wire>& inner) {
  BRep_Builder builder;
  TopoDS_Face face;
  builder.MakeFace(face, new Geom_Plane(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 1e-7);
  builder.Add(face, outer);
  for (const TopoDS_Wire& wire : inner) builder.Add(face, wire);
  return face;
}

}  // namespace vorntext::test
