// The single-copy lock: where it lives, which directories and files it
// refuses, and who it keeps out.
#include "host/present/common/instance_lock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// An owner other than root for the refused folders and files. The expected messages spell the
// number out, so they must change with it.
constexpr uid_t kNobody = 65534;

class LockFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() replaces the six X's in place and makes the folder with mode 0700, so a test
    // starts with a fresh directory that belongs to the current user and is closed to others.
    std::string pattern = (fs::temp_directory_path() / "keldoran-lock-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string path(const std::string& name) const { return (fs::path(root_) / name).string(); }
  // Repeats the name runtimeLockPlace() builds from the user id when no runtime directory is
  // given; a change there has to be made here too.
  std::string ownFolder() const { return path("keldoran-" + std::to_string(geteuid())); }

  std::string root_;
};

// Letters, digits, dots and hyphens stay, and other characters become underscores. With the
// slashes gone, "../../etc/x:1" turns into one file name that cannot lead out of the folder. The
// screen number after the colon is dropped, so ":0" and ":0.1" share a lock.
TEST(LockName, HoldsTheDisplayServerInASafeForm) {
  struct Row {
    const char* display;
    const char* name;
  } rows[] = {
      {":0", "_0"},
      {":0.1", "_0"},  // a screen of the same server
      {":12", "_12"},
      {"localhost:10.0", "localhost_10"},
      {"wayland-0", "wayland-0"},
      {"../../etc/x:1", ".._.._etc_x_1"},
      {"a b\n$c", "a_b__c"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(host::lockNameForDisplay(row.display), row.name) << row.display;
  }
  // Common file systems take names of up to 255 bytes, and a prefix and a suffix are still added
  // to this one.
  EXPECT_EQ(host::lockNameForDisplay(std::string(300, 'x')).size(), 100u) << "bounded";
}

TEST_F(LockFolder, WithoutARuntimeDirectoryItMakesAPrivateFolderOfItsOwn) {
  host::LockPlace place = host::runtimeLockPlace(nullptr, ":3", geteuid(), root_);
  ASSERT_EQ(place.error, "");
  EXPECT_EQ(place.path, ownFolder() + "/keldoran-instance-_3.lock");
  struct stat status {};
  ASSERT_EQ(stat(ownFolder().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  // This second call meets the folder the first one made, so it also shows that an existing
  // private folder is accepted.
  EXPECT_EQ(host::runtimeLockPlace("", ":3", geteuid(), root_).path, place.path)
      << "an empty XDG_RUNTIME_DIR counts as none";
}

TEST_F(LockFolder, ARuntimeDirectoryOfOursHoldsTheLock) {
  ASSERT_EQ(chmod(root_.c_str(), 0700), 0);
  // The fallback does not exist, so success shows that the runtime directory alone was used.
  host::LockPlace place = host::runtimeLockPlace(root_.c_str(), ":0.0", geteuid(), "/nonexistent");
  EXPECT_EQ(place.error, "");
  EXPECT_EQ(place.path, path("keldoran-instance-_0.lock"));
}

// Each row prepares the folder that would hold the lock; each is refused with
// one line that names the folder and says what is wrong.
TEST_F(LockFolder, FoldersOthersCouldWriteToAreRefused) {
  struct Row {
    const char* name;
    bool runtime;  // given as $XDG_RUNTIME_DIR; else it is our own folder
    std::function<void(const std::string& folder)> prepare;
    const char* why;
  } rows[] = {
      {"own folder writable by the group", false,
       [](const std::string& f) {
         mkdir(f.c_str(), 0700);
         // The mode given to mkdir() is cut by the umask, so the write bit under test is set
         // separately. The same holds for the rows below.
         chmod(f.c_str(), 0770);
       },
       "is writable by other users"},
      {"own folder writable by everyone", false,
       [](const std::string& f) {
         mkdir(f.c_str(), 0700);
         chmod(f.c_str(), 0777);
       },
       "is writable by other users"},
      {"own folder is a link to a folder of ours", false,
       [this](const std::string& f) {
         // The target would pass on its own, so the refusal can only be about the link: the check
         // must look at the link itself and not follow it.
         mkdir(path("elsewhere").c_str(), 0700);
         ASSERT_EQ(symlink(path("elsewhere").c_str(), f.c_str()), 0);
       },
       "is not a directory"},
      {"own folder is a file", false, [](const std::string& f) { std::ofstream(f) << "x"; },
       "is not a directory"},
      {"runtime directory writable by everyone", true,
       [](const std::string& f) {
         mkdir(f.c_str(), 0700);
         // The sticky bit, as on a shared temporary folder, does not make a directory that
         // everyone can write to acceptable.
         chmod(f.c_str(), 01777);
       },
       "is writable by other users"},
      {"runtime directory missing", true, [](const std::string&) {}, "No such file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string folder = row.runtime ? path("runtime") : ownFolder();
    row.prepare(folder);
    // The usable fallback root is passed in the runtime rows as well, so an empty path there also
    // shows that a refused runtime directory is not replaced by our own folder.
    host::LockPlace place =
        host::runtimeLockPlace(row.runtime ? folder.c_str() : nullptr, ":0", geteuid(), root_);
    EXPECT_EQ(place.path, "");
    EXPECT_NE(place.error.find(folder), std::string::npos) << place.error;
    EXPECT_NE(place.error.find(row.why), std::string::npos) << place.error;
    EXPECT_EQ(place.error.find('\n'), std::string::npos) << "one line";
    fs::remove_all(folder);
    // Removing a link leaves its target, so the folder behind it goes separately.
    fs::remove_all(path("elsewhere"));
  }
}

TEST_F(LockFolder, AMissingRuntimeDirectoryAndItsParentsAreNeverMade) {
  // Three levels are missing. If any of them were made, "run" would exist afterwards.
  std::string runtime = path("run/user/1000");
  host::LockPlace place = host::runtimeLockPlace(runtime.c_str(), ":0", geteuid(), root_);
  EXPECT_NE(place.error, "");
  EXPECT_FALSE(fs::exists(path("run")));
  EXPECT_FALSE(fs::exists(ownFolder())) << "nor does it fall back to a folder of its own";
}

TEST_F(LockFolder, AFolderOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
  for (bool runtime : {false, true}) {
    SCOPED_TRACE(runtime ? "as XDG_RUNTIME_DIR" : "as our own folder");
    std::string folder = runtime ? path("runtime") : ownFolder();
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // Mode 0700 leaves the owner as the sole ground for refusal. Root could write here all the
    // same, so the refusal must come from comparing owners and not from a failed access.
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    host::LockPlace place =
        host::runtimeLockPlace(runtime ? folder.c_str() : nullptr, ":0", geteuid(), root_);
    EXPECT_EQ(place.path, "");
    EXPECT_NE(place.error.find(folder + " belongs to user 65534"), std::string::npos)
        << place.error;
    fs::remove_all(folder);
  }
}

TEST_F(LockFolder, OnlyARegularFileOfOursIsLocked) {
  std::string target = path("target");
  // The first two rows must lock and the others be refused. A plain open of a FIFO can wait for
  // its other end, so a lock that opened it that way would hang the test instead of failing it.
  struct Row {
    const char* name;
    std::function<void(const std::string& lock)> prepare;
    const char* why;  // nullptr: the lock is held
  } rows[] = {
      {"missing: made", [](const std::string&) {}, nullptr},
      {"a file of ours", [](const std::string& l) { std::ofstream(l) << ""; }, nullptr},
      {"a link to a file",
       [&](const std::string& l) { ASSERT_EQ(symlink(target.c_str(), l.c_str()), 0); },
       "is a symbolic link"},
      {"a dangling link",
       [](const std::string& l) { ASSERT_EQ(symlink("/nonexistent", l.c_str()), 0); },
       "is a symbolic link"},
      {"a FIFO", [](const std::string& l) { mkfifo(l.c_str(), 0600); }, "is not a regular file"},
      {"a folder", [](const std::string& l) { mkdir(l.c_str(), 0700); }, "is not a regular file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Written anew for each row; a lock that followed the link and truncated the file would lose
    // this text.
    std::ofstream(target) << "untouched";
    std::string lockPath = path("keldoran-instance-_0.lock");
    row.prepare(lockPath);
    host::InstanceLock lock(lockPath);
    EXPECT_EQ(lock.held(), row.why == nullptr) << lock.refusal();
    // A refusal is an outcome of its own and must not be reported as another copy that holds the
    // lock.
    EXPECT_FALSE(lock.otherCopyRunning());
    if (row.why) {
      EXPECT_TRUE(lock.refused());
      EXPECT_NE(lock.refusal().find(lockPath + " " + row.why), std::string::npos) << lock.refusal();
    }
    std::ifstream in(target);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "untouched") << "a link's target is never opened";
    // Clears away whatever the row left, be it file, link, FIFO or folder, since the next row
    // needs the name free.
    fs::remove_all(lockPath);
  }
}

TEST_F(LockFolder, AFileOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  std::string lockPath = path("keldoran-instance-_0.lock");
  std::ofstream(lockPath) << "";
  // The file is empty and root could open it, so ownership is again the one thing that can refuse
  // it.
  ASSERT_EQ(chown(lockPath.c_str(), kNobody, kNobody), 0);
  host::InstanceLock lock(lockPath);
  EXPECT_FALSE(lock.held());
  EXPECT_NE(lock.refusal().find("belongs to user 65534"), std::string::npos) << lock.refusal();
}

TEST_F(LockFolder, OneCopyPerDisplay) {
  // Goes through the real naming, which is what brings ":0" and ":0.1" to the same file.
  auto lockFor = [this](const char* display) {
    return host::runtimeLockPlace(nullptr, display, geteuid(), root_).path;
  };
  // Held until the test ends, so all rows compete with it.
  host::InstanceLock first(lockFor(":0"));
  ASSERT_TRUE(first.held());
  struct Row {
    const char* display;
    bool blocked;
  } rows[] = {{":0", true}, {":0.1", true}, {":1", false}, {"wayland-0", false}};
  for (const Row& row : rows) {
    // Both locks live in one process, so they must conflict between two openings of the file; a
    // record lock owned by the process would let the second one in. The blocked ":0.1" after the
    // blocked ":0" shows that a failed attempt leaves the first lock in place.
    host::InstanceLock second(lockFor(row.display));
    EXPECT_EQ(second.otherCopyRunning(), row.blocked) << row.display;
    EXPECT_EQ(second.held(), !row.blocked) << row.display;
  }
}

}  // namespace
