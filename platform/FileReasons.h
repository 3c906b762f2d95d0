// The words in which the file functions of platform/ say why a file cannot be used:
// the system's own reason for an error number or a Windows error code, and what a
// file that exists is when it is no regular file.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/SystemResult.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vorntext {

std::string SystemReason(int error);

#ifdef _WIN32
std::string WindowsReason(DWORD error);
// Whether a file that exists can be used as a regular file, and why not.
SystemResult NotRegular(const struct _stat64& info);
#else
// Whether a file that exists can be used as a regular file, and why not.
SystemResult NotRegular(const struct stat& info);
#endif

}  // namespace vorntext
