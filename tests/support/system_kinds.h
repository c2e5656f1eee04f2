// What only a POSIX system gives a test: FIFOs, devices under /dev, symbolic links
// without a privilege, and /bin/sh. A test that needs them skips elsewhere with
// SKIP_UNLESS_POSIX("what it needs"), which names what is missing.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace korvante {

bool IsPosixSystem();

// Makes a FIFO at path; false where it could not (or the system has none).
bool MakeFifo(const std::string& path);

}  // namespace korvante

#define SKIP_UNLESS_POSIX(needs) \
  if (!::korvante::IsPosixSystem()) GTEST_SKIP() << "needs " << needs << ", which only a POSIX system gives a test"
