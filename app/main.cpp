// vorntext: reads VornText.dat from the folder named by PDMSUSER and writes the PDMS
// macro VornText.mac beside it. It takes no arguments but --help (-h, /?) and
// --version (startup/ProgramRequest.h); any other is warned about and ignored.
//
// The exit statuses are decided here alone (ExitStatus). VornText.mac is always either
// the previous macro or a complete new one. Every failure is logged once, here, at
// level error through the default logger.
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/JobRun.h"
#include "startup/ProgramMain.h"
#include "startup/ProgramRequest.h"
#include "job/JobError.h"
#include "job/JobReader.h"
#include "startup/WorkFolder.h"
#include "macro/MacroDocument.h"
#include "macro/MacroStream.h"
#include "outline/KernelMessages.h"
#include "platform/Invocation.h"

namespace {

enum ExitStatus {
  kDone = 0,  // the macro was written completely (or the job's mode asks for none)
  kNoWorkFolder = 1,  // PDMSUSER is unset or empty; the macro is as it was
  // The job file is unreadable, too short or breaks a rule: the macro builds nothing
  // and shows the job's error in PDMS.
  kJobFault = 2,
  kMacroFileFault = 3,  // the macro file could not be opened or written; it is as it was
  kBuildFault = 4,  // building the macro failed outside any one text; the macro is as it was
  // The macro was written completely, but building one or more of its texts failed in
  // the kernel or a library: the macro says "Build text failed!" for each.
  kTextFailed = 5,
};

const std::vector<const char*> kHelp = {
    "Usage: vorntext [--help | --version]",
    "Reads VornText.dat in the folder named by the environment variable PDMSUSER and writes",
    "the PDMS macro VornText.mac beside it: one SUBS of extruded lettering per text.",
    "Exit statuses: 0 done, 1 PDMSUSER not set, 2 the job file is unreadable or breaks a rule,",
    "3 the macro file cannot be written, 4 building failed, 5 building one or more texts failed.",
};

// A refused job replaces the macro with one that shows the error in PDMS and builds
// nothing: the form that runs the macro after us must not build the previous job's
// lettering again. Where that macro cannot be written either, the console says so.
void ShowInMacro(const vorntext::JobError& error, const std::string& macroPath) {
  try {
    vorntext::MacroStream stream;
    vorntext::OpenMacroStream(stream, macroPath);
    vorntext::WriteJobErrorMacro(stream, error.what());
  } catch (const vorntext::MacroFileError& e) {
    spdlog::warn("{}; the job's error is not shown in PDMS", e.what());
  }
}

int Run(const std::vector<std::string>& arguments) {
  if (vorntext::AnsweredProgramRequest("vorntext", kHelp, arguments)) return kDone;
  for (const std::string& argument : arguments) {
    spdlog::warn("argument \"{}\" is ignored: vorntext takes none (--help tells more)", argument);
  }
  const std::string folder = vorntext::EnvironmentValue("PDMSUSER");
  if (folder.empty()) {
    spdlog::error("Please set PDMSUSER first!");
    return kNoWorkFolder;
  }
  const std::string jobPath = vorntext::WorkFilePath(folder, vorntext::kJobFileName);
  const std::string macroPath = vorntext::WorkFilePath(folder, vorntext::kMacroFileName);

  vorntext::TextJob job;
  try {
    job = vorntext::ReadTextJob(jobPath);
  } catch (const vorntext::JobError& e) {
    // A file that cannot be read may stand in a folder that PDMSUSER does not name.
    const std::string problem = e.line == 0 ? vorntext::WorkFolderProblem(folder) : "";
    if (problem.empty()) {
      ShowInMacro(e, macroPath);
      throw;
    }
    const vorntext::JobError named(e.file, 0, e.field, e.expected, e.found, e.reason + "; " + problem);
    ShowInMacro(named, macroPath);
    throw named;
  }
  const vorntext::RunSettings settings = vorntext::ReadRunSettings(vorntext::EnvironmentValue);
  for (const std::string& warning : job.warnings) spdlog::warn("{}", warning);
  for (const std::string& warning : settings.warnings) spdlog::warn("{}", warning);
  const std::vector<vorntext::TextFailure> failures = vorntext::WriteJobMacro(job, macroPath, settings);
  for (const vorntext::TextFailure& failure : failures) spdlog::error("{}", vorntext::DescribeTextFailure(failure));
  return failures.empty() ? kDone : kTextFailed;
}

// The run, with the failures that end it logged once and told by their status.
int RunJob(const std::vector<std::string>& arguments) {
  try {
    vorntext::ForwardKernelMessagesToLog();
    return Run(arguments);
  } catch (const vorntext::JobError& e) {
    spdlog::error("{}", e.what());
    return kJobFault;
  } catch (const vorntext::MacroFileError& e) {
    spdlog::error("{}", e.what());
    return kMacroFileFault;
  }
}

}  // namespace

int main(int argc, char** argv) { return vorntext::RunProgram(argc, argv, RunJob, "building the macro failed", kBuildFault); }
