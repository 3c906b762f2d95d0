// The process's own set-up, before anything else runs.
//
// PrepareProcess:
//   - a standard stream (descriptor 0, 1 or 2) that is closed at start is opened on the
//     null device, so that no file opened later takes its place and receives log lines;
//   - SIGPIPE is ignored: a reader of the console output that goes away costs the log
//     lines, never the run;
//   - SIGXFSZ is ignored: a file-size limit makes the write fail, and the run says the
//     macro cannot be written, rather than being killed without a word;
//   - every signal that ends the process by default, comes from outside and can be
//     caught (SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU,
//     SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR) removes the file set by SetFileToRemoveOnStop,
//     then ends the process as the signal asks; the stop signals wait while it does,
//     so that a second one (a double Ctrl+C, GNU timeout's signal to the process and
//     then to its group) cannot end the process before the file is gone. On Windows Ctrl+C, Ctrl+Break and
//     closing the console do the same and end the run with the status Windows gives a
//     process stopped by Ctrl+C, STATUS_CONTROL_C_EXIT (0xC000013A, 3221225786).
//     A signal ignored by whoever started us (nohup) stays ignored. The program's own
//     faults (SIGSEGV, SIGABRT, ...) keep their default action, and SIGKILL cannot be
//     caught: the temporary files they leave are removed by a later run (FileReplacement.h).
#pragma once

#ifndef _WIN32
#include <signal.h>
#endif

namespace vorntext {

void PrepareProcess();

#ifndef _WIN32
// While one lives, the stop signals above wait: the file to remove and its name on the
// disk change together.
struct StopSignalsHeld {
  sigset_t previous;
  StopSignalsHeld();
  ~StopSignalsHeld();
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;
};
#endif

// The one file to remove when the process is stopped; null for none. The text is
// copied. FileReplacement.h sets it for the temporary file of a replacement. On POSIX
// systems folder, when not -1, is the open folder the name is relative to.
void SetFileToRemoveOnStop(const char* path, int folder = -1);

}  // namespace vorntext
