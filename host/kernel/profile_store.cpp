#include "host/kernel/profile_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "host/base/machine.h"
#include "host/kernel/kernel_state.h"
#include "host/seam/windows_charset.h"

namespace host {

namespace {

constexpr size_t kTemporarySuffix = 7;  // ".XXXXXX", as mkostemp fills it

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  void adopt(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now, reporting whether the data reached the file.
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool makeDirectories(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

template <class Visit>
void forEachDirectoryEntry(const std::string& directory, Visit visit) {
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) visit(std::string(entry->d_name));
  ::closedir(listing);
}

// File names on the module's system ignore letter case: an existing file
// whose name differs only in case is the same file.
std::string existingName(const std::string& directory, const std::string& name) {
  struct stat status;
  if (::lstat((directory + "/" + name).c_str(), &status) == 0) return name;
  std::string found = name;
  forEachDirectoryEntry(directory, [&](const std::string& entry) {
    if (entry.front() != '.' && equalIgnoringCase(entry, name)) found = entry;
  });
  return found;
}

// Temporary files exist only while their writer holds the lock; any seen
// under the lock were left by a writer that died.
void removeStaleTemporaries(const std::string& directory, const std::string& name) {
  std::string prefix = "." + name + ".";
  forEachDirectoryEntry(directory, [&](const std::string& entry) {
    if (entry.size() == prefix.size() + kTemporarySuffix - 1 && entry.starts_with(prefix)) {
      ::unlink((directory + "/" + entry).c_str());
    }
  });
}

std::string lockFileName(const std::string& name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(ansiLowerChar(static_cast<uint8_t>(c)));
  return "." + lower + ".lock";
}

// Reads to the end; nothing on an error or past `limit` bytes (the file
// may have grown since it was opened).
std::optional<std::string> readAll(int fd, size_t limit) {
  std::string contents;
  char chunk[65536];
  while (true) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return contents;
    if (contents.size() + static_cast<size_t>(got) > limit) return std::nullopt;
    contents.append(chunk, static_cast<size_t>(got));
  }
}

constexpr const char* kMissing = "no such file";

// Opens a profile file to read: without waiting (a FIFO or a device must
// never block the task), and only a regular file counts. Gives what is
// wrong, kMissing when there is no file, or "" with `file` open.
std::string openForReading(const std::string& path, int flags, FileDescriptor* file) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? kMissing : std::strerror(errno);
  FileDescriptor opened(fd);
  struct stat status;
  if (::fstat(fd, &status) != 0) return std::strerror(errno);
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  if (static_cast<uint64_t>(status.st_size) > kLargestProfileFile) {
    return "larger than the " + std::to_string(kLargestProfileFile >> 20) +
           " MiB a settings file may be";
  }
  // Reads of a regular file never wait; blocking again keeps them whole.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file->adopt(opened.release());
  return "";
}

// A profile that is a symbolic link (or a chain of them) is written where it
// finally points, so the link stays and the file it names gets the change.
// Only links of our own (or root's) are followed: one planted by another
// user in a shared folder must not choose which of our files is replaced.
// Nothing for a loop, a link that cannot be read or one of another user.
std::optional<std::string> followLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    if (status.st_uid != ::geteuid() && status.st_uid != 0) return std::nullopt;
    std::string target(PATH_MAX, '\0');
    ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) return std::nullopt;
    target.resize(static_cast<size_t>(length));
    if (target.front() != '/') target = path.substr(0, path.rfind('/') + 1) + target;
    path = std::move(target);
  }
  return std::nullopt;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

void reachStage(ProfileWriteStage stage) {
  if (kernelState().profileWriteObserver) kernelState().profileWriteObserver(stage);
}

bool lockExclusively(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Writes the new file beside the old one and renames it into place.
bool replaceAtomically(const std::string& directory, const std::string& name,
                       std::string_view contents, mode_t mode) {
  std::string temporary = directory + "/." + name + ".XXXXXX";
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.valid()) return false;
  size_t half = contents.size() / 2;
  bool written = writeAll(file.get(), contents.substr(0, half));
  if (written) reachStage(ProfileWriteStage::HalfWritten);
  written = written && writeAll(file.get(), contents.substr(half)) &&
            ::fchmod(file.get(), mode) == 0 && ::fsync(file.get()) == 0 && file.close();
  if (written) reachStage(ProfileWriteStage::Flushed);
  if (!written || ::rename(temporary.c_str(), (directory + "/" + name).c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  reachStage(ProfileWriteStage::Renamed);
  // The rename itself must reach the disk too.
  FileDescriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid()) ::fsync(folder.get());
  return true;
}

}  // namespace

std::optional<std::string> readProfileFile(const std::string& directory, const std::string& name) {
  std::string path = directory + "/" + existingName(directory, name);
  FileDescriptor file;
  if (!openForReading(path, O_RDONLY, &file).empty()) return std::nullopt;
  return readAll(file.get(), kLargestProfileFile);
}

std::string profileFileProblem(const std::string& directory, const std::string& name) {
  std::string path = directory + "/" + existingName(directory, name);
  FileDescriptor file;
  std::string problem = openForReading(path, O_RDONLY, &file);
  return problem == kMissing ? "" : problem;
}

bool rewriteProfileFile(const std::string& directory, const std::string& name,
                        const ProfileEdit& edit) {
  struct stat folder;
  if (::stat(directory.c_str(), &folder) != 0) {
    // No directory yet: make it only for a write that has something to write.
    if (!edit("")) return true;
    if (!makeDirectories(directory)) return false;
  }
  std::optional<std::string> path = followLinks(directory + "/" + existingName(directory, name));
  if (!path) return false;
  // The lock, the temporary file and the rename all belong to the file
  // itself, wherever a link put it.
  size_t slash = path->rfind('/');
  std::string folderName = slash == 0 ? "/" : path->substr(0, slash);
  std::string fileName = path->substr(slash + 1);
  std::string lockPath = folderName + "/" + lockFileName(fileName);
  FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock.valid() || !lockExclusively(lock.get())) return false;

  removeStaleTemporaries(folderName, fileName);
  std::string current;
  mode_t mode = 0600;  // a new file: it holds the encoded password, for its owner only
  FileDescriptor file;
  std::string problem = openForReading(*path, O_RDONLY | O_NOFOLLOW, &file);
  if (problem.empty()) {
    struct stat status;
    if (::fstat(file.get(), &status) != 0) return false;
    // A read-only file is not written, as Windows refuses to: judged by the
    // mode bits, so that not even root replaces it.
    mode = status.st_mode & 07777;
    if ((mode & 0222) == 0 || ::access(path->c_str(), W_OK) != 0) return false;
    std::optional<std::string> contents = readAll(file.get(), kLargestProfileFile);
    if (!contents) return false;
    current = std::move(*contents);
  } else if (problem != kMissing) {
    return false;
  }

  std::optional<std::string> changed = edit(current);
  if (!changed) return true;
  if (changed->size() > kLargestProfileFile) return false;
  return replaceAtomically(folderName, fileName, *changed, mode);
}

}  // namespace host
