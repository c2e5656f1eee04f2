// Extended attributes over the Linux xattr calls. The access ACL is the attribute
// system.posix_acl_access, so it is copied with the others and needs no ACL library.
#include "platform/posix/extended_attributes.h"

#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace korvante {

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

// What a call in the manner of listxattr or getxattr gives (asked for the size with
// no buffer first), or nothing with errno set. A value that grew between the two calls
// (ERANGE) is asked for again.
template <class Call>
std::optional<std::string> ReadWhole(Call call) {
  for (;;) {
    ssize_t size = call(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ssize_t got = call(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return bytes;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

std::string Named(const std::string& name) {
  return name == kAccessAcl ? "its access control list (" + name + ")" : "its extended attribute " + name;
}

std::string Failure(const std::string& what, int error) { return what + ": " + std::strerror(error); }

}  // namespace

std::string CopyExtendedAttributes(const std::string& original, int replacement) {
  const char* from = original.c_str();
  auto names = ReadWhole([&](char* buffer, std::size_t size) { return ::listxattr(from, buffer, size); });
  if (!names) {
    if (errno == ENOTSUP) return {};  // a file system that keeps none
    return Failure("its extended attributes cannot be listed", errno);
  }
  bool hasAccessAcl = false;
  for (std::size_t at = 0; at < names->size();) {
    const std::string name = names->c_str() + at;
    at += name.size() + 1;
    hasAccessAcl = hasAccessAcl || name == kAccessAcl;
    auto value =
        ReadWhole([&](char* buffer, std::size_t size) { return ::getxattr(from, name.c_str(), buffer, size); });
    if (!value) {
      if (errno == ENODATA) continue;  // removed since it was listed
      return Failure(Named(name) + " cannot be read", errno);
    }
    // One the new file has already (such as a security label) is not set again: setting
    // it may need a privilege that keeping it does not.
    auto present = ReadWhole(
        [&](char* buffer, std::size_t size) { return ::fgetxattr(replacement, name.c_str(), buffer, size); });
    if (present == value) continue;
    if (::fsetxattr(replacement, name.c_str(), value->data(), value->size(), 0) != 0)
      return Failure(Named(name) + " cannot be kept", errno);
  }
  if (!hasAccessAcl && ::fremovexattr(replacement, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP)
    return Failure("the access control list its folder gives new files cannot be taken away", errno);
  return {};
}

}  // namespace korvante
