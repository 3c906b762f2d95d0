// What another user may do with a file, as the system would judge it for them: for a
// run as root in a user's work folder, which must neither read for the user what the
// user may not read nor give the user's files another user's group. POSIX only.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace vorntext {

// Whether the user is in the group (as primary or supplementary group); true when the
// system cannot tell (no such user in its database): nothing is refused on a guess.
bool UserInGroup(uid_t user, gid_t group);

// Whether the user may read the open file (info is its fstat): it is theirs, or its
// permission bits or its access control list let them read it. Root may read all.
bool UserMayRead(uid_t user, int fd, const struct stat& info);

}  // namespace vorntext
