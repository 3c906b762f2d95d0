// The tests' Windows calls (run under Wine here): the programs are started with
// CreateProcess, their output collected in a file; there are no links, no FIFOs and no
// shell scripts (the tests that need them skip).
#include <windows.h>

#include <cstdlib>
#include <filesystem>

#include "TestSupport.h"
#include "platform/WideText.h"

namespace vorntext::test {
namespace {

// The programs' paths are compiled in with forward slashes.
std::string WindowsPath(std::string path) {
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

// PDMSUSER for the child: set or removed in our own environment, which it inherits,
// and put back afterwards; through the wide calls, so that any folder name comes whole.
struct WorkFolderVariable {
  std::wstring previous;
  bool hadOne = false;
  explicit WorkFolderVariable(const std::optional<std::string>& folder) {
    wchar_t buffer[32768];
    // The buffer holds the longest value Windows allows. The call returns the length without the
    // closing NUL, the size needed if the buffer is too small, and 0 if there is no such variable;
    // hence both bounds below.
    const DWORD length = GetEnvironmentVariableW(L"PDMSUSER", buffer, sizeof buffer / sizeof buffer[0]);
    hadOne = length > 0 && length < sizeof buffer / sizeof buffer[0];
    if (hadOne) previous.assign(buffer, length);
    // A null value removes the variable. The widened text is a temporary that lives until the call
    // ends, so its pointer must not be kept past this statement.
    SetEnvironmentVariableW(L"PDMSUSER", folder ? WideText(*folder).c_str() : nullptr);
  }
  ~WorkFolderVariable() { SetEnvironmentVariableW(L"PDMSUSER", hadOne ? previous.c_str() : nullptr); }
};

}  // namespace

ScopedVariable::ScopedVariable(const std::string& name, const std::optional<std::string>& value) : name_(name) {
  wchar_t buffer[32768];
  const DWORD length = GetEnvironmentVariableW(WideText(name).c_str(), buffer, sizeof buffer / sizeof buffer[0]);
  if (length > 0 && length < sizeof buffer / sizeof buffer[0]) previous_ = Utf8Text(std::wstring(buffer, length));
  SetEnvironmentVariableW(WideText(name).c_str(), value ? WideText(*value).c_str() : nullptr);
}

ScopedVariable::~ScopedVariable() {
  SetEnvironmentVariableW(WideText(name_).c_str(), previous_ ? WideText(*previous_).c_str() : nullptr);
}

namespace {

RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::optional<std::string>& workFolder) {
  ScratchFolder capture;
  ScratchFolder current;
  const std::string outputFile = capture.File("output.txt");
  // The child can use the two handles below only if they are inheritable and CreateProcessW is
  // also told to pass handles on (its TRUE).
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE output = CreateFileW(WideText(outputFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  // With no application name given, CreateProcessW takes the program from the start of the command
  // line; the quotes keep a path with blanks in one piece.
  std::string commandLine = "\"" + WindowsPath(program) + "\"";
  for (const std::string& argument : arguments) commandLine += " \"" + argument + "\"";
  // CreateProcessW may write into the command line, so it needs a modifiable buffer.
  std::wstring wideCommandLine = WideText(commandLine);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  // One handle for both streams: they share a file position, so neither overwrites the other.
  startup.hStdError = output;
  PROCESS_INFORMATION process{};
  RunResult result;
  {
    // Must be set before the start, since the child gets a copy of our environment then (the null
    // environment argument); the end of the block restores it.
    const WorkFolderVariable variable(workFolder);
    if (CreateProcessW(nullptr, wideCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       WideText(current.path).c_str(), &startup, &process)) {
      WaitForSingleObject(process.hProcess, INFINITE);
      DWORD code = 0;
      GetExitCodeProcess(process.hProcess, &code);
      // An exception that ended the process (0xC0000005 and the like) is a crash.
      result.status = code >= 0xC0000000u ? -1 : static_cast<int>(code);
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
  }
  CloseHandle(input);
  CloseHandle(output);
  // The logger ends its lines with CR LF on Windows.
  for (const char c : ReadBytes(outputFile)) {
    // Every CR goes, not just those before LF, so a test cannot see a lone one in the output.
    if (c != '\r') result.output += c;
  }
  result.wroteIntoCurrentFolder = !FolderEntries(current.path).empty();
  return result;
}

}  // namespace

bool MakeLink(const std::string&, const std::string&) { return false; }
bool IsLink(const std::string&) { return false; }
bool MakeFifo(const std::string&) { return false; }
bool IsFifo(const std::string&) { return false; }

bool MakeUnwritable(const std::string& path) {
  return SetFileAttributesW(WideText(path).c_str(), FILE_ATTRIBUTE_READONLY) != 0;
}

HeldOpen::HeldOpen(const std::string& path, Holding holding) {
  // What others may do while the file is held. Read and write without delete is the starting
  // point: the file can be rewritten but not renamed or deleted. kNothing refuses other openings,
  // kReadOnly allows readers only, kEverything and kLocked allow renaming and deleting too.
  DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
  if (holding == Holding::kNothing) sharing = 0;
  if (holding == Holding::kReadOnly) sharing = FILE_SHARE_READ;
  if (holding == Holding::kEverything || holding == Holding::kLocked) sharing |= FILE_SHARE_DELETE;
  const HANDLE file = CreateFileW(WideText(path).c_str(), GENERIC_READ | GENERIC_WRITE, sharing, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  OVERLAPPED whole{};
  // From offset 0 over the largest possible length, so the whole file is covered. Without the flag
  // to fail at once, the call waits for a conflicting lock to go. If it fails, handle_ stays
  // unset, as after a failed opening.
  if (holding == Holding::kLocked && !LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
    CloseHandle(file);
    return;
  }
  handle_ = file;
}

HeldOpen::~HeldOpen() {
  if (handle_) CloseHandle(handle_);
}

void MakeWritableAgain(const std::string& path) { SetFileAttributesW(WideText(path).c_str(), FILE_ATTRIBUTE_NORMAL); }

// On Windows system returns the command's exit code itself, so nothing needs unpacking.
int RunCommand(const std::string& command) { return std::system(command.c_str()); }

// The wrapper is ignored: the program is started directly, with no shell.
RunResult RunVorntext(const std::optional<std::string>& workFolder, const std::string&) {
  return RunProgram(kBinary, {}, workFolder);
}

RunResult RunVorntextWithArguments(const std::optional<std::string>& workFolder,
                                   const std::vector<std::string>& arguments) {
  return RunProgram(kBinary, arguments, workFolder);
}

RunResult RunPreview(const std::optional<std::string>& workFolder, const std::vector<std::string>& arguments) {
  return RunProgram(kPreviewBinary, arguments, workFolder);
}

// Runs nothing: status keeps the value RunResult starts with, and the output gives the reason.
RunResult RunScript(const std::string&, const std::string&) {
  RunResult result;
  result.output = "no POSIX shell on Windows";
  return result;
}

}  // namespace vorntext::test
