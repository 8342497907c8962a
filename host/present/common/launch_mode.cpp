/*
 * Settles a command line and the XSCREENSAVER_WINDOW value into one LaunchMode, without reading
 * the environment or opening a display. settleLaunchMode takes off the leading --daemonize and
 * --scale words and hands the rest to settleArguments, which picks help, version, a hack or the
 * module. Both steps write to the same optional scale, so a --scale among a hack's arguments
 * replaces an earlier one. A value that cannot be read ends the work at once through refuse(),
 * which carries the message.
 */
#include "host/present/common/launch_mode.h"

#include <array>
#include <charconv>

#include "host/present/common/screen_scale.h"
#include "host/present/common/startup.h"
#include "host/seam/windows_charset.h"

namespace host {

namespace {

// X resource ids carry no more than 29 bits.
constexpr uint32_t kLargestWindowId = 0x1FFFFFFF;

// The saver's own switch; a hack always runs the saver.
constexpr const char* kSaverCommandLine = "/s";

// isOneOf takes arrays of exactly two names, so a third spelling means changing its parameter type
// as well.
constexpr std::array<const char*, 2> kRootNames = {"-root", "--root"};
constexpr std::array<const char*, 2> kWindowIdNames = {"-window-id", "--window-id"};
constexpr const char* kScaleName = "--scale";
constexpr const char* kDaemonizeName = "--daemonize";

bool isOneOf(const std::string& argument, const std::array<const char*, 2>& names) {
  for (const char* name : names) {
    if (argument == name) return true;
  }
  return false;
}

// Asked of the first argument alone: it decides whether the whole line is parsed strictly as a
// hack's or goes to the module.
bool isHackArgument(const std::string& argument) {
  return isOneOf(argument, kRootNames) || isOneOf(argument, kWindowIdNames);
}

LaunchMode refuse(std::string error) {
  LaunchMode mode;
  mode.action = LaunchAction::Refuse;
  mode.error = std::move(error);
  return mode;
}

// Reads the value of the --scale at `at` into `scale`; an error, or empty.
std::string takeScale(const std::vector<std::string>& arguments, size_t* at,
                      std::optional<int>* scale) {
  if (*at + 1 == arguments.size()) return std::string(kScaleName) + " needs auto or 1 to 8";
  // Moves the caller's index onto the value, so that the caller's own loop step then passes it.
  const std::string& value = arguments[++*at];
  *scale = parseScale(value);
  // Tests whether a value is present, not what it is: "auto" gives kAutoScale, which is 0 and
  // still valid.
  if (!*scale) return "--scale \"" + value + "\" is neither auto nor a whole number from 1 to 8";
  return {};
}

LaunchMode hack(std::optional<uint32_t> window) {
  LaunchMode mode;
  mode.action = LaunchAction::RunHack;
  mode.commandLine = kSaverCommandLine;
  mode.window = window;
  return mode;
}

// The window the daemon or locker gave in XSCREENSAVER_WINDOW.
LaunchMode hackInGivenWindow(std::string_view value) {
  std::optional<uint32_t> window = parseWindowId(value);
  if (!window) {
    return refuse("XSCREENSAVER_WINDOW=\"" + std::string(value) +
                  "\" is not a window id (decimal or 0x hex)");
  }
  return hack(window);
}

}  // namespace

// "0x1A" loses its prefix and is read in base 16 as 26. A bare "0x" is too short to lose it, so
// base 10 stops at the 'x' and the text is turned down.
std::optional<uint32_t> parseWindowId(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  // from_chars takes neither a sign nor blanks; ten digits hold any id.
  if (text.empty() || text.size() > 10) return std::nullopt;
  // 64 bits, because ten digits can pass 32 bits (9999999999 does); the limit check below then
  // sees the true number, not a wrapped one.
  uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The end must be reached too, since from_chars succeeds on "12ab" after reading just the 12.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value == 0 || value > kLargestWindowId) return std::nullopt;
  return static_cast<uint32_t>(value);
}

bool isSaverSwitch(std::string_view commandLine) {
  for (const char* saverSwitch : {"/s", "-s", "s"}) {
    if (equalIgnoringCase(commandLine, saverSwitch)) return true;
  }
  return false;
}

