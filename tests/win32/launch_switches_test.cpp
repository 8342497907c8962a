// Today's start-up switches, settled before the module sees the line.
#include "win32/launch_switches.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Case {
  const char* line;
  Launch launch;
  const char* adapted;   // what the module is handed
  std::uint64_t window;  // the settings page's window
};

const Case kCases[] = {
    {"/p 1234", Launch::Preview, "", 1234},
    {"/P 1234", Launch::Preview, "", 1234},
    {"-p 1234", Launch::Preview, "", 1234},
    {"/p:1234", Launch::Preview, "", 1234},
    {"/p 18446744073709551615", Launch::Preview, "", UINT64_MAX},
    // A preview with no window, or a window written badly, has nowhere to
    // draw: it still is a preview, of no window.
    {"/p", Launch::Preview, "", 0},
    {"/p ", Launch::Preview, "", 0},
    {"/p 12x4", Launch::Preview, "", 0},
    {"/p -1234", Launch::Preview, "", 0},
    {"/p 1234 ", Launch::Preview, "", 0},
    {"/p 18446744073709551616", Launch::Preview, "", 0},
    {"/c:5678", Launch::Run, "/c", 5678},
    {"/C:5678", Launch::Run, "/C", 5678},
    {"-c:5678", Launch::Run, "-c", 5678},
    {"/c:", Launch::Run, "/c", 0},
    {"/c:0x10", Launch::Run, "/c", 0},
    {"/c", Launch::Run, "/c", 0},
    {"/s", Launch::Run, "/s", 0},
    {"/S", Launch::Run, "/S", 0},
    {"", Launch::Run, "", 0},
    // Only the switches themselves are today's: everything else stays the
    // module's to judge, blanks and all.
    {"p", Launch::Run, "p", 0},
    {"/px", Launch::Run, "/px", 0},
    {"/c 5678", Launch::Run, "/c 5678", 0},
    {" /p 1234", Launch::Run, " /p 1234", 0},
    {"/s /p", Launch::Run, "/s /p", 0},
};

TEST(LaunchSwitches, EachLineIsSettledAsTodaysWindowsMeansIt) {
  for (const Case& c : kCases) {
    std::string adapted(std::string(c.line).size() + 1, '?');
    LaunchRequest request = AdaptCommandLine(c.line, adapted.data());
    EXPECT_EQ(request.launch, c.launch) << "line \"" << c.line << '"';
    EXPECT_EQ(request.window, c.window) << "line \"" << c.line << '"';
    EXPECT_STREQ(adapted.c_str(), c.adapted) << "line \"" << c.line << '"';
  }
}

}  // namespace
