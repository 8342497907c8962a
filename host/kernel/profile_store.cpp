#include "host/kernel/profile_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/core/host_object.h"
#include "host/kernel/windows_charset.h"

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

// Reads to the end, or gives nothing past `limit` bytes or on an error.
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
  if (current().kernel.profileWriteObserver) current().kernel.profileWriteObserver(stage);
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
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status;
  if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  std::string contents;
  contents.resize(std::min<size_t>(static_cast<size_t>(status.st_size), kLargestProfileFile));
  size_t filled = 0;
  while (filled < contents.size()) {
    ssize_t got = ::read(file.get(), contents.data() + filled, contents.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  contents.resize(filled);
  return contents;
}

bool rewriteProfileFile(const std::string& directory, const std::string& name,
                        const ProfileEdit& edit) {
  struct stat folder;
  if (::stat(directory.c_str(), &folder) != 0) {
    // No directory yet: make it only for a write that has something to write.
    if (!edit("")) return true;
    if (!makeDirectories(directory)) return false;
  }
  std::string lockPath = directory + "/" + lockFileName(name);
  FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock.valid() || !lockExclusively(lock.get())) return false;

  std::string actualName = existingName(directory, name);
  removeStaleTemporaries(directory, actualName);
  std::string current;
  mode_t mode = 0600;  // a new file: it holds the encoded password, for its owner only
  FileDescriptor file(::open((directory + "/" + actualName).c_str(), O_RDONLY | O_CLOEXEC));
  if (file.valid()) {
    struct stat status;
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    std::optional<std::string> contents = readAll(file.get(), kLargestProfileFile);
    if (!contents) return false;
    current = std::move(*contents);
    mode = status.st_mode & 07777;
  } else if (errno != ENOENT) {
    return false;
  }

  std::optional<std::string> changed = edit(current);
  if (!changed) return true;
  if (changed->size() > kLargestProfileFile) return false;
  return replaceAtomically(directory, actualName, *changed, mode);
}

}  // namespace host
