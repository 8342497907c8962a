// Another running copy of the module, across processes: each copy tries to
// hold an advisory lock on one file; the first holds it until it exits.
//
// The lock decides whether a saver starts at all, so whoever can create or
// hold its file can stop the saver: it lives only in a directory that no one
// but this user can write to, and only a regular file of ours is used.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

namespace host {

class InstanceLock {
 public:
  // Opens (creating it if missing) the lock file and tries the lock. The
  // folder is never created here.
  explicit InstanceLock(const std::string& path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Another process holds the lock: this copy is not the first.
  bool otherCopyRunning() const { return otherCopy_; }
  bool held() const { return fd_ >= 0 && !otherCopy_; }
  // The file at the path cannot be trusted (a symbolic link, not a regular
  // file, not ours): nothing was locked, and why.
  bool refused() const { return !refusal_.empty(); }
  const std::string& refusal() const { return refusal_; }

 private:
  int fd_ = -1;
  bool otherCopy_ = false;
  std::string refusal_;
};

// Where `keldoran` keeps its lock, or why it will not keep one.
struct LockPlace {
  std::string path;   // empty when refused
  std::string error;  // one line saying what is wrong; empty when usable
};

// One lock per display: `runtimeDirectory` ($XDG_RUNTIME_DIR; null or empty
// for none), else a directory of this user's own under `fallbackRoot`
// (made with mode 0700 if missing). Either directory must belong to `user`
// and be writable by no one else. $XDG_RUNTIME_DIR is never created.
LockPlace runtimeLockPlace(const char* runtimeDirectory, std::string_view display, uid_t user,
                           const std::string& fallbackRoot = "/tmp");

// The display's part of the lock's file name: the server (screen numbers
// dropped) with everything but letters, digits, '.', '-' and '_' made '_'.
std::string lockNameForDisplay(std::string_view display);

// The saver's lock for this session's display ($DISPLAY, else
// $WAYLAND_DISPLAY), taken now. Null, with `error` set, when the directory
// or the file cannot be trusted: a saver must then not run.
std::unique_ptr<InstanceLock> takeRuntimeLock(std::string* error);

// Where `keldoran-sim` keeps it: one per profile folder, so runs with
// folders of their own never see each other.
std::string profileLockPath(const std::string& profileDirectory);

}  // namespace host
