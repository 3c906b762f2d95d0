// What differs between operating systems, in one folder: here the folder separator and
// a number conversion bound to the classic "C" conventions (decimal point ".") whatever
// locale the process or the machine runs under; beside it reading a file
// (RegularFile.h) and replacing one (FileReplacement.h), the
// process's standard streams and stop signals (Process.h), the command line and the
// environment (Invocation.h), the console (Console.h), Windows' lists of installed
// fonts (WindowsFontIndex.h), and UTF-16 at the Windows system calls (WideText.h).
// Each concern's header holds for both systems; its POSIX half is <Concern>Posix.cpp
// and its Windows half <Concern>Windows.cpp, beside <Concern>.cpp where part of it is
// the same on both (Windows' own concerns, such as WindowsFontIndex.cpp, have no POSIX
// half). Nothing outside platform/ calls the system directly, and all text that crosses
// it is UTF-8.
#pragma once

#include <string>

namespace vorntext {

// The separator put between the work folder and a file name: "\" on Windows, "/" elsewhere.
extern const char kFolderSeparator;

// Whether a library that opens files by narrow paths (the geometry kernel, FreeType)
// opens this UTF-8 path: any path on POSIX systems; on Windows, where the C runtime
// takes narrow paths in the ANSI code page, only one of ASCII characters.
bool NarrowCallsOpenPath(const std::string& path);

// strtod under the "C" locale: same grammar (white space, sign, decimal, exponent,
// inf, nan, hexadecimal), same end pointer, same errno on overflow and underflow.
double StrtodClassic(const char* text, char** end);

}  // namespace vorntext
