// Carrying a file's extended attributes, its access ACL among them, over to the file
// that replaces it.
#pragma once

#include <string>

namespace korvante {

// Gives the file open as replacement every extended attribute of the file original
// that this process can read (user., security., system.posix_acl_access, ...), and
// takes from it an access ACL that original has not (one its folder's default ACL gave
// it). Call it after the replacement's owner and mode are set: a change of mode rewrites
// the ACL's mask. "" when done; otherwise what could not be kept and why, in words that
// name the attribute.
std::string CopyExtendedAttributes(const std::string& original, int replacement);

}  // namespace korvante
