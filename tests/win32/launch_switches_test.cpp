// Today's start-up switches, settled before the module sees the line.
#include "win32/launch_switches.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* line;
  Launch launch;
  const char* adapted;  // what the module is handed
};

const Case kCases[] = {
    {"/p 1234", Launch::Preview, ""},
    {"/P 1234", Launch::Preview, ""},
    {"-p 1234", Launch::Preview, ""},
    {"/p:1234", Launch::Preview, ""},
    {"/p", Launch::Preview, ""},
    {"/c:5678", Launch::Run, "/c"},
    {"/C:5678", Launch::Run, "/C"},
    {"-c:5678", Launch::Run, "-c"},
    {"/c", Launch::Run, "/c"},
    {"/s", Launch::Run, "/s"},
    {"/S", Launch::Run, "/S"},
    {"", Launch::Run, ""},
    // Only the switches themselves are today's: everything else stays the
    // module's to judge, blanks and all.
    {"p", Launch::Run, "p"},
    {"/px", Launch::Run, "/px"},
    {"/c 5678", Launch::Run, "/c 5678"},
    {" /p 1234", Launch::Run, " /p 1234"},
    {"/s /p", Launch::Run, "/s /p"},
};

TEST(LaunchSwitches, EachLineIsSettledAsTodaysWindowsMeansIt) {
  for (const Case& c : kCases) {
    std::string adapted(std::string(c.line).size() + 1, '?');
    EXPECT_EQ(AdaptCommandLine(c.line, adapted.data()), c.launch) << "line \"" << c.line << '"';
    EXPECT_STREQ(adapted.c_str(), c.adapted) << "line \"" << c.line << '"';
  }
}

}  // namespace
