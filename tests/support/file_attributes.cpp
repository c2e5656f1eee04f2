/*
 * Encodes access ACLs into the bytes the kernel expects and sets and reads extended attributes
 * through the Linux calls. GiveSharedAclAndAttributes passes the encoded ACL and two user
 * attributes to Set; AttributesOf reads raw values back, so a test can compare two files byte for
 * byte.
 */
#include "support/file_attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>

namespace korvante {

namespace {

// Shifting makes the result independent of the host's byte order: 4 with size 2 gives the bytes 04
// 00.
void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

// Flag 0 creates the attribute or replaces an existing one.
std::string Set(const std::string& path, const std::string& name, const std::string& value) {
  if (::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0) return "";
  return "this file system does not keep " + name + " (" + std::strerror(errno) + ")";
}

}  // namespace

// The header takes 4 bytes and an entry 8, so the six entries of SharedAcl make 52.
std::string AclValue(const std::vector<AclEntry>& entries) {
  std::string bytes;
  AppendLittleEndian(bytes, 2, 4);  // the format's version
  for (const AclEntry& entry : entries) {
    AppendLittleEndian(bytes, entry.tag, 2);
    AppendLittleEndian(bytes, entry.permissions, 2);
    AppendLittleEndian(bytes, entry.id, 4);
  }
  return bytes;
}

std::string SharedAcl() {
  constexpr std::uint32_t kNobody = 65534, kNogroup = 65534;
  return AclValue({{AclEntry::Owner, 6},
                   {AclEntry::User, 6, kNobody},
                   {AclEntry::OwningGroup, 4},
                   {AclEntry::Group, 4, kNogroup},
                   {AclEntry::Mask, 6},
                   {AclEntry::Other, 0}});
}

std::string GiveSharedAclAndAttributes(const std::string& path) {
  std::string problem = Set(path, "system.posix_acl_access", SharedAcl());
  // The first failure ends the work and is the one reported; attributes set before it stay.
  if (problem.empty()) problem = Set(path, "user.x", "1");
  if (problem.empty()) problem = Set(path, "user.big", std::string(3000, 'b'));
  return problem;
}

std::map<std::string, std::string> AttributesOf(const std::string& path) {
  std::map<std::string, std::string> attributes;
  // 65536 bytes is Linux's limit for a name list and for a value, so no call is needed to ask for
  // the size first.
  std::string names(65536, '\0');
  ssize_t length = ::listxattr(path.c_str(), names.data(), names.size());
  // A failed listing looks the same to the caller as a file without attributes.
  if (length < 0) return attributes;
  names.resize(static_cast<std::size_t>(length));
  // The names lie back to back, each ended by a NUL: "user.x" and "user.big" start at 0 and 7, and
  // the loop ends at 16.
  for (std::size_t at = 0; at < names.size();) {
    const std::string name = names.c_str() + at;
    at += name.size() + 1;
    std::string value(65536, '\0');
    ssize_t size = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    attributes[name] = size < 0 ? "unreadable" : value;
  }
  return attributes;
}

}  // namespace korvante
