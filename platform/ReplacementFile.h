// ReplacementFile: a file being written to replace another, as FileReplacement.h's
// steps hold it (the target, the temporary file beside it and what keeps them open),
// shared by those steps and by each system's own (ReplacementSteps.h).
#pragma once

#include <cstdio>
#include <string>

namespace vorntext {

struct ReplacementFile {
  std::string target;  // the file to replace
  std::string temporary;  // beside it, until committed or abandoned
  std::FILE* file = nullptr;  // open on the temporary file, unbuffered; holds it
  // POSIX systems: the target's folder, open from BeginReplacement to the end, which
  // every later step names its files in: a folder renamed or a link to it re-pointed
  // while the macro is written still gets it, and no file is left behind elsewhere.
  int folder = -1;

  ReplacementFile() = default;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&& other) noexcept;
  ~ReplacementFile();
};

}  // namespace vorntext
