#include "platform/UserAccess.h"

#include <acl/libacl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace vorntext {

namespace {

// The user's primary and supplementary groups; nullopt when the system cannot tell.
std::optional<std::vector<gid_t>> GroupsOf(uid_t user) {
  const passwd* account = getpwuid(user);
  if (!account) return std::nullopt;
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  if (getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    if (getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0) return std::nullopt;
  }
  groups.resize(static_cast<std::size_t>(count));
  return groups;
}

bool Reads(acl_entry_t entry) {
  acl_permset_t permissions;
  return acl_get_permset(entry, &permissions) == 0 && acl_get_perm(permissions, ACL_READ) == 1;
}

using OwnedAcl = std::unique_ptr<void, int (*)(void*)>;

// The system's order of an access control list with entries beyond the permission
// bits: a user's own entry decides, else the groups the user is in (the file's group
// and named groups: any that reads, a group that matches but does not read denies),
// else the others' entry; user and group entries within the mask.
bool AclLetsRead(uid_t user, const acl_t list, const struct stat& info) {
  const std::optional<std::vector<gid_t>> groups = GroupsOf(user);
  const auto inGroup = [&](gid_t group) {
    return !groups || std::find(groups->begin(), groups->end(), group) != groups->end();
  };
  bool mask = true, userEntry = false, userReads = false, groupMatched = false, groupReads = false, others = false;
  acl_entry_t entry;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(list, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag;
    if (acl_get_tag_type(entry, &tag) != 0) continue;
    if (tag == ACL_MASK) mask = Reads(entry);
    if (tag == ACL_OTHER) others = Reads(entry);
    if (tag == ACL_GROUP_OBJ && inGroup(info.st_gid)) {
      groupMatched = true;
      groupReads = groupReads || Reads(entry);
    }
    if (tag != ACL_USER && tag != ACL_GROUP) continue;
    const OwnedAcl qualifier(acl_get_qualifier(entry), acl_free);
    if (!qualifier) continue;
    if (tag == ACL_USER && *static_cast<const uid_t*>(qualifier.get()) == user) {
      userEntry = true;
      userReads = Reads(entry);
    } else if (tag == ACL_GROUP && inGroup(*static_cast<const gid_t*>(qualifier.get()))) {
      groupMatched = true;
      groupReads = groupReads || Reads(entry);
    }
  }
  if (userEntry) return userReads && mask;
  if (groupMatched) return groupReads && mask;
  return others;
}

}  // namespace

bool UserInGroup(uid_t user, gid_t group) {
  const std::optional<std::vector<gid_t>> groups = GroupsOf(user);
  return !groups || std::find(groups->begin(), groups->end(), group) != groups->end();
}

bool UserMayRead(uid_t user, int fd, const struct stat& info) {
  if (user == 0 || info.st_uid == user) return true;
  const acl_t list = acl_get_fd(fd);
  const OwnedAcl owned(list, acl_free);
  if (list && acl_equiv_mode(list, nullptr) != 0) return AclLetsRead(user, list, info);
  if (info.st_mode & S_IROTH) return true;
  return (info.st_mode & S_IRGRP) && UserInGroup(user, info.st_gid);
}

}  // namespace vorntext
