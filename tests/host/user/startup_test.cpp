// Start-up: the machine WinMain finds, its arguments and its result.
#include "host/present/common/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"
#include "host/present/common/instance_lock.h"
#include "host/present/headless/headless_presenter.h"

namespace {

// The show command starts at -1, which differs from SW_SHOWNORMAL, so a WinMain that was not
// called cannot pass for one that was.
struct Seen {
  HINSTANCE instance;
  HINSTANCE previous;
  std::string commandLine;
  int showCommand = -1;
  POINT cursor{};
  int screenWidth = 0;
} seen;

// Asks for the cursor and the screen width while the module is running, since these belong to the
// machine that was prepared for it.
int PASCAL recordingWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  seen.instance = instance;
  seen.previous = previous;
  seen.commandLine = commandLine;
  seen.showCommand = show;
  GetCursorPos(&seen.cursor);
  seen.screenWidth = GetSystemMetrics(SM_CXSCREEN);
  return 5;
}

TEST(Startup, JoinsTheArgumentsWithSingleBlanks) {
  EXPECT_EQ(host::joinCommandLine({}), "");
  EXPECT_EQ(host::joinCommandLine({"/s"}), "/s");
  // The empty argument keeps its place, which leaves two blanks in a row, and "a b" is not quoted.
  EXPECT_EQ(host::joinCommandLine({"/c", "", "a b"}), "/c  a b");
}

TEST(Startup, RunsWinMainOnAPreparedMachineAndReturnsItsResult) {
  std::string folder =
      (std::filesystem::temp_directory_path() / "keldoran-startup-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `folder` holds the real path from here on.
  ASSERT_TRUE(mkdtemp(folder.data()));
  for (bool otherCopy : {false, true}) {
    SCOPED_TRACE(otherCopy ? "another copy holds the lock" : "the first copy");
    host::resetHost();
    host::HeadlessPresenter presenter;
    std::optional<host::InstanceLock> first;
    std::string lockPath = host::profileLockPath(folder);
    // Holding the lock stands for another running copy. The optional belongs to one pass of the
    // loop, so the lock is released when the pass ends.
    if (otherCopy) first.emplace(lockPath);
    host::StartupSettings settings;
    settings.screenWidth = 320;
    settings.screenHeight = 200;
    settings.profileDirectory = folder;
    settings.lockPath = lockPath;
    settings.commandLine = "/s";
    // Clears what the previous pass recorded.
    seen = Seen{};
    EXPECT_EQ(host::runModule(recordingWinMain, nullptr, 0, settings, presenter), 5);
    EXPECT_TRUE(seen.instance);
    EXPECT_EQ(seen.previous != HINSTANCE(), otherCopy);
    EXPECT_EQ(seen.commandLine, "/s");
    EXPECT_EQ(seen.showCommand, SW_SHOWNORMAL);
    // Half of the 320 by 200 screen set above: 160 and 100.
    EXPECT_EQ(seen.cursor.x, 160) << "the cursor starts at the centre";
    EXPECT_EQ(seen.cursor.y, 100);
    EXPECT_EQ(seen.screenWidth, 320);
    EXPECT_EQ(host::profileDirectory(), folder);
  }
  host::resetHost();
  std::filesystem::remove_all(folder);
}

}  // namespace
