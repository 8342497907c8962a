#include "host/present/common/instance_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace host {

namespace {
constexpr const char* kLockName = "keldoran-instance.lock";
}

InstanceLock::InstanceLock(const std::string& path) {
  std::error_code ignored;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Without a lock file no other copy can be seen; this one runs as the first.
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    otherCopy_ = (errno == EWOULDBLOCK);
    ::close(fd_);
    fd_ = -1;
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

std::string runtimeLockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return (std::filesystem::path(runtime) / kLockName).string();
  std::string folder = "/tmp/keldoran-" + std::to_string(::getuid());
  return (std::filesystem::path(folder) / kLockName).string();
}

std::string profileLockPath(const std::string& profileDirectory) {
  return (std::filesystem::path(profileDirectory) / kLockName).string();
}

}  // namespace host
