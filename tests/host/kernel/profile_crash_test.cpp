// Profile writes from several processes at once, and a writer that dies
// in the middle of a write.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "profile_fixture.h"
#include "winapi/host.h"

namespace {

using ProfileProcesses = ProfileFiles;

// The writer's number is part of the key, so the two sets never meet: w0k12 and w1k12.
std::string keyOf(int writer, int i) {
  std::ostringstream key;
  key << 'w' << writer << 'k' << i;
  return key.str();
}

// Runs `work` in a child process; returns its pid.
template <class Work>
pid_t spawn(Work work) {
  // The child works on a copy of the parent's memory, so its results come back through files and
  // its exit status; a test expectation failing there would not reach the parent. Leaving by _exit
  // keeps the child from returning into the test body and running the remaining tests. A failed
  // fork returns -1, which callers check for.
  pid_t pid = fork();
  if (pid == 0) {
    work();
    _exit(0);
  }
  return pid;
}

bool exitedCleanly(pid_t pid) {
  int status = 0;
  // Waits for the child and reaps it. Death by a signal counts as failure, just as a nonzero exit
  // status does.
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ProfileProcesses, TwoWritersOfDifferentKeysLoseNone) {
  constexpr int kKeys = 500;
  pid_t writers[2];
  // Both children are started before either is waited for, so that their writes can overlap in the
  // same section of the same file.
  for (int writer = 0; writer < 2; ++writer) {
    writers[writer] = spawn([writer] {
      for (int i = 0; i < kKeys; ++i) {
        // The value depends on the writer as well: for i = 3 they write 21 and 22, so a value
        // stored under the other's key is counted as lost too.
        std::string value = std::to_string(i * 7 + writer);
        if (!WritePrivateProfileString("Shared", keyOf(writer, i).c_str(), value.c_str(),
                                       "control.ini")) {
          _exit(1);
        }
      }
    });
    ASSERT_GT(writers[writer], 0);
  }
  for (pid_t pid : writers) EXPECT_TRUE(exitedCleanly(pid));
  int lost = 0;
  for (int writer = 0; writer < 2; ++writer) {
    for (int i = 0; i < kKeys; ++i) {
      // The default -1 becomes the largest UINT, far above the highest value written, 499 * 7 + 1
      // = 3494, so a missing key cannot pass for a present one.
      UINT value = GetPrivateProfileInt("Shared", keyOf(writer, i).c_str(), -1, "control.ini");
      if (value != static_cast<UINT>(i * 7 + writer)) ++lost;
    }
  }
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(visibleOrTemporaryFiles(), std::vector<std::string>{"control.ini"});
}

TEST_F(ProfileProcesses, AWriterKilledMidWriteLeavesTheOldOrTheNewFile) {
  // A file of some size, so that half of it is a real cut.
  const std::string filler(500, 'f');
  std::string original = "[Keep]\r\n";
  for (int i = 0; i < 200; ++i) {
    original += 'e';
    original += std::to_string(i) + "=" + filler + "\r\n";
  }
  putFile("control.ini", original);
  // A new section goes at the end, after an empty line.
  const std::string updated = original + "\r\n[Count]\r\nn=1\r\n";

  struct Row {
    const char* what;
    host::ProfileWriteStage stage;
    std::string expected;
  };
  const Row rows[] = {
      {"killed with the new file half written", host::ProfileWriteStage::HalfWritten, original},
      {"killed with the new file flushed, not yet in place", host::ProfileWriteStage::Flushed,
       original},
      {"killed just after the rename", host::ProfileWriteStage::Renamed, updated},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row needs the old bytes again, since a writer killed after the rename leaves the
    // updated file.
    putFile("control.ini", original);
    pid_t writer = spawn([&] {
      // The observer is set in the child's copy of the host, so the parent's own write further
      // down is not killed. SIGKILL cannot be caught, so the writer gets no chance to tidy up.
      host::current().kernel.profileWriteObserver = [&](host::ProfileWriteStage stage) {
        if (stage == row.stage) raise(SIGKILL);
      };
      WritePrivateProfileString("Count", "n", "1", "control.ini");
    });
    ASSERT_GT(writer, 0);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::string after = fileBytes("control.ini").value_or("<no file>");
    // Compared without printing: the file is large.
    EXPECT_TRUE(after == row.expected)
        << after.size() << " bytes instead of " << row.expected.size();
    // Room for the 500 filler characters and the terminator. e199 is the last entry of the
    // original, the first to suffer if the file were cut short.
    char last[501];
    GetPrivateProfileString("Keep", "e199", "", last, sizeof last, "control.ini");
    EXPECT_EQ(last, filler) << "the last old entry reads whole";
  }
  // The dead writers' lock went with them, and the next write clears the
  // temporary files they left.
  EXPECT_TRUE(WritePrivateProfileString("Count", "n", "2", "control.ini"));
  EXPECT_EQ(GetPrivateProfileInt("Count", "n", 0, "control.ini"), 2u);
  EXPECT_EQ(visibleOrTemporaryFiles(), std::vector<std::string>{"control.ini"});
}

}  // namespace
