// The tests' POSIX calls: links, FIFOs, unwritable files, and running the programs
// through the shell.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "TestSupport.h"

namespace vorntext::test {
namespace {

// Single quotes keep the shell from expanding anything. A quote inside closes them, adds an
// escaped quote and opens them again, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::optional<std::string>& workFolder, const std::string& wrapper) {
  // Two folders, because the output file must not lie where the program runs: any entry found in
  // current then counts as written by the program.
  ScratchFolder capture;
  ScratchFolder current;
  const std::string outputFile = capture.File("output.txt");
  std::string command = "cd " + Quoted(current.path) + " && ";
  // Without a folder the variable is removed for the child, even if the tests' own environment has
  // one.
  command += workFolder ? "PDMSUSER=" + Quoted(*workFolder) + " " : "env -u PDMSUSER ";
  command += wrapper + " " + Quoted(program);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  // The order matters: 2>&1 after the file redirection sends both streams to the file. Reading
  // /dev/null ends at once, so the program cannot wait for a terminal.
  command += " > " + Quoted(outputFile) + " 2>&1 < /dev/null";
  RunResult result;
  result.status = RunCommand(command);
  // The shell reports a child killed by a signal as 128 + the signal's number.
  if (result.status > 128) result.status = -1;
  result.output = ReadBytes(outputFile);
  result.wroteIntoCurrentFolder = !FolderEntries(current.path).empty();
  return result;
}

}  // namespace

bool MakeLink(const std::string& target, const std::string& path) { return symlink(target.c_str(), path.c_str()) == 0; }

bool IsLink(const std::string& path) {
  struct stat info;
  // lstat looks at the entry itself, so a link whose target is gone still counts.
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }

bool IsFifo(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

bool MakeUnwritable(const std::string& path) {
  chmod(path.c_str(), 0444);
  // Root may write despite mode 0444, so a trial opening decides whether the immutable flag is
  // needed too. It appends, as a plain opening would empty the file.
  if (std::ofstream(path, std::ios::app)) RunCommand("chattr +i " + Quoted(path) + " 2>/dev/null");
  return !std::ofstream(path, std::ios::app);
}

HeldOpen::HeldOpen(const std::string&, Holding) {}
HeldOpen::~HeldOpen() = default;

void MakeWritableAgain(const std::string& path) {
  // The flag goes first: chmod fails on an immutable file.
  RunCommand("chattr -i " + Quoted(path) + " 2>/dev/null");
  chmod(path.c_str(), 0644);
}

int RunCommand(const std::string& command) {
  const int raw = std::system(command.c_str());
  if (raw == -1 || !WIFEXITED(raw)) return -1;
  return WEXITSTATUS(raw);
}

ScopedVariable::ScopedVariable(const std::string& name, const std::optional<std::string>& value) : name_(name) {
  // Copied before the change below, because setenv may invalidate what getenv returned.
  if (const char* previous = std::getenv(name.c_str())) previous_ = previous;
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
}

ScopedVariable::~ScopedVariable() {
  if (previous_) {
    setenv(name_.c_str(), previous_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

RunResult RunVorntext(const std::optional<std::string>& workFolder, const std::string& wrapper) {
  return RunProgram(kBinary, {}, workFolder, wrapper);
}

RunResult RunVorntextWithArguments(const std::optional<std::string>& workFolder,
                                   const std::vector<std::string>& arguments) {
  return RunProgram(kBinary, arguments, workFolder, "");
}

RunResult RunPreview(const std::optional<std::string>& workFolder, const std::vector<std::string>& arguments) {
  return RunProgram(kPreviewBinary, arguments, workFolder, "");
}

RunResult RunScript(const std::string& workFolder, const std::string& script) {
  ScratchFolder capture;
  ScratchFolder current;
  std::string body = script;
  // 10 is the length of {vorntext}. The path goes in already quoted, so a script writes the mark
  // without quotes of its own.
  for (std::size_t at; (at = body.find("{vorntext}")) != std::string::npos;) body.replace(at, 10, Quoted(kBinary));
  WriteBytes(capture.File("script.sh"), body + "\n");
  const std::string outputFile = capture.File("output.txt");
  RunResult result;
  // A status above 128 is passed on as it is here, unlike in RunProgram.
  result.status = RunCommand("cd " + Quoted(current.path) + " && PDMSUSER=" + Quoted(workFolder) + " bash " +
                             Quoted(capture.File("script.sh")) + " > " + Quoted(outputFile) + " 2>&1 < /dev/null");
  result.output = ReadBytes(outputFile);
  result.wroteIntoCurrentFolder = !FolderEntries(current.path).empty();
  return result;
}

}  // namespace vorntext::test
