// What the profile operations do with each kind of file that can stand where
// control.ini should be: read it, give the default, write it or refuse.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "profile_fixture.h"
#include "winapi/host.h"

namespace {

namespace fs = std::filesystem;

class ProfileFileKinds : public ProfileFiles {
 protected:
  // The target is stored in the link exactly as given, while the name is placed under the
  // fixture's folder. A relative target therefore counts from the folder that holds the link:
  // "../outer/middle.ini" in inner leads to outer/middle.ini.
  void link(const std::string& target, const std::string& name) const {
    fs::create_symlink(target, pathOf(name));
  }
};

// A call that blocks kills the test program instead of hanging it.
class Deadline {
 public:
  // The default action of SIGALRM ends the process, so it is put in place before the alarm is
  // started. The limit is 20 seconds.
  Deadline() {
    std::signal(SIGALRM, SIG_DFL);
    alarm(20);
  }
  // Cancels the pending alarm, so a row that finishes in time leaves nothing running against the
  // next one.
  ~Deadline() { alarm(0); }
};

// The two texts differ only in the value, so a read before the write gives 1 and a successful
// write of "2" turns kOld into kNew.
const char* const kOld = "[S]\r\nk=1\r\n";
const char* const kNew = "[S]\r\nk=2\r\n";

struct KindRow {
  const char* kind;
  // Puts the kind of file at DIR/inner/control.ini (DIR/outer is free).
  std::function<void()> make;
  UINT read;  // GetPrivateProfileInt("S", "k", 9): 1 when the file reads, 9 for the default
  // The expected result of writing "2" to the key k in section S.
  BOOL written;
  // What the file the write went to (or was refused at) holds afterwards.
  const char* changedFile;
  // Nothing here skips the content check. The FIFO rows need that, because opening a FIFO to read
  // its bytes would itself block.
  std::optional<std::string> changedBytes;
};

TEST_F(ProfileFileKinds, EachKindReadsAndWritesAsWindowsWouldTreatIt) {
  // Root reads files whatever their mode bits say, so the row with mode 000 expects 1 for root and
  // the default 9 for others.
  const bool root = geteuid() == 0;
  const KindRow rows[] = {
      {"a regular file", [this] { putFile("inner/control.ini", kOld); }, 1, TRUE,
       "inner/control.ini", kNew},
      {"a FIFO never blocks: unreadable, unwritable",
       [this] { ASSERT_EQ(mkfifo(pathOf("inner/control.ini").c_str(), 0600), 0); }, 9, FALSE,
       "inner/control.ini", std::nullopt},
      {"a folder", [this] { fs::create_directory(pathOf("inner/control.ini")); }, 9, FALSE,
       "inner/control.ini", std::nullopt},
      {"a link: the write goes to its target",
       [this] {
         putFile("outer/target.ini", kOld);
         link(pathOf("outer/target.ini"), "inner/control.ini");
       },
       1, TRUE, "outer/target.ini", kNew},
      {"a relative link to a relative link",
       [this] {
         putFile("outer/target.ini", kOld);
         link("target.ini", "outer/middle.ini");
         link("../outer/middle.ini", "inner/control.ini");
       },
       1, TRUE, "outer/target.ini", kNew},
      {"a link to nothing yet: the write makes its target",
       [this] { link("../outer/target.ini", "inner/control.ini"); }, 9, TRUE, "outer/target.ini",
       "[S]\r\nk=2\r\n"},
      {"a link to a FIFO",
       [this] {
         ASSERT_EQ(mkfifo(pathOf("outer/fifo").c_str(), 0600), 0);
         link("../outer/fifo", "inner/control.ini");
       },
       9, FALSE, "outer/fifo", std::nullopt},
      {"a loop of links",
       [this] {
         link("loop.ini", "inner/control.ini");
         link("control.ini", "inner/loop.ini");
       },
       9, FALSE, "outer/none", std::nullopt},
      {"a file without write bits is refused, even to root",
       [this] {
         putFile("inner/control.ini", kOld);
         fs::permissions(pathOf("inner/control.ini"), fs::perms(0444));
       },
       1, FALSE, "inner/control.ini", kOld},
      {"a link to a file without write bits",
       [this] {
         putFile("outer/target.ini", kOld);
         fs::permissions(pathOf("outer/target.ini"), fs::perms(0444));
         link("../outer/target.ini", "inner/control.ini");
       },
       1, FALSE, "outer/target.ini", kOld},
      {"a file of mode 000 reads as missing (to all but root) and is never written",
       [this] {
         putFile("inner/control.ini", kOld);
         fs::permissions(pathOf("inner/control.ini"), fs::perms::none);
       },
       static_cast<UINT>(root ? 1 : 9), FALSE, "inner/control.ini", kOld},
  };
  for (const KindRow& row : rows) {
    SCOPED_TRACE(row.kind);
    // Both folders are emptied so that no file, link or mode of the row before is left. remove_all
    // deletes a link itself and not what it points to.
    fs::remove_all(pathOf("inner"));
    fs::remove_all(pathOf("outer"));
    fs::create_directory(pathOf("inner"));
    fs::create_directory(pathOf("outer"));
    row.make();
    // Only inner is the profile directory, so whatever lies in outer can be reached only through a
    // link.
    host::setProfileDirectory(pathOf("inner"));
    // symlink_status does not follow links, so it records a link as a link and also works on a
    // loop.
    fs::file_status before = fs::symlink_status(pathOf("inner/control.ini"));
    Deadline deadline;
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, "control.ini"), row.read);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), row.written);
    if (row.changedBytes) {
      // This must hold before the file is opened below, and it stops the test if the target is
      // missing or of another kind.
      ASSERT_TRUE(fs::is_regular_file(pathOf(row.changedFile)));
      // The file of mode 000 could not be opened by an ordinary user, so the owner's read bit is
      // added once the write has been judged.
      fs::permissions(pathOf(row.changedFile), fs::perms::owner_read, fs::perm_options::add);
      EXPECT_EQ(fileBytes(row.changedFile), row.changedBytes);
    }
    EXPECT_EQ(fs::symlink_status(pathOf("inner/control.ini")).type(), before.type())
        << "the name keeps its kind: a link stays a link";
    // A write through a link could leave its temporary file beside the link or beside the target,
    // so both folders are searched. Hidden lock files may stay.
    for (const char* folder : {"inner", "outer"}) {
      for (const auto& entry : fs::directory_iterator(pathOf(folder))) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(!name.starts_with(".") || name.ends_with(".lock"))
            << "a temporary file is left: " << name;
      }
    }
  }
}

TEST_F(ProfileFileKinds, ALinkOfAnotherUserIsNeverFollowedForAWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  putFile("target.ini", kOld);
  link(pathOf("target.ini"), "control.ini");
  // lchown changes the owner of the link itself. chown would follow it and change the target, and
  // the link would still belong to the caller.
  ASSERT_EQ(lchown(pathOf("control.ini").c_str(), 65534, 65534), 0);
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, "control.ini"), 1u) << "reading it is harmless";
  EXPECT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), FALSE);
  // A refused write must neither change the target nor replace the link by a file, hence this
  // check and the next.
  EXPECT_EQ(fileBytes("target.ini"), kOld);
  EXPECT_TRUE(fs::is_symlink(pathOf("control.ini")));
}

}  // namespace
