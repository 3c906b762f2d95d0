// vorntext-preview [MACRO [SVG]]: draws the lettering a VornText.mac builds as an SVG
// picture and checks the macro's structure on the way. Without arguments it reads
// VornText.mac in the folder named by PDMSUSER; the picture goes beside the macro,
// named after it with ".svg", unless SVG names it.
//
// Exit statuses:
//   0  the picture was written and the macro's structure holds (what is too large to
//      check is a warning with its line)
//   1  no MACRO given and PDMSUSER is unset or empty
//   2  the macro cannot be read
//   3  the macro breaks its structure: each fault is logged with its line (the
//      picture is still written, as far as the macro could be read)
//   4  the picture cannot be written
//   5  the preview failed otherwise (memory ran out)
// At most the first 100 faults are logged, then their count. The picture replaces the
// old one only when it is complete (platform/FileReplacement.h): a FIFO, a device or a folder in
// its place is refused, a link there is replaced, never written through.
#include <cstdint>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "startup/ProgramMain.h"
#include "startup/ProgramRequest.h"
#include "startup/WorkFolder.h"
#include "platform/FileReplacement.h"
#include "platform/RegularFile.h"
#include "platform/Invocation.h"
#include "preview/MacroReader.h"
#include "preview/SvgPicture.h"

namespace {

enum ExitStatus {
  kDone = 0,
  kNoWorkFolder = 1,
  kMacroUnreadable = 2,
  kMacroFaults = 3,
  kPictureUnwritable = 4,
  kPreviewFailed = 5
};

vorntext::SystemResult WritePicture(const std::string& path, const std::string& bytes) {
  vorntext::ReplacementFile file;  // abandoned when it goes uncommitted
  vorntext::SystemResult result = vorntext::BeginReplacement(path, file);
  if (result.Done()) result = vorntext::WriteReplacement(file, bytes.data(), bytes.size());
  if (result.Done()) return vorntext::CommitReplacement(file);
  return result;
}

std::string PictureBeside(const std::string& macroPath) {
  const std::size_t dot = macroPath.find_last_of('.');
  const std::size_t slash = macroPath.find_last_of("/\\");
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return macroPath.substr(0, dot) + ".svg";
  return macroPath + ".svg";
}

const std::vector<const char*> kHelp = {
    "Usage: vorntext-preview [MACRO [SVG]] | --help | --version",
    "Draws what a PDMS macro of vorntext builds as an SVG picture and checks its structure.",
    "Without MACRO it reads VornText.mac in the folder named by PDMSUSER; the picture goes",
    "beside the macro, named after it with \".svg\", unless SVG names it.",
    "Exit statuses: 0 fine, 1 PDMSUSER not set, 2 the macro cannot be read, 3 the macro",
    "breaks its structure, 4 the picture cannot be written, 5 the preview failed otherwise.",
};

int Run(const std::vector<std::string>& arguments) {
  if (vorntext::AnsweredProgramRequest("vorntext-preview", kHelp, arguments)) return kDone;
  std::string macroPath;
  if (!arguments.empty()) {
    macroPath = arguments[0];
  } else {
    const std::string folder = vorntext::EnvironmentValue("PDMSUSER");
    if (folder.empty()) {
      spdlog::error("Please set PDMSUSER first!");
      return kNoWorkFolder;
    }
    macroPath = vorntext::WorkFilePath(folder, vorntext::kMacroFileName);
  }
  const std::string picturePath = arguments.size() > 1 ? arguments[1] : PictureBeside(macroPath);

  // Macros of any size, a line at a time; but a FIFO or a device is refused rather than
  // waited on.
  vorntext::OpenFile file(nullptr, std::fclose);
  const vorntext::SystemResult opened = vorntext::OpenRegularFile(macroPath, file);
  if (opened.Failed()) {
    spdlog::error("macro file {}: cannot be read ({})", macroPath, opened.Reason());
    return kMacroUnreadable;
  }
  vorntext::preview::FileMacroLines lines(file.get());
  const vorntext::preview::MacroReading reading = vorntext::preview::ReadMacro(lines);
  // What PDMS will print when it runs the macro, before any fault of ours.
  for (const std::string& error : reading.model.errors) spdlog::error("{} shows in PDMS: Error: {}", macroPath, error);
  for (const std::string& warning : reading.model.warnings) {
    spdlog::warn("{} shows in PDMS: Warning: {}", macroPath, warning);
  }
  for (const vorntext::preview::ReadText& text : reading.model.texts) {
    for (const vorntext::TextWarning& warning : text.text.warnings) {
      spdlog::warn("{} shows in PDMS: Warning: {}", macroPath, warning.macro);
    }
  }
  for (const vorntext::preview::MacroFault& fault : reading.faults) {
    spdlog::error("{} line {}: {}", macroPath, fault.line, fault.what);
  }
  if (reading.faultsNotKept > 0) spdlog::error("{}: {} more faults", macroPath, reading.faultsNotKept);
  for (const vorntext::preview::MacroFault& unchecked : reading.unchecked) {
    spdlog::warn("{} line {}: {}", macroPath, unchecked.line, unchecked.what);
  }
  if (reading.textsDrawnAsBoxes > 0) {
    spdlog::warn("{}: {} texts are drawn as their boxes: the picture keeps at most {} vertices", macroPath,
                 reading.textsDrawnAsBoxes, vorntext::preview::kMaxPictureVertices);
  }
  const vorntext::SystemResult written = WritePicture(picturePath, vorntext::preview::SvgPicture(reading.model));
  if (written.Failed()) {
    spdlog::error("picture {}: cannot be written ({})", picturePath, written.Reason());
    return kPictureUnwritable;
  }
  spdlog::info("{}: {} texts drawn in {}", macroPath, reading.model.texts.size(), picturePath);
  return reading.faults.empty() ? kDone : kMacroFaults;
}

}  // namespace

int main(int argc, char** argv) { return vorntext::RunProgram(argc, argv, Run, "the preview failed", kPreviewFailed); }
