// What keldoran makes of its arguments and XSCREENSAVER_WINDOW.
#include "host/present/common/launch_mode.h"

#include <gtest/gtest.h>

#include "host/present/common/screen_scale.h"

namespace {

using host::LaunchAction;

// One row of the table below: the arguments and the environment value go into settleLaunchMode,
// and the last three fields are what must come back. In a row that expects Refuse, commandLine and
// window are not compared, because the loop stops after looking at the error text.
struct Case {
  const char* name;
  // The program's own name is not among them: a start without arguments is an empty list.
  std::vector<std::string> arguments;
  const char* screensaverWindow;  // null: unset
  LaunchAction action;
  // What the module is handed. For RunModule it is the arguments joined by one blank, so {"/c",
  // "x"} becomes "/c x"; for RunHack it is "/s" however the hack was asked for; for usage and
  // version it is empty.
  std::string commandLine;
  // Empty when no window was named. A window id of zero is refused, not passed on, so an empty
  // optional and a value of 0 cannot be confused.
  std::optional<uint32_t> window;
};

// The rows fix an order of precedence. A window id among the arguments beats the environment, and
// the last one given holds. The environment alone turns an empty command line or -S into RunHack,
// but leaves /c to the module. The hack arguments count only at the front: "/s -root" goes to the
// module whole, while "-root /s" is refused because nothing else may follow them. A row added here
// needs no other change to be run.
const Case kCases[] = {
    {"no arguments", {}, nullptr, LaunchAction::RunModule, "", {}},
    {"the saver", {"/s"}, nullptr, LaunchAction::RunModule, "/s", {}},
    {"the configure dialog", {"/c"}, nullptr, LaunchAction::RunModule, "/c", {}},
    {"arguments joined", {"/c", "x"}, nullptr, LaunchAction::RunModule, "/c x", {}},
    {"help", {"--help"}, nullptr, LaunchAction::ShowUsage, "", {}},
    {"version", {"--version"}, nullptr, LaunchAction::ShowVersion, "", {}},
    {"help under a daemon", {"--help"}, "0x400001", LaunchAction::ShowUsage, "", {}},
    {"help with more reaches the module",
     {"--help", "/s"},
     nullptr,
     LaunchAction::RunModule,
     "--help /s",
     {}},
    {"short help is the module's", {"-h"}, nullptr, LaunchAction::RunModule, "-h", {}},
    {"root", {"-root"}, nullptr, LaunchAction::RunHack, "/s", {}},
    {"long root", {"--root"}, nullptr, LaunchAction::RunHack, "/s", {}},
    {"root under xscreensaver", {"--root"}, "0x400001", LaunchAction::RunHack, "/s", 0x400001},
    {"root under xsecurelock, decimal", {"-root"}, "4194305", LaunchAction::RunHack, "/s", 4194305},
    {"window id in hex",
     {"-window-id", "0x2a00007"},
     nullptr,
     LaunchAction::RunHack,
     "/s",
     0x2a00007},
    {"window id in capital hex",
     {"--window-id", "0X2A00007"},
     nullptr,
     LaunchAction::RunHack,
     "/s",
     0x2a00007},
    {"window id in decimal",
     {"--window-id", "44040199"},
     nullptr,
     LaunchAction::RunHack,
     "/s",
     44040199},
    {"window id beats the environment",
     {"-window-id", "0x123"},
     "0x400001",
     LaunchAction::RunHack,
     "/s",
     0x123},
    {"the environment alone", {}, "0x400001", LaunchAction::RunHack, "/s", 0x400001},
    {"the environment and the saver switch",
     {"-S"},
     "0x400001",
     LaunchAction::RunHack,
     "/s",
     0x400001},
    {"the environment leaves the configure dialog alone",
     {"/c"},
     "0x400001",
     LaunchAction::RunModule,
     "/c",
     {}},
    {"an empty environment value is unset", {}, "", LaunchAction::RunModule, "", {}},
    {"a bad environment value", {}, "window", LaunchAction::Refuse, "", {}},
    {"a bad environment value with root", {"-root"}, "0x", LaunchAction::Refuse, "", {}},
    {"window id missing", {"-window-id"}, nullptr, LaunchAction::Refuse, "", {}},
    {"window id not a number", {"-window-id", "abc"}, nullptr, LaunchAction::Refuse, "", {}},
    {"window id zero", {"--window-id", "0"}, nullptr, LaunchAction::Refuse, "", {}},
    {"window id negative", {"--window-id", "-5"}, nullptr, LaunchAction::Refuse, "", {}},
    {"window id with a blank", {"--window-id", " 5"}, nullptr, LaunchAction::Refuse, "", {}},
    {"window id past 29 bits",
     {"--window-id", "0x20000000"},
     nullptr,
     LaunchAction::Refuse,
     "",
     {}},
    {"window id far too long",
     {"--window-id", "123456789012345678901"},
     nullptr,
     LaunchAction::Refuse,
     "",
     {}},
    {"a settings preview's root and window id",
     {"--root", "--window-id", "0x400E22"},
     "0x400E22",
     LaunchAction::RunHack,
     "/s",
     0x400e22},
    {"window id then root",
     {"-window-id", "5", "-root"},
     "0x400001",
     LaunchAction::RunHack,
     "/s",
     5},
    {"root twice", {"-root", "--root"}, nullptr, LaunchAction::RunHack, "/s", {}},
    {"the last window id",
     {"-window-id", "5", "-window-id", "6"},
     nullptr,
     LaunchAction::RunHack,
     "/s",
     6},
    {"root then a bad window id",
     {"--root", "--window-id", "x"},
     nullptr,
     LaunchAction::Refuse,
     "",
     {}},
    {"root then a window id missing",
     {"--root", "--window-id"},
     nullptr,
     LaunchAction::Refuse,
     "",
     {}},
    {"window id then more", {"-window-id", "5", "/s"}, nullptr, LaunchAction::Refuse, "", {}},
    {"root then more", {"-root", "/s"}, nullptr, LaunchAction::Refuse, "", {}},
    {"root later is the module's",
     {"/s", "-root"},
     nullptr,
     LaunchAction::RunModule,
     "/s -root",
     {}},
};

// Runs the whole table through settleLaunchMode. The checks are EXPECT ones, so a row that fails
// does not keep the later rows from running.
TEST(LaunchMode, SettlesEachCase) {
  for (const Case& c : kCases) {
    // The checks below do not print the row themselves; the trace adds its name to their failures
    // until this pass of the loop ends.
    SCOPED_TRACE(c.name);
    host::LaunchMode mode = host::settleLaunchMode(c.arguments, c.screensaverWindow);
    EXPECT_EQ(mode.action, c.action);
    // A refusal must explain itself in a message of one line, without a newline even at its end.
    // The wording is left open, so messages can be changed without touching the table.
    if (c.action == LaunchAction::Refuse) {
      EXPECT_FALSE(mode.error.empty());
      EXPECT_EQ(mode.error.find('\n'), std::string::npos);
      // Nothing is promised about the other fields after a refusal, so they are not compared.
      continue;
    }
    EXPECT_EQ(mode.commandLine, c.commandLine);
    EXPECT_EQ(mode.window, c.window);
  }
}

// --scale is the program's: before the module's command line, or among a
// hack's arguments.
TEST(LaunchMode, TakesTheScaleBeforeTheCommandLineOrAmongTheHacksArguments) {
  // The window is not compared in this table: the row with "--window-id 5" checks only that the
  // scale before it was taken and that the hack still runs.
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    LaunchAction action;
    std::string commandLine;
    // Empty means that no scale was given, which is not the same as "auto": that comes back as
    // kAutoScale. The row before help expects it empty although 2 was given, because showing the
    // usage carries no scale.
    std::optional<int> scale;
  } cases[] = {
      {"none", {"/s"}, LaunchAction::RunModule, "/s", std::nullopt},
      {"before the saver", {"--scale", "2", "/s"}, LaunchAction::RunModule, "/s", 2},
      {"auto", {"--scale", "auto", "/c"}, LaunchAction::RunModule, "/c", host::kAutoScale},
      {"alone", {"--scale", "3"}, LaunchAction::RunModule, "", 3},
      {"the last holds", {"--scale", "2", "--scale", "1", "/s"}, LaunchAction::RunModule, "/s", 1},
      {"after the command line it is the module's",
       {"/s", "--scale", "2"},
       LaunchAction::RunModule,
       "/s --scale 2",
       std::nullopt},
      {"after root", {"--root", "--scale", "2"}, LaunchAction::RunHack, "/s", 2},
      {"before root", {"--scale", "4", "-root"}, LaunchAction::RunHack, "/s", 4},
      {"between root and a window id",
       {"--root", "--scale", "1", "--window-id", "5"},
       LaunchAction::RunHack,
       "/s",
       1},
      {"before help", {"--scale", "2", "--help"}, LaunchAction::ShowUsage, "", std::nullopt},
      {"missing", {"--scale"}, LaunchAction::Refuse, "", std::nullopt},
      {"missing after root", {"--root", "--scale"}, LaunchAction::Refuse, "", std::nullopt},
      {"zero", {"--scale", "0", "/s"}, LaunchAction::Refuse, "", std::nullopt},
      {"nine", {"--root", "--scale", "9"}, LaunchAction::Refuse, "", std::nullopt},
      {"not a number", {"--scale", "big", "/s"}, LaunchAction::Refuse, "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With a null environment value, a RunHack result can come only from the arguments.
    host::LaunchMode mode = host::settleLaunchMode(c.arguments, nullptr);
    EXPECT_EQ(mode.action, c.action);
    if (c.action == LaunchAction::Refuse) {
      // The message has to name the switch, so a refusal for some other reason does not pass for a
      // refused scale. The message is also printed when this fails.
      EXPECT_NE(mode.error.find("--scale"), std::string::npos) << mode.error;
      continue;
    }
    EXPECT_EQ(mode.commandLine, c.commandLine);
    EXPECT_EQ(mode.scale, c.scale);
  }
}

// --daemonize is the program's too: before the module's command line,
// with --scale in either order; after it, it is the module's text.
TEST(LaunchMode, TakesDaemonizeBeforeTheCommandLine) {
  // No row here expects a refusal, so each field is compared in each row.
  struct {
    const char* name;
    std::vector<std::string> arguments;
    LaunchAction action;
    std::string commandLine;
    // True only when the switch stood before the module's command line or among a hack's
    // arguments; in "/s --daemonize" it stays false.
    bool daemonize;
  } cases[] = {
      {"before the saver", {"--daemonize", "/s"}, LaunchAction::RunModule, "/s", true},
      {"with the scale after", {"--daemonize", "--scale", "2", "/s"}, LaunchAction::RunModule,
       "/s", true},
      {"with the scale before", {"--scale", "2", "--daemonize", "/s"}, LaunchAction::RunModule,
       "/s", true},
      {"after the command line", {"/s", "--daemonize"}, LaunchAction::RunModule,
       "/s --daemonize", false},
      {"none", {"/s"}, LaunchAction::RunModule, "/s", false},
      {"a hack", {"--daemonize", "--root"}, LaunchAction::RunHack, "/s", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host::LaunchMode mode = host::settleLaunchMode(c.arguments, nullptr);
    EXPECT_EQ(mode.action, c.action);
    // Together with the flag this shows that the switch is taken out and not just noticed:
    // "--daemonize /s" leaves "/s", but "/s --daemonize" stays whole.
    EXPECT_EQ(mode.commandLine, c.commandLine);
    EXPECT_EQ(mode.daemonize, c.daemonize);
  }
}

// Window ids have 29 bits. The largest, 0x1FFFFFFF, is 536870911 in decimal, and both spellings
// must give the same number.
TEST(LaunchMode, TheLargestWindowIdIsRead) {
  EXPECT_EQ(host::parseWindowId("0x1FFFFFFF"), 0x1FFFFFFFu);
  EXPECT_EQ(host::parseWindowId("536870911"), 0x1FFFFFFFu);
  // One more is 2 to the power of 29 and needs a thirtieth bit, so it is refused, not cut down to
  // fit.
  EXPECT_EQ(host::parseWindowId("536870912"), std::nullopt);
}

// The two sides are not raised one by one. When either is too small, both are replaced: 1000x300
// becomes 640x480, not 1000x480, and 639x2000 becomes 640x480 as well.
TEST(LaunchMode, AHackShowsAtLeastTheSmallestScreen) {
  struct {
    int width, height, screenWidth, screenHeight;
  } sizes[] = {
      {1920, 1080, 1920, 1080}, {640, 480, 640, 480},  {320, 240, 640, 480},
      {1000, 300, 640, 480},    {639, 2000, 640, 480}, {0, 0, 640, 480},
  };
  for (const auto& s : sizes) {
    // Neither -1 is an expected result, so a side that hackScreenSize leaves unwritten shows up as
    // a failure.
    int width = -1;
    int height = -1;
    host::hackScreenSize(s.width, s.height, &width, &height);
    EXPECT_EQ(width, s.screenWidth) << s.width << "x" << s.height;
    EXPECT_EQ(height, s.screenHeight) << s.width << "x" << s.height;
  }
}

TEST(LaunchMode, UsageNamesItselfAndTheHackArguments) {
  std::string usage = host::launchUsage();
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins with these words.
  EXPECT_EQ(usage.rfind("Usage: keldoran", 0), 0u);
  // This also matches inside "--window-id", so the usage may show either spelling.
  EXPECT_NE(usage.find("-window-id"), std::string::npos);
  EXPECT_NE(usage.find("XSCREENSAVER_WINDOW"), std::string::npos);
}

}  // namespace
