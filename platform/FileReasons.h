// The words in which the file functions of platform/ say why a file cannot be used:
// the system's own reason for an error number or a Windows error code, and what a
// file that exists is when it is no regular file.
#pragma once

#include <sys/stat.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vorntext {

std::string SystemReason(int error);

#ifdef _WIN32
std::string WindowsReason(DWORD error);
// Why a file that exists cannot be used as a regular file; empty when it can.
std::string NotRegular(const struct _stat64& info);
#else
// Why a file that exists cannot be used as a regular file; empty when it can.
std::string NotRegular(const struct stat& info);
#endif

}  // namespace vorntext
