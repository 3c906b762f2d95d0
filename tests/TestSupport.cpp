// POSIX process and folder calls for the tests live here only.
#include "TestSupport.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/Files.h"

namespace vorntext::test {

ScratchFolder::ScratchFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/vorntext-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path = pattern;
}

ScratchFolder::~ScratchFolder() {
  const std::string command = "chmod -R u+w '" + path + "' 2>/dev/null; rm -rf '" + path + "'";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", path.c_str());
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  ReadRegularFile(path, SIZE_MAX, bytes);
  return bytes;
}

bool FileExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0755) == 0; }

bool MakeLink(const std::string& target, const std::string& path) { return symlink(target.c_str(), path.c_str()) == 0; }

bool IsLink(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }

bool IsFifo(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

std::vector<std::string> FolderEntries(const std::string& path) {
  std::vector<std::string> names;
  if (DIR* folder = opendir(path.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(folder);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool MakeUnwritable(const std::string& path) {
  chmod(path.c_str(), 0444);
  if (std::ofstream(path, std::ios::app)) RunCommand("chattr +i '" + path + "' 2>/dev/null");
  return !std::ofstream(path, std::ios::app);
}

void MakeWritableAgain(const std::string& path) {
  RunCommand("chattr -i '" + path + "' 2>/dev/null");
  chmod(path.c_str(), 0644);
}

int RunCommand(const std::string& command) {
  const int raw = std::system(command.c_str());
  if (raw == -1 || !WIFEXITED(raw)) return -1;
  return WEXITSTATUS(raw);
}

RunResult RunVorntext(const std::optional<std::string>& workFolder, const std::string& wrapper) {
  ScratchFolder capture;
  ScratchFolder current;
  const std::string outputFile = capture.File("output.txt");
  std::string command = "cd '" + current.path + "' && ";
  command += workFolder ? "PDMSUSER='" + *workFolder + "' " : "env -u PDMSUSER ";
  command += wrapper + " '" VORNTEXT_BINARY "' > '" + outputFile + "' 2>&1 < /dev/null";
  RunResult result;
  result.status = RunCommand(command);
  // The shell reports a child killed by a signal as 128 + the signal's number.
  if (result.status > 128) result.status = -1;
  result.output = ReadBytes(outputFile);
  result.wroteIntoCurrentFolder = RunCommand("test -z \"$(ls -A '" + current.path + "')\"") != 0;
  return result;
}

RunResult RunScript(const std::string& workFolder, const std::string& script) {
  ScratchFolder capture;
  ScratchFolder current;
  std::string body = script;
  for (std::size_t at; (at = body.find("{vorntext}")) != std::string::npos;) {
    body.replace(at, 10, "'" VORNTEXT_BINARY "'");
  }
  WriteBytes(capture.File("script.sh"), body + "\n");
  const std::string outputFile = capture.File("output.txt");
  RunResult result;
  result.status = RunCommand("cd '" + current.path + "' && PDMSUSER='" + workFolder + "' bash '" +
                             capture.File("script.sh") + "' > '" + outputFile + "' 2>&1 < /dev/null");
  result.output = ReadBytes(outputFile);
  result.wroteIntoCurrentFolder = !FolderEntries(current.path).empty();
  return result;
}

std::string MacroBytes(const std::function<void(const std::string& path)>& write) {
  ScratchFolder folder;
  const std::string path = folder.File("VornText.mac");
  write(path);
  return ReadBytes(path);
}

std::vector<std::string> StreamLines(const std::function<void(MacroStream& stream)>& write) {
  return MacroLines(MacroBytes([&](const std::string& path) {
    MacroStream stream;
    OpenMacroStream(stream, path);
    write(stream);
    CloseMacroStream(stream);
  }));
}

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

}  // namespace vorntext::test

namespace vorntext::test {

std::vector<std::string> OutputLines(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < output.size()) {
    const std::size_t end = output.find('\n', begin);
    lines.push_back(output.substr(begin, end - begin));
    begin = end == std::string::npos ? output.size() : end + 1;
  }
  return lines;
}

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

}  // namespace vorntext::test
