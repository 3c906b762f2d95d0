// What differs between operating systems, in one folder: here the folder separator and
// a number conversion bound to the classic "C" conventions (decimal point ".") whatever
// locale the process or the machine runs under; beside it reading a file
// (RegularFile.h) and replacing one (FileReplacement.h), the
// process's standard streams and stop signals (Process.h), the command line and the
// environment (Invocation.h), the console (Console.h), Windows' lists of installed
// fonts (WindowsFontIndex.h), and UTF-16 at the Windows system calls (WideText.h).
// Each has a POSIX and a Windows implementation; nothing outside platform/ calls the
// system directly, and all text that crosses it is UTF-8.
#pragma once

namespace vorntext {

// The separator put between the work folder and a file name: "\" on Windows, "/" elsewhere.
extern const char kFolderSeparator;

// strtod under the "C" locale: same grammar (white space, sign, decimal, exponent,
// inf, nan, hexadecimal), same end pointer, same errno on overflow and underflow.
double StrtodClassic(const char* text, char** end);

}  // namespace vorntext
