// Access ACLs and extended attributes of test files, set and read through the extended
// attribute calls: an access ACL is the attribute system.posix_acl_access, so no ACL
// library or tool is needed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace korvante {

// One entry of an access ACL, as the kernel stores it.
struct AclEntry {
  enum Tag : std::uint16_t { Owner = 0x01, User = 0x02, OwningGroup = 0x04, Group = 0x08, Mask = 0x10, Other = 0x20 };
  Tag tag;
  std::uint16_t permissions;  // 4 read, 2 write, 1 execute
  std::uint32_t id = 0xffffffff;  // the user or group of a User or Group entry
};

// The value of system.posix_acl_access for entries, given in the kernel's order (by tag,
// then id).
std::string AclValue(const std::vector<AclEntry>& entries);

// The access ACL "user::rw- user:nobody:rw- group::r-- group:nogroup:r-- mask::rw-
// other::---": the owning group may only read, although the group bits, which show the
// mask, read rw.
std::string SharedAcl();

// Gives path the shared ACL and the attributes user.x and a 3,000-byte user.big. ""
// when done; otherwise why not (a file system that keeps no such attributes).
std::string GiveSharedAclAndAttributes(const std::string& path);

// Every extended attribute of path that this process can see, by name.
std::map<std::string, std::string> AttributesOf(const std::string& path);

}  // namespace korvante
