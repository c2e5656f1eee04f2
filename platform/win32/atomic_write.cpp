// Atomic replacement over the Windows API: a temporary file in the target's folder,
// written and flushed, then put in the target's place by ReplaceFileW, which keeps the
// old file's attributes and security, or, for a new file, by MoveFileExW.
//
// Every write is flushed before it is put in place, one of a batch too: Windows flushes a
// whole volume only for an administrator, so SyncFileSystem finds nothing left to do.
#include "platform/atomic_write.h"

#include <random>

#include "platform/file_refusals.h"
#include "platform/files.h"
#include "platform/stop_signals.h"
#include "platform/win32/file_info.h"
#include "platform/win32/windows_api.h"

namespace korvante {

namespace {

using korvante::FailCreate;
[[noreturn]] void FailCreate(const std::string& path, DWORD error) { FailCreate(path, SystemErrorText(error)); }

// The file a write to path goes to: a symbolic link is followed to the file it names.
std::string WriteTarget(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  Handle link(::CreateFileW(SystemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!link.valid()) FailCreate(path, "its symbolic link leads to no file that can be reached");
  std::wstring target(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleW(link.get(), target.data(), static_cast<DWORD>(target.size()), 0);
    if (length == 0) FailCreate(path, ::GetLastError());
    if (length < target.size()) {
      target.resize(length);
      return Utf8(target);
    }
    target.resize(length);
  }
}

// A folder, a device, a file marked read-only (refused as a file without write
// permission is on POSIX, even where the system would let its attribute be cleared), a
// file with more than one hard link (its other names would keep the old text), and a
// file that another program holds open without letting it be replaced: that one is
// found out before anything is written.
void RefuseUnsafeReplacement(const std::string& path, const std::string& target, const FileInfo& existing) {
  if (existing.folder) FailCreate(path, "Is a directory");
  if (!existing.ordinaryFile) FailCreate(path, "not an ordinary file");
  if (existing.readOnly) FailCreate(path, "Permission denied");
  if (existing.links > 1) FailCreate(path, HardLinksReason(existing.links));
  Handle replaceable(::CreateFileW(SystemPath(target).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!replaceable.valid()) FailCreate(path, ::GetLastError());
}

// The path in full, as ReplaceFileW wants it under Wine, which cannot replace a bare name.
std::wstring FullPath(const std::string& path) {
  const std::wstring given = SystemPath(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return given;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

// The old file's attributes given to the new content, which ReplaceFileW is to do but
// Wine's does not: hidden, system, archive, not indexed.
bool KeepAttributes(HANDLE replacement, const std::string& target) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD old = ::GetFileAttributesW(SystemPath(target).c_str());
  if (old == INVALID_FILE_ATTRIBUTES) return false;
  FILE_BASIC_INFO basic{};  // times of 0 stay as they are
  basic.FileAttributes = (old & kKept) != 0 ? old & kKept : FILE_ATTRIBUTE_NORMAL;
  return ::SetFileInformationByHandle(replacement, FileBasicInfo, &basic, sizeof basic) != 0;
}

// A name in folder that nothing uses yet, for the file the new content is written to.
std::string TemporaryName(const std::string& folder) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = ".korvante-";
  for (int i = 0; i < 12; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return JoinPath(folder, name);
}

// The new content under a name of its own until it is put in place; removed again
// unless it was.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& folder, const std::string& path) {
    for (int attempt = 0; !handle_.valid(); ++attempt) {
      name_ = TemporaryName(folder);
      // No sharing: nothing else reads or writes it until it holds the whole content.
      handle_ = Handle(::CreateFileW(SystemPath(name_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!handle_.valid()) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS || attempt == 100) {
          name_.clear();
          FailCreate(path, error);
        }
      }
    }
  }
  ~TemporaryFile() {
    handle_.Close();
    if (!name_.empty()) ::DeleteFileW(SystemPath(name_).c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  HANDLE handle() const { return handle_.get(); }
  const std::string& name() const { return name_; }
  bool Close() { return handle_.Close(); }
  // Put in place: nothing to remove any more.
  void Placed() { name_.clear(); }

 private:
  Handle handle_;
  std::string name_;
};

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// The file at target is still the one read as asRead.
bool StillAsRead(const std::string& target, const FileIdentity& asRead) {
  std::optional<FileInfo> now = InfoOf(target);
  return now && now->identity == asRead;
}

// Puts file in target's place, keeping the old file's attributes and security.
void Replace(TemporaryFile& file, const std::string& target, const std::string& path) {
  if (::ReplaceFileW(FullPath(target).c_str(), FullPath(file.name()).c_str(), nullptr, 0, nullptr, nullptr)) {
    file.Placed();
    return;
  }
  const DWORD error = ::GetLastError();
  // The old file is gone already and the new one still has its temporary name: it is
  // given the target's name, or kept where it is, since it is the only copy left.
  if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
    if (::MoveFileExW(SystemPath(file.name()).c_str(), SystemPath(target).c_str(), MOVEFILE_WRITE_THROUGH)) {
      file.Placed();
      return;
    }
    const std::string kept = file.name();
    file.Placed();
    FailCreate(path, "the old file was removed, and the new content could not take its name; it is in " + kept);
  }
  FailCreate(path, error);
}

FileIdentity Write(const std::string& path, std::string_view bytes, const FileIdentity* asRead) {
  if (path.empty()) FailCreate(path, "No such file or directory");
  const std::string target = WriteTarget(path);
  DWORD error = NO_ERROR;
  const std::optional<FileInfo> existing = InfoOf(target, &error);
  if (existing)
    RefuseUnsafeReplacement(path, target, *existing);
  else if (error != ERROR_FILE_NOT_FOUND)
    FailCreate(path, error);  // a folder on the way that is missing or cannot be entered

  TemporaryFile file(FolderOf(target), path);
  if (!WriteAll(file.handle(), bytes) || (existing && !KeepAttributes(file.handle(), target)) ||
      !::FlushFileBuffers(file.handle()) || !file.Close())
    FailCreate(path, ::GetLastError());
  if (StopSignal() != 0) FailCreate(path, kStoppedReason);
  // The last look, after the long part of the write.
  if (asRead && !StillAsRead(target, *asRead)) FailChangedSinceRead(path);
  if (existing) {
    Replace(file, target, path);
  } else {
    if (!::MoveFileExW(SystemPath(file.name()).c_str(), SystemPath(target).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      FailCreate(path, ::GetLastError());
    file.Placed();
  }
  const std::optional<FileInfo> written = InfoOf(target);
  if (!written) FailNotDurable(path, existing.has_value(), "it cannot be looked at: " + SystemErrorText(::GetLastError()));
  return written->identity;
}

}  // namespace

// A batch's writes are flushed each on its own; the batch keeps nothing for them.
struct WriteBatch::State {};

WriteBatch::WriteBatch() : state_(std::make_unique<State>()) {}
WriteBatch::~WriteBatch() = default;

FileIdentity WriteFileAtomic(const std::string& path, std::string_view bytes, WriteBatch*) {
  return Write(path, bytes, nullptr);
}

FileIdentity ReplaceFileAsRead(const std::string& path, std::string_view bytes, const FileIdentity& asRead,
                               WriteBatch*) {
  return Write(path, bytes, &asRead);
}

// Each write is flushed on its own, so a begun write is in place already.
struct BegunWrite::State {
  FileIdentity identity;
};

BegunWrite::BegunWrite(std::unique_ptr<State> state) : state_(std::move(state)) {}
BegunWrite::BegunWrite(BegunWrite&&) noexcept = default;
BegunWrite& BegunWrite::operator=(BegunWrite&&) noexcept = default;
BegunWrite::~BegunWrite() = default;

FileIdentity BegunWrite::Place() { return state_->identity; }

BegunWrite BeginWrite(const std::string& path, std::string_view bytes, WriteBatch&, const FileIdentity* asRead) {
  return BegunWrite(std::make_unique<BegunWrite::State>(BegunWrite::State{Write(path, bytes, asRead)}));
}

void SyncFileSystem(const std::string& path) {
  DWORD error = NO_ERROR;
  if (!InfoOf(path, &error)) throw FileError("Cannot flush " + path + " to disk: " + SystemErrorText(error));
}

}  // namespace korvante
