// ReplacementFile writes a file that replaces another only when it is complete: the
// bytes go to a temporary file in the target's folder, which is flushed to the disk and
// then renamed over the target in one step. Until then the target keeps its old
// content; a replacement that is abandoned, or a process stopped by a signal from
// outside (Process.h), removes the temporary file. A process killed outright (SIGKILL,
// a crash, a hard kill on Windows) cannot: so the temporary file is locked while it is
// written (flock on POSIX systems; on Windows a byte-range lock, the file being open
// with delete sharing so that a stop can remove it), and BeginReplacement removes
// every earlier temporary file of the same target that no process holds any more,
// never one that a run at the same time is writing. A link in the target's place is
// itself replaced by the new file, never written through: what it names, perhaps a
// file of another user's that a run as root could write, is neither read nor changed;
// on POSIX systems the new file takes the link's owner and group where the process may
// give them, and the mode a new file gets. Any other target that exists must be a
// regular file that we may write, with a write permission bit for someone (also when
// root runs us); its read, write and execute bits carry over to the new file, never the
// set-user-ID, set-group-ID or sticky bit, and on POSIX systems its access control list
// does (the entries of other users and groups, and the mask). Its owner and group carry
// over where the process may give them (root: both; another user: the group, when the
// user is in it); where the owner cannot be kept and would not be able to write the
// new file (neither through its group nor as anyone), the target is not replaced and
// the reason says whose it is. What stands in the target's place is looked at once,
// through one descriptor opened without following a link, and its owner, mode and
// access control list are read from that descriptor: a name swapped between a file and
// a link meanwhile gives nothing of what the link names. On Windows the new file takes the security of its
// folder, as any file created there does.
//
// Every fallible step returns a SystemResult: done, or the reason in words.
#pragma once

#include <cstddef>
#include <string>

#include "platform/ReplacementFile.h"
#include "platform/SystemResult.h"

namespace vorntext {

SystemResult BeginReplacement(const std::string& path, ReplacementFile& replacement);
// Writes bytes to the temporary file.
SystemResult WriteReplacement(ReplacementFile& replacement, const char* bytes, std::size_t size);
// Flushes the temporary file to the disk, renames it over the target and closes it.
// On failure the temporary file is removed and the target keeps its content.
SystemResult CommitReplacement(ReplacementFile& replacement);
// Closes and removes the temporary file; the target keeps its content.
void AbandonReplacement(ReplacementFile& replacement);

}  // namespace vorntext
