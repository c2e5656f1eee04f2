/*
 * Words each read or write failure and throws it as FileError or one of its two subclasses, which
 * let a caller tell a changed file or a doubtful flush from the rest. Failures to open a file or
 * read standard input keep the system's reason beside the message, in reason(); those of creating
 * and flushing put it into the message and leave reason() empty. HardLinksReason throws nothing:
 * its text is meant to be passed on as the reason of FailCreate.
 */
#include "platform/file_refusals.h"

namespace korvante {

namespace {

const char* KindName(ReadAs as) {
  switch (as) {
    case ReadAs::NaturalSource: return "a Natural source";
    case ReadAs::TemplateFile: return "a template file";
    case ReadAs::SettingsFile: return "a settings file";
    case ReadAs::FileList: return "a list of files";
  }
  // Reached only by a value outside the enumeration; the switch has no default, so a compiler can
  // warn of a kind added without its words.
  return "a Natural source";
}

}  // namespace

// The message is the window's; the command line adds the reason.
void FailOpen(const std::string& path, const std::string& reason) { throw FileError("Cannot open file " + path, reason); }

void FailNotAnOrdinaryFile(const std::string& path) {
  throw FileError("Cannot open file " + path + ": not an ordinary file (a device, FIFO or socket is never read)");
}

void FailTooLarge(const std::string& path, ReadAs as) { throw FileError(path + ": too large to be " + KindName(as)); }

void FailReadStandardInput(const std::string& reason) { throw FileError("Cannot read standard input", reason); }

void FailStandardInputTooLarge(ReadAs as) { throw FileError(std::string("too large to be ") + KindName(as)); }

void FailCreate(const std::string& path, const std::string& reason) {
  throw FileError("Cannot create file " + path + ": " + reason);
}

void FailChangedSinceRead(const std::string& path) {
  throw FileChangedError("Cannot create file " + path + ": changed since it was read");
}

void FailNotDurable(const std::string& path, bool replaced, const std::string& reason) {
  // For "a.txt" replaced with reason "x" this reads: a.txt was replaced, but the change may not be
  // durable (x).
  throw FileNotDurableError(path + (replaced ? " was replaced" : " was written") +
                            ", but the change may not be durable (" + reason + ")");
}

std::string HardLinksReason(unsigned long long links) {
  return "it has " + std::to_string(links) +
         " hard links, and replacing it would leave the others with the old text; "
         "write to a file of its own, or remove the other links first";
}

}  // namespace korvante
