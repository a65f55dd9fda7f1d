#include "data/AtomicFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <random>

namespace korvelan {

namespace {

namespace fs = std::filesystem;

// What a write would land on once symbolic links are followed.
enum class TargetKind { NewFile, RegularFile, Stream, Folder, Unresolved };

struct WriteTarget {
  fs::path path;
  TargetKind kind = TargetKind::Unresolved;
  bool openFileLink = false;  // a link of the process table to a file already open
  std::error_code error;      // why an unresolved path could not be looked at, if it could not
};

WriteTarget Landed(fs::path path, TargetKind kind, bool openFileLink = false, std::error_code error = {}) {
  WriteTarget target;
  target.path = std::move(path);
  target.kind = kind;
  target.openFileLink = openFileLink;
  target.error = error;
  return target;
}

bool Replaced(const WriteTarget& t) {
  return t.kind == TargetKind::NewFile || t.kind == TargetKind::RegularFile;
}

fs::path FolderOf(const fs::path& file) {
  const fs::path parent = file.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// The links of the process table (/proc/self/fd/1, and /dev/stdout or /dev/fd/1 through it)
// name files that are already open, often pipes or terminals: they are written
// where they lead, never replaced.
bool InProcessTable(const fs::path& link) {
  std::error_code error;
  const fs::path folder = fs::canonical(FolderOf(link), error);
  return !error && folder.string().rfind("/proc/", 0) == 0;
}

// Follows links hop by hop (a relative link is relative to its own folder), as
// the system would, and stops on the first thing that is not a link.
WriteTarget Resolve(const std::string& path) {
  constexpr int MaxLinkHops = 40;
  fs::path current(path);
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(current, error);
    if (fs::is_symlink(status)) {
      if (InProcessTable(current)) return Landed(current, TargetKind::Stream, true);
      const fs::path link = fs::read_symlink(current, error);
      if (error) return Landed(current, TargetKind::Unresolved, false, error);
      current = link.is_absolute() ? link : current.parent_path() / link;
      continue;
    }
    if (status.type() == fs::file_type::not_found) return Landed(current, TargetKind::NewFile);
    if (fs::is_regular_file(status)) return Landed(current, TargetKind::RegularFile);
    if (fs::is_directory(status)) return Landed(current, TargetKind::Folder);
    if (error) return Landed(current, TargetKind::Unresolved, false, error);
    return Landed(current, TargetKind::Stream);
  }
  return Landed(current, TargetKind::Unresolved);
}

// A new or replaced file is made in its folder, which must exist and take new entries.
std::string FolderProblem(const fs::path& file) {
  const fs::path folder = FolderOf(file);
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (status.type() == fs::file_type::not_found) return "No such directory [" + folder.string() + "]";
  if (!fs::is_directory(status)) return "[" + folder.string() + "] is not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0) return std::strerror(errno);
  return {};
}

// The longest name the folder of file takes.
size_t LongestName(const fs::path& file) {
  const long longest = ::pathconf(FolderOf(file).c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
}

std::string NameProblem(const fs::path& file) {
  const bool tooLong =
      file.filename().string().size() > LongestName(file) || fs::absolute(file).string().size() >= PATH_MAX;
  return tooLong ? std::strerror(ENAMETOOLONG) : std::string();
}

std::string TargetProblem(const WriteTarget& target) {
  switch (target.kind) {
    case TargetKind::Folder:
      return "it is a folder";
    case TargetKind::Unresolved:
      return target.error ? target.error.message() : "the symbolic links do not lead to a file";
    case TargetKind::Stream:
      return ::access(target.path.c_str(), W_OK) == 0 ? std::string() : std::strerror(errno);
    default:
      return FolderProblem(target.path);
  }
}

// The absolute name with ".", ".." and the links of existing folders resolved.
fs::path CanonicalName(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error).lexically_normal();
  const fs::path canonical = fs::weakly_canonical(absolute, error);
  return error ? absolute : canonical;
}

// ".name.XXXXXX" beside the target: hidden, recognisably the target's, and cut
// so that it is never longer than the longest name the folder takes.
fs::path TemporaryNameBeside(const fs::path& target, std::mt19937_64& random) {
  constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr size_t RandomLetters = 6;
  const std::string name = target.filename().string();
  const size_t room = LongestName(target) > RandomLetters + 3 ? LongestName(target) - RandomLetters - 2 : 1;
  size_t kept = std::min(name.size(), room);
  while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;
  std::string temporary = "." + name.substr(0, kept) + ".";
  for (size_t k = 0; k < RandomLetters; ++k) temporary += Letters[random() % (sizeof Letters - 1)];
  return target.parent_path() / temporary;
}

// A device, pipe or open file is added to, never truncated or replaced.
std::string WriteThrough(const fs::path& target, std::string_view contents) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  std::string reason = WriteToDescriptor(fd, contents);
  if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
  return reason;
}

}  // namespace

