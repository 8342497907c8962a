// What `keldoran` does with its arguments and environment, settled before
// the module sees its command line: the module as usual, the program's own
// --help or --version, or a hack that draws the saver into a window someone
// else owns (xscreensaver's daemon and settings preview, xsecurelock).
// Pure: the caller reads the environment and acts on the answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class LaunchAction {
  RunModule,    // the arguments are the module's command line
  RunHack,      // the module's saver, drawn into `window` (or the root window)
  ShowUsage,    // --help
  ShowVersion,  // --version
  Refuse,       // a hack argument that cannot be read: `error` says why
};

struct LaunchMode {
  LaunchAction action = LaunchAction::RunModule;
  std::string commandLine;  // what WinMain is given
  // RunHack: the X window to draw in; none means the screen's root window.
  std::optional<uint32_t> window;
  // --scale: the magnification asked for (kAutoScale for "auto"); none
  // when not given.
  std::optional<int> scale;
  std::string error;
  // --daemonize: the started process ends once the saver holds the screen.
  bool daemonize = false;
};

// `screensaverWindow` is $XSCREENSAVER_WINDOW (null when unset). A
// "--scale N" before the command line, or among a hack's arguments, is
// the program's own, never the module's.
LaunchMode settleLaunchMode(const std::vector<std::string>& arguments,
                            const char* screensaverWindow);

// An X window id in decimal or 0x hex; none when malformed, 0 or beyond
// the 29 bits X gives resource ids.
std::optional<uint32_t> parseWindowId(std::string_view text);

// "/s", "-s" or "s" in any case: the module will run as the saver.
bool isSaverSwitch(std::string_view commandLine);

// The smallest screen a hack shows: a smaller window (a settings preview)
// shows this screen scaled down, so the board and its writing fit.
inline constexpr int kHackMinScreenWidth = 640;
inline constexpr int kHackMinScreenHeight = 480;

// The emulated screen a hack shows in a window of this size: the window's
// own size, or the smallest screen when the window is narrower or lower.
void hackScreenSize(int windowWidth, int windowHeight, int* screenWidth, int* screenHeight);

// The text of `keldoran --help`.
std::string launchUsage();

}  // namespace host
