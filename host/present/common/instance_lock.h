// Another running copy of the module, across processes: each copy tries to
// hold an advisory lock on one file; the first holds it until it exits.
#pragma once

#include <string>

namespace host {

class InstanceLock {
 public:
  // Opens (and creates, with its folder) the lock file and tries the lock.
  explicit InstanceLock(const std::string& path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Another process holds the lock: this copy is not the first.
  bool otherCopyRunning() const { return otherCopy_; }
  bool held() const { return fd_ >= 0 && !otherCopy_; }

 private:
  int fd_ = -1;
  bool otherCopy_ = false;
};

// Where `keldoran` keeps its lock: $XDG_RUNTIME_DIR, else /tmp/keldoran-UID.
std::string runtimeLockPath();
// Where `keldoran-sim` keeps it: one per profile folder, so runs with
// folders of their own never see each other.
std::string profileLockPath(const std::string& profileDirectory);

}  // namespace host
