// The process's own set-up, before anything else runs.
//
// PrepareProcess:
//   - a standard stream (descriptor 0, 1 or 2) that is closed at start is opened on the
//     null device, so that no file opened later takes its place and receives log lines;
//   - SIGPIPE is ignored: a reader of the console output that goes away costs the log
//     lines, never the run;
//   - SIGINT, SIGTERM and SIGHUP (on Windows: Ctrl+C and Ctrl+Break) remove the file set
//     by SetFileToRemoveOnStop, then end the process as the signal asks.
#pragma once

namespace vorntext {

void PrepareProcess();

// The one file to remove when the process is stopped; null for none. The text is
// copied. Files.h sets it for the temporary file of a replacement.
void SetFileToRemoveOnStop(const char* path);

}  // namespace vorntext