std::string WriteTargetProblem(const std::string& path) {
  const WriteTarget target = Resolve(path);
  if (!Replaced(target)) return TargetProblem(target);
  return StagedFile(path).Problem();  // made and removed again
}

bool SameReplacedFile(const std::string& first, const std::string& second) {
  const WriteTarget a = Resolve(first), b = Resolve(second);
  if (!Replaced(a) || !Replaced(b)) return false;
  std::error_code error;
  if (a.kind == TargetKind::RegularFile && b.kind == TargetKind::RegularFile) return fs::equivalent(a.path, b.path, error);
  return CanonicalName(a.path) == CanonicalName(b.path);
}

std::optional<FileIdentity> IdentityOfFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

std::optional<FileIdentity> IdentityOfDescriptor(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

WriteTargetFacts DescribeWriteTarget(const std::string& path) {
  const WriteTarget target = Resolve(path);
  WriteTargetFacts facts;
  facts.replaced = Replaced(target);
  facts.openFileLink = target.openFileLink;
  std::error_code error;
  facts.characterDevice = !target.openFileLink && fs::is_character_file(fs::status(target.path, error));
  if (target.kind != TargetKind::NewFile) facts.identity = IdentityOfFile(target.path.string());
  return facts;
}

std::string WriteToDescriptor(int fd, std::string_view contents) {
  for (size_t done = 0; done < contents.size();) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd room{fd, POLLOUT, 0};
      ::poll(&room, 1, -1);
    } else if (n < 0 && errno != EINTR) {
      return std::strerror(errno);
    } else if (n == 0) {
      return "the data could not be written";
    }
  }
  return {};
}

StagedFile::StagedFile(const std::string& path) {
  const WriteTarget target = Resolve(path);
  problem_ = Replaced(target) ? FolderProblem(target.path) : TargetProblem(target);
  if (problem_.empty() && !Replaced(target)) problem_ = "it cannot be replaced";
  if (problem_.empty()) problem_ = NameProblem(target.path);
  if (!problem_.empty()) return;
  target_ = target.path.string();
  std::random_device seed;
  std::mt19937_64 random(seed());
  constexpr int Attempts = 100;
  for (int attempt = 0; attempt < Attempts && fd_ < 0; ++attempt) {
    const std::string candidate = TemporaryNameBeside(target.path, random).string();
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) temporary_ = candidate;
    if (fd_ < 0 && errno != EEXIST) break;  // only a name already taken is worth another try
  }
  if (fd_ < 0) {
    problem_ = std::strerror(errno);
    return;
  }
  struct stat old {};
  if (target.kind == TargetKind::RegularFile && ::stat(target_.c_str(), &old) == 0)
    ::fchmod(fd_, old.st_mode & 07777);
}

StagedFile::~StagedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

std::string StagedFile::Write(std::string_view contents) {
  if (!problem_.empty()) return problem_;
  std::string reason = WriteToDescriptor(fd_, contents);
  // A full disk may show itself only when the data reach it.
  if (reason.empty() && ::fsync(fd_) != 0 && errno != EINVAL) reason = std::strerror(errno);
  if (::close(fd_) != 0 && reason.empty()) reason = std::strerror(errno);
  fd_ = -1;
  written_ = reason.empty();
  return reason;
}

std::string StagedFile::Commit() {
  if (!written_) return problem_.empty() ? "the file was not written" : problem_;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return std::strerror(errno);
  committed_ = true;
  return {};
}

std::string WriteFileReason(const std::string& path, std::string_view contents) {
  const WriteTarget target = Resolve(path);
  if (!Replaced(target)) {
    const std::string problem = TargetProblem(target);
    return problem.empty() ? WriteThrough(target.path, contents) : problem;
  }
  StagedFile staged(path);
  std::string reason = staged.Write(contents);
  return reason.empty() ? staged.Commit() : reason;
}

std::string WriteFileAtomically(const std::string& path, std::string_view contents) {
  const std::string reason = WriteFileReason(path, contents);
  return reason.empty() ? std::string() : "Error writing file [" + path + "]: " + reason;
}

}  // namespace korvelan
