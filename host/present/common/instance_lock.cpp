#include "host/present/common/instance_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace host {

namespace {

constexpr const char* kLockStem = "keldoran-instance";
constexpr size_t kLongestDisplayName = 100;

// Only a directory of this user's that no one else can write to keeps the
// lock: anyone who could write there could hold the lock, or plant a link.
std::string untrustedDirectory(const std::string& path, const struct stat& status, uid_t user) {
  if (!S_ISDIR(status.st_mode)) return path + " is not a directory";
  if (status.st_uid != user) {
    return path + " belongs to user " + std::to_string(status.st_uid) + ", not to " +
           std::to_string(user);
  }
  if (status.st_mode & (S_IWGRP | S_IWOTH)) return path + " is writable by other users";
  return "";
}

std::string lockFileName(std::string_view display) {
  std::string name = kLockStem;
  if (!display.empty()) name += "-" + lockNameForDisplay(display);
  return name + ".lock";
}

std::string refusedLine(const std::string& why) {
  return "refusing to run the saver: its lock directory " + why;
}

}  // namespace

InstanceLock::InstanceLock(const std::string& path) {
  // No link is followed and a FIFO or device does not block the open; what
  // is opened is checked before it is trusted.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd_ < 0) {
    if (errno == ELOOP) refusal_ = path + " is a symbolic link";
    if (errno == EISDIR) refusal_ = path + " is not a regular file";
    // Otherwise no lock file can be had and no other copy can be seen; this
    // one runs as the first.
    return;
  }
  struct stat status {};
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
    refusal_ = path + " is not a regular file";
  } else if (status.st_uid != ::geteuid()) {
    refusal_ = path + " belongs to user " + std::to_string(status.st_uid);
  } else if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    otherCopy_ = (errno == EWOULDBLOCK);
  } else {
    return;  // held until this object closes it
  }
  ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

std::string lockNameForDisplay(std::string_view display) {
  // ":0" and ":0.1" are screens of one server; one saver covers it.
  size_t colon = display.rfind(':');
  if (colon != std::string_view::npos) {
    size_t dot = display.find('.', colon);
    if (dot != std::string_view::npos) display = display.substr(0, dot);
  }
  std::string name;
  for (char c : display.substr(0, kLongestDisplayName)) {
    bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '.' || c == '-' || c == '_';
    name += safe ? c : '_';
  }
  return name;
}

LockPlace runtimeLockPlace(const char* runtimeDirectory, std::string_view display, uid_t user,
                           const std::string& fallbackRoot) {
  LockPlace place;
  std::string folder;
  struct stat status {};
  if (runtimeDirectory && *runtimeDirectory) {
    // The session made it; if it is gone, making it (or its parents) here
    // would give it whatever owner and mode this process happens to have.
    folder = runtimeDirectory;
    if (::stat(folder.c_str(), &status) != 0) {
      place.error = refusedLine("$XDG_RUNTIME_DIR " + folder + ": " + std::strerror(errno));
      return place;
    }
  } else {
    folder = (std::filesystem::path(fallbackRoot) / ("keldoran-" + std::to_string(user))).string();
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      place.error = refusedLine(folder + " cannot be made: " + std::strerror(errno));
      return place;
    }
    // Not followed if it is a link: someone else may have put it there.
    if (::lstat(folder.c_str(), &status) != 0) {
      place.error = refusedLine(folder + ": " + std::strerror(errno));
      return place;
    }
  }
  std::string why = untrustedDirectory(folder, status, user);
  if (!why.empty()) {
    place.error = refusedLine(why);
    return place;
  }
  place.path = (std::filesystem::path(folder) / lockFileName(display)).string();
  return place;
}

std::unique_ptr<InstanceLock> takeRuntimeLock(std::string* error) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) display = std::getenv("WAYLAND_DISPLAY");
  LockPlace place =
      runtimeLockPlace(std::getenv("XDG_RUNTIME_DIR"), display ? display : "", ::geteuid());
  if (!place.error.empty()) {
    *error = place.error;
    return nullptr;
  }
  auto lock = std::make_unique<InstanceLock>(place.path);
  if (lock->refused()) {
    *error = "refusing to run the saver: its lock " + lock->refusal();
    return nullptr;
  }
  return lock;
}

std::string profileLockPath(const std::string& profileDirectory) {
  return (std::filesystem::path(profileDirectory) / (std::string(kLockStem) + ".lock")).string();
}

}  // namespace host
