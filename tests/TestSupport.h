// Helpers shared by the tests: scratch folders, whole-file reads and writes, running
// the vorntext binary with a chosen PDMSUSER, and capturing a writer's macro bytes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "macro/MacroStream.h"

namespace vorntext::test {

// A fresh empty folder under the system's temporary folder, removed by the destructor.
struct ScratchFolder {
  std::string path;
  ScratchFolder();
  ~ScratchFolder();
  std::string File(const std::string& name) const { return path + "/" + name; }
};

std::string ReadBytes(const std::string& path);
bool FileExists(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

struct RunResult {
  int status = -1;  // exit status; -1 when the process did not exit normally (a crash)
  std::string output;  // standard output and standard error together
  bool wroteIntoCurrentFolder = false;  // it runs in an empty folder of its own
};
// Runs the vorntext binary; PDMSUSER is unset when workFolder is empty optional.
RunResult RunVorntext(const std::optional<std::string>& workFolder, const std::string& wrapper = "");

// The bytes that write(path) leaves in a fresh file.
std::string MacroBytes(const std::function<void(const std::string& path)>& write);

// The lines that write(stream) puts into a fresh macro stream.
std::vector<std::string> StreamLines(const std::function<void(MacroStream& stream)>& write);

// The file's lines, split at CR LF (the line ends are not kept).
std::vector<std::string> MacroLines(const std::string& bytes);

}  // namespace vorntext::test
