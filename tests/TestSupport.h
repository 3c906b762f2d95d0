// Helpers shared by the tests: scratch folders, whole-file reads and writes, running
// the two programs with a chosen PDMSUSER, capturing a writer's macro bytes and the
// log, and small planar shapes. The
// system calls live in TestSupportPosix.cpp and TestSupportWindows.cpp; the Windows
// build runs the tests under Wine, where there is no POSIX shell, no FIFO and no
// symbolic link: the tests that need one skip there (kPosix).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>
#include <spdlog/logger.h>

#include "job/TextJob.h"
#include "macro/MacroStream.h"
#include "model/PlacedText.h"

namespace vorntext::test {

#ifdef _WIN32
inline constexpr bool kPosix = false;
#else
inline constexpr bool kPosix = true;
#endif

// Whether the tests and the programs are built with AddressSanitizer, which reserves
// more address space than a test's caps (ulimit -v) leave.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Where the build put the two programs, the tests' own folder (fixtures, goldens, fuzz
// regressions) and the fonts the build made for them (tests/fonts/make_kerned_fonts.py),
// as the tests see them (under Wine through drive Z:). Compiled into TestSupport.cpp
// alone, so that no other test object holds a path of the build.
extern const char* const kBinary;
extern const char* const kPreviewBinary;
extern const char* const kTestData;
extern const char* const kMadeFonts;

// A macro that a run found in its place, which a run that writes none must leave as it is.
inline const std::string kPreviousMacro = "$p the previous macro\r\n";

// The separator the programs put between a folder and a file name.
std::string Separator();

// A fresh empty folder under the system's temporary folder, removed by the destructor.
struct ScratchFolder {
  std::string path;
  ScratchFolder();
  ~ScratchFolder();
  std::string File(const std::string& name) const { return path + Separator() + name; }
};

std::string ReadBytes(const std::string& path);
bool FileExists(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Folder and file set-ups for the fault tests; each returns whether it took effect.
bool MakeFolder(const std::string& path);
bool MakeLink(const std::string& target, const std::string& path);
bool IsLink(const std::string& path);
bool MakeFifo(const std::string& path);
bool IsFifo(const std::string& path);
// The names in a folder, sorted, without "." and "..".
std::vector<std::string> FolderEntries(const std::string& path);
// A file that cannot be opened for writing, also by root (which writes through
// permission bits): read-only and, where the file system allows it, immutable.
bool MakeUnwritable(const std::string& path);
void MakeWritableAgain(const std::string& path);

// The file held open as another program (an editor, PDMS) holds it, in one of the ways
// programs do: sharing reading and writing but not deleting (the default), sharing
// nothing, sharing reading only, sharing everything (deleting too), or sharing
// everything with the whole file locked. Windows only: elsewhere nothing is held
// (Held() false).
enum class Holding { kReadWrite, kNothing, kReadOnly, kEverything, kLocked };
class HeldOpen {
 public:
  explicit HeldOpen(const std::string& path, Holding holding = Holding::kReadWrite);
  ~HeldOpen();
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool Held() const { return handle_ != nullptr; }

 private:
  void* handle_ = nullptr;
};

// An environment variable of the tests' own process, set (or, with no value, removed)
// while this lives and put back afterwards; the programs the tests start inherit it.
class ScopedVariable {
 public:
  ScopedVariable(const std::string& name, const std::optional<std::string>& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// Runs a shell command (POSIX only); its exit status, or -1 when it did not exit normally.
int RunCommand(const std::string& command);

struct RunResult {
  int status = -1;  // exit status; -1 when the process did not exit normally (a crash)
  std::string output;  // standard output and standard error together, lines ended by LF
  bool wroteIntoCurrentFolder = false;  // it runs in an empty folder of its own
};
// Runs the vorntext binary; PDMSUSER is unset when workFolder is empty optional.
// wrapper (such as valgrind, POSIX only) goes before the binary on the command line.
RunResult RunVorntext(const std::optional<std::string>& workFolder, const std::string& wrapper = "");
// Runs vorntext on the job's bytes in a scratch work folder; the macro it left there
// (empty when there is none).
struct JobRun {
  RunResult run;
  std::string macro;
};
JobRun RunJob(const std::string& job);

// Runs the vorntext binary with command-line arguments.
RunResult RunVorntextWithArguments(const std::optional<std::string>& workFolder,
                                   const std::vector<std::string>& arguments);

// Runs vorntext-preview with the arguments.
RunResult RunPreview(const std::optional<std::string>& workFolder, const std::vector<std::string>& arguments = {});

// Runs a bash script (POSIX only) with PDMSUSER set to workFolder, in which {vorntext}
// stands for the binary; its exit status is the script's (128 + n for a child ended by
// signal n when the script passes it on), its output is what the script leaves on
// standard output and standard error.
RunResult RunScript(const std::string& workFolder, const std::string& script);

// The bytes that write(path) leaves in a fresh file.
std::string MacroBytes(const std::function<void(const std::string& path)>& write);

// A batch item as the job reader gives it: at (1, 2, 3), running east unless told.
TextItem Item(const std::string& text, double height = 10, WorldVector direction = {1, 0, 0});

// A read job of one text, and a read batch job, as the job reader gives them.
TextJob SingleTextRecord(const std::string& text, TextEncoding encoding, const std::string& font, double height = 10,
                         double thickness = 0.5);
TextJob BatchRecord(const std::vector<TextItem>& items, TextEncoding encoding, const std::string& font,
                    double thickness = 0.5);

// The lines that write(stream) puts into a fresh macro stream.
std::vector<std::string> StreamLines(const std::function<void(MacroStream& stream)>& write);

// The installed fonts' folder, as the tests' programs see it (Wine's drive Z: on Windows).
std::string FontFolder();
// The characters of a UTF-8 text.
std::vector<char32_t> Characters(const std::string& utf8);

// The bytes of a job file (VornText.dat): the byte-order mark when its texts are
// UTF-8, a title line, then the head's lines and the texts.
struct JobHead {
  std::string font = "DejaVu Sans";
  std::string height = "10";  // the single text's; a batch item has its own
  std::string thickness = "0.5";
  bool utf8 = false;
};
struct JobItem {
  std::string text;
  std::string anchor = "0 0 0";
  std::string toward = "1 0 0";  // a point the text runs toward from its anchor
  std::string height = "10";
};
std::string SingleTextJob(const JobHead& head, const std::string& text);
// The UTF-8 bytes as an editor saves them in UTF-16 with its mark, little or big endian.
std::string Utf16Of(const std::string& utf8, bool bigEndian);
std::string TextBatchJob(const JobHead& head, const std::vector<JobItem>& items);

// The family that draws Chinese where the job's font lacks it, in the tests' fonts.
inline const std::string kCjkFont = "WenQuanYi Micro Hei";

// A single-text job at height 1000 and thickness 1: the absolute sampling tolerance of
// 1 unit is then small against the glyphs, so that a glyph moved by another font's
// metrics is sampled nearly alike.
std::string TallTextJob(bool utf8, const std::string& font, const std::string& text);

// A run of the binary on the job and the faces of its one text as the preview reads
// them back (none when the macro holds another number of texts); the macro must read
// without a fault.
struct BuiltFaces {
  RunResult run;
  std::vector<TextFace> faces;
};
BuiltFaces RunJobFaces(const std::string& job);

// A batch job in DejaVu Sans of count labels "P-<1000 + i>-A8B", at anchors along x,
// heights 20 to 26.
std::string LabelsJob(int count);
// The macro that a plain run of the binary writes for the job (status 0 expected).
std::string PlainRunMacro(const std::string& job);

// The file's lines, split at CR LF (the line ends are not kept).
std::vector<std::string> MacroLines(const std::string& bytes);

// Console output split at LF (the line ends are not kept).
std::vector<std::string> OutputLines(const std::string& output);
// Whether a console line has the logger's one format:
// "[YYYY-MM-DD HH:MM:SS.mmm] [info|warning|error] message".
bool IsLogLine(const std::string& line);

// While it lives, the default logger writes "[level] message" lines ended by LF (on
// every system) into the capture; the previous logger is back when it goes, also when
// a test ends early.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::string Text() const { return lines_.str(); }

 private:
  std::ostringstream lines_;
  std::shared_ptr<spdlog::logger> previous_;
};

// A closed wire of straight edges through the corners, in the XY plane as given.
TopoDS_Wire PolylineWire(const std::vector<gp_Pnt>& corners);
// The square with its lower left corner at (x0, y0), counter-clockwise or clockwise.
TopoDS_Wire SquareWire(double x0, double y0, double size, bool clockwise = false);
// The same square as a loop of a placed text, as written, in the role given.
TextLoop SquareLoop(LoopRole role, double x0, double y0, double size, bool clockwise = false);
// A face of the plane z = 0 bounded by the outer wire, with the inner wires as they
// are oriented (an inner wire drawn against the outer one is a hole).
TopoDS_Face PlaneFace(const TopoDS_Wire& outer, const std::vector<TopoDS_Wire>& inner = {});

}  // namespace vorntext::test
