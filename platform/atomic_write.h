// Replacing a file's content so that it is, at every instant, either the old content or
// the whole new one, with the old file's owner, group, permissions, ACL and extended
// attributes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_error.h"
#include "platform/file_identity.h"

namespace korvante {

// Writes made durable together at the end of a batch (-o DIR, -i). Each write only
// starts its file's writeback, which goes on while the batch does, and the caller makes
// each file system the batch wrote to durable with SyncFileSystem once it is done. The
// files the batch replaces are let go of by the time it ends.
class WriteBatch {
 public:
  WriteBatch();
  ~WriteBatch();
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;

  // What the platform's writes keep for the batch.
  struct State;
  State& state() { return *state_; }

 private:
  std::unique_ptr<State> state_;
};

// Replaces path's content with bytes and gives the identity of the file written. The
// new content is written to an unnamed (or, where the file system has none, a hidden)
// temporary file in the target's folder and moved into place in one step, so a failure
// or a stop signal leaves the old file as it was and no temporary file behind. A
// symbolic link is followed to the file it names, even one not there yet. Refused, with
// FileError "Cannot create file PATH: reason": a folder, a device or FIFO, a file without
// write permission, a file with more than one hard link (its other names would keep the
// old text), a loop of links, and a file whose owner (other than by a refusal of
// permission), mode, ACL or an extended attribute cannot be given to the new one.
// Without a batch the write is durable before it returns: FileNotDurableError "PATH was
// replaced, but the change may not be durable (reason)" when its folder cannot be flushed
// once the file is in place. With one, its flush is the batch's.
FileIdentity WriteFileAtomic(const std::string& path, std::string_view bytes, WriteBatch* batch = nullptr);

// The same write over the file that ReadFileBytes read as asRead. When the file is no
// longer that one (another program changed, replaced or removed it since), it is left as
// it is: FileChangedError "Cannot create file PATH: changed since it was read". A change
// after the last look, just before the new file takes its place, is not seen.
FileIdentity ReplaceFileAsRead(const std::string& path, std::string_view bytes, const FileIdentity& asRead,
                               WriteBatch* batch = nullptr);

// A write of a batch that may not be in place yet. A write that replaces a file waits for
// its data to reach the disk before it takes the old file's place; begun by BeginWrite, it
// writes, gives the new file what the old one had and starts its writeback, and Place()
// later waits for what is left and moves it in, so the wait overlaps whatever the caller
// does in between. A write to a new name is in place once begun. Until Place() the old
// file is untouched; a write dropped unplaced leaves no temporary file behind.
class BegunWrite {
 public:
  struct State;
  explicit BegunWrite(std::unique_ptr<State> state);
  BegunWrite(BegunWrite&&) noexcept;
  BegunWrite& operator=(BegunWrite&&) noexcept;
  ~BegunWrite();

  // Puts the file in place and gives its identity; the errors of WriteFileAtomic and
  // ReplaceFileAsRead (the last look at the file read is made here).
  FileIdentity Place();

 private:
  std::unique_ptr<State> state_;
};

// WriteFileAtomic (asRead null) or ReplaceFileAsRead in batch, begun; throws what they throw
// before the file would be moved into place.
BegunWrite BeginWrite(const std::string& path, std::string_view bytes, WriteBatch& batch,
                      const FileIdentity* asRead = nullptr);

// Makes everything written to the file system holding path (a folder or a file) durable.
// FileError "Cannot flush PATH to disk: reason" on failure.
void SyncFileSystem(const std::string& path);

}  // namespace korvante
