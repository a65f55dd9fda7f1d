#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace korvelan {

// Writes contents to path so that a good file is never half replaced.
// A regular file, or a path that names nothing yet, gets the bytes in a
// temporary file in the same folder (StagedFile), which is renamed over the
// target once it is complete; on failure the old file is kept and the temporary
// removed. A symbolic link stays a link: its final target is written, by the
// same rules. A device, a pipe or a socket cannot be replaced, so it is written
// straight through, appended to (so "--report /dev/stdout >> log" adds to the log).
// Returns empty on success, else
// "Error writing file [path]: " followed by the reason.
std::string WriteFileAtomically(const std::string& path, std::string_view contents);
// The same, returning only the reason of a failure ("No such directory [out]").
std::string WriteFileReason(const std::string& path, std::string_view contents);

// Why path cannot be written, checked before anything is produced: "it is a
// folder", "No such directory [dir]", "[dir] is not a folder", "File name too
// long", or the system's reason when the folder (or a device) does not accept
// writing. For a file that is replaced, the temporary file it would be written
// to is made and removed again, so what is checked is what will be written.
// Empty when the path can be written.
std::string WriteTargetProblem(const std::string& path);

// True when writing both paths would replace the same file (after following
// links), whether or not it exists yet. Devices and pipes are added to, not
// replaced, so two outputs may share them.
bool SameReplacedFile(const std::string& first, const std::string& second);

// The identity of an existing file (device and inode), so that two names, links
// or an open descriptor can be recognised as one file.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};
// Of the file a path leads to (links followed); nothing when there is none.
std::optional<FileIdentity> IdentityOfFile(const std::string& path);
// Of the file open on a descriptor; nothing when the descriptor is closed.
std::optional<FileIdentity> IdentityOfDescriptor(int fd);

// What writing a path lands on, once links are followed.
struct WriteTargetFacts {
  bool replaced = false;         // a regular file, or a new one: written beside it, then renamed over it
  bool characterDevice = false;  // named directly, such as /dev/null or a terminal
  bool openFileLink = false;     // reached through a link of the process table (/dev/stdout, /proc/self/fd/N)
  std::optional<FileIdentity> identity;  // of what exists there
};
WriteTargetFacts DescribeWriteTarget(const std::string& path);

// Writes all of contents to an open descriptor, waiting while it is full and going
// on after interruptions. The system's reason of a failure, or empty.
std::string WriteToDescriptor(int fd, std::string_view contents);

// A new version of a file, written beside it under a temporary name in the same
// folder (".name.XXXXXX", never longer than the longest name the folder takes)
// and renamed over it by Commit. Until then the old file is untouched; a staged
// file that is not committed is removed when the object goes.
class StagedFile {
 public:
  // Makes the temporary file for path (a regular file or a new one; links are
  // followed). Problem() tells why it could not be made.
  explicit StagedFile(const std::string& path);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  const std::string& Problem() const { return problem_; }
  // Writes the whole text, flushes it to the disk and closes the temporary file;
  // the reason of a failure, or empty.
  std::string Write(std::string_view contents);
  // Renames the written file over the target; the reason of a failure, or empty.
  std::string Commit();

 private:
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  bool written_ = false;
  bool committed_ = false;
  std::string problem_;
};

}  // namespace korvelan