namespace {

LaunchMode settleArguments(const std::vector<std::string>& arguments, const char* screensaverWindow,
                           std::optional<int>* scale) {
  // A variable that is set but empty counts as not given.
  const bool windowGiven = screensaverWindow && *screensaverWindow;
  // Help and version count only when they stand alone; beside other words they become part of the
  // module's command line.
  if (arguments.size() == 1 && arguments[0] == "--help") {
    return LaunchMode{LaunchAction::ShowUsage, {}, {}, {}, {}};
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    return LaunchMode{LaunchAction::ShowVersion, {}, {}, {}, {}};
  }
  if (!arguments.empty() && isHackArgument(arguments[0])) {
    // Settings previews add a window id to the command the daemon runs
    // ("--root --window-id ID"): the id given wins.
    bool root = false;
    std::optional<uint32_t> window;
    // Each option that takes a value advances i past it. A repeated window id or scale overwrites
    // the one before, so the last holds.
    for (size_t i = 0; i < arguments.size(); ++i) {
      const std::string& argument = arguments[i];
      if (isOneOf(argument, kRootNames)) {
        root = true;
        continue;
      }
      if (argument == kScaleName) {
        std::string error = takeScale(arguments, &i, scale);
        if (!error.empty()) return refuse(std::move(error));
        continue;
      }
      if (!isOneOf(argument, kWindowIdNames)) {
        return refuse("unexpected argument \"" + argument + "\"");
      }
      if (i + 1 == arguments.size()) return refuse(argument + " needs a window id");
      // The next word is taken as the id whatever it looks like: "-window-id -root" is refused,
      // not read as two options.
      window = parseWindowId(arguments[++i]);
      if (!window) {
        return refuse("\"" + arguments[i] + "\" is not a window id (decimal or 0x hex)");
      }
    }
    if (window) return hack(window);
    // The daemon asks for the root and gives its own window in the
    // environment: for a hack, that window is the screen.
    if (root && windowGiven) return hackInGivenWindow(screensaverWindow);
    // Reached only with a root option and no window in the environment: a window id option would
    // have returned or been refused above.
    return hack(std::nullopt);
  }
  std::string commandLine = joinCommandLine(arguments);
  // Under a daemon the saver is what is wanted; any other command line (the
  // configure dialog, say) means what it always means.
  if (windowGiven && (commandLine.empty() || isSaverSwitch(commandLine))) {
    return hackInGivenWindow(screensaverWindow);
  }
  // The action stays at its default, RunModule.
  LaunchMode mode;
  mode.commandLine = commandLine;
  return mode;
}

}  // namespace

LaunchMode settleLaunchMode(const std::vector<std::string>& given, const char* screensaverWindow) {
  // The program's own --scale and --daemonize go before the module's
  // command line.
  std::optional<int> scale;
  bool daemonize = false;
  size_t first = 0;
  // With "--daemonize --scale 2 /s", index 0 sets daemonize, index 1 takes the 2 and moves to 2,
  // and the loop stops at 3, leaving "/s".
  for (; first < given.size(); ++first) {
    if (given[first] == kDaemonizeName) {
      daemonize = true;
      continue;
    }
    // The first other word ends the program's own options, so in "/c --scale 2" the scale stays in
    // the module's command line.
    if (given[first] != kScaleName) break;
    std::string error = takeScale(given, &first, &scale);
    if (!error.empty()) return refuse(std::move(error));
  }
  // The rest may be empty, which runs the module with no arguments, or the saver when a window is
  // given.
  LaunchMode mode = settleArguments({given.begin() + static_cast<long>(first), given.end()},
                                    screensaverWindow, &scale);
  // The other actions draw nothing, so they keep both fields at their defaults.
  if (mode.action == LaunchAction::RunModule || mode.action == LaunchAction::RunHack) {
    mode.scale = scale;
    mode.daemonize = daemonize;
  }
  return mode;
}

void hackScreenSize(int windowWidth, int windowHeight, int* screenWidth, int* screenHeight) {
  // One short side replaces both: an 800x300 window gets 640x480, not 800x480.
  if (windowWidth < kHackMinScreenWidth || windowHeight < kHackMinScreenHeight) {
    *screenWidth = kHackMinScreenWidth;
    *screenHeight = kHackMinScreenHeight;
    return;
  }
  *screenWidth = windowWidth;
  *screenHeight = windowHeight;
}

std::string launchUsage() {
  // The range 1 to 8 is written out here and in takeScale's messages, so a change to kMaxScale has
  // to be carried to both by hand.
  return "Usage: keldoran [--daemonize] [--scale N] [COMMAND LINE]\n"
         "       keldoran -root | -window-id ID [--scale N]\n"
         "       keldoran --help | --version\n"
         "\n"
         "Keldoran, a chalkboard screen saver. The arguments are the saver's own\n"
         "command line: /s runs the saver, /c (or anything else) its configure dialog.\n"
         "\n"
         "As a hack of xscreensaver or the saver of xsecurelock it draws the saver\n"
         "into the window they give: the one in XSCREENSAVER_WINDOW, the root window\n"
         "(-root, --root) or window ID (-window-id ID, --window-id ID, decimal or 0x\n"
         "hex). It then takes no input and ends on SIGTERM or when the window goes.\n"
         "\n"
         "--scale N (1 to 8, or auto: the default) draws the saver N times as large,\n"
         "each pixel a square of N by N; auto as Xft.dpi or the monitor's size asks.\n"
         "--daemonize: keldoran ends with 0 once the saver holds the screen (the grabs\n"
         "on X, the lock on Wayland) and the saver goes on in the background.\n"
         "\n"
         "Environment: KELDORAN_WINDOWED=1 (the saver in a window), KELDORAN_SCREEN=WxH,\n"
         "KELDORAN_SCALE=N (as --scale), KELDORAN_PROFILE_DIR=DIR (where control.ini\n"
         "lives), KELDORAN_TRACE=FILE.\n"
         "See keldoran(6).\n";
}

}  // namespace host
