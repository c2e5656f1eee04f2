// The refusals and failures of reading and writing files, worded once for every system.
#pragma once

#include <string>

#include "platform/files.h"

namespace korvante {

// "Cannot open file PATH", with the system's reason beside it.
[[noreturn]] void FailOpen(const std::string& path, const std::string& reason);
// A device, FIFO or socket, never opened for reading.
[[noreturn]] void FailNotAnOrdinaryFile(const std::string& path);
// "PATH: too large to be a Natural source" (a template file, ...).
[[noreturn]] void FailTooLarge(const std::string& path, ReadAs as);
// Standard input: "Cannot read standard input" with the reason, and "too large to be a
// Natural source" (...), which its reader names.
[[noreturn]] void FailReadStandardInput(const std::string& reason);
[[noreturn]] void FailStandardInputTooLarge(ReadAs as);

// "Cannot create file PATH: reason".
[[noreturn]] void FailCreate(const std::string& path, const std::string& reason);
// The file is no longer the one that was read.
[[noreturn]] void FailChangedSinceRead(const std::string& path);
// The new content is in place, but could not be made durable.
[[noreturn]] void FailNotDurable(const std::string& path, bool replaced, const std::string& reason);

// Why a file with links other names is not replaced.
std::string HardLinksReason(unsigned long long links);

// Why a write was given up once the run was asked to stop.
inline constexpr const char* kStoppedReason = "abandoned, the run was stopped";

}  // namespace korvante
