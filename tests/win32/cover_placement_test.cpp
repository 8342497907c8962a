// The cover windows of the monitors beside the saver's own.
#include "win32/cover_placement.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  std::vector<ScreenRect> monitors;
  ScreenRect saver;  // the primary monitor, where the module's window goes
  std::vector<ScreenRect> covers;
};

const Case kCases[] = {
    {"one monitor", {{0, 0, 1920, 1080}}, {0, 0, 1920, 1080}, {}},
    {"a second to the right",
     {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}},
     {0, 0, 1920, 1080},
     {{1920, 0, 3200, 1024}}},
    // Monitors left of or above the primary have negative coordinates.
    {"a second to the left, listed first",
     {{-1280, -200, 0, 824}, {0, 0, 1920, 1080}},
     {0, 0, 1920, 1080},
     {{-1280, -200, 0, 824}}},
    {"a second above",
     {{0, 0, 800, 600}, {0, -768, 1024, 0}},
     {0, 0, 800, 600},
     {{0, -768, 1024, 0}}},
    {"three in a row",
     {{0, 0, 800, 600}, {800, 0, 1600, 600}, {-800, 0, 0, 600}},
     {0, 0, 800, 600},
     {{800, 0, 1600, 600}, {-800, 0, 0, 600}}},
    {"a mirror of the primary", {{0, 0, 800, 600}, {0, 0, 800, 600}}, {0, 0, 800, 600}, {}},
    {"a mirror of the second",
     {{0, 0, 800, 600}, {800, 0, 1440, 480}, {800, 0, 1440, 480}},
     {0, 0, 800, 600},
     {{800, 0, 1440, 480}}},
    {"a smaller monitor inside the primary",
     {{0, 0, 800, 600}, {0, 0, 640, 480}},
     {0, 0, 800, 600},
     {}},
    // A larger mirror shows more than the saver covers: it is covered whole.
    {"a larger monitor over the primary",
     {{0, 0, 800, 600}, {0, 0, 1024, 768}},
     {0, 0, 800, 600},
     {{0, 0, 1024, 768}}},
    {"overlapping the primary's edge",
     {{0, 0, 800, 600}, {700, 0, 1500, 600}},
     {0, 0, 800, 600},
     {{700, 0, 1500, 600}}},
    {"an empty monitor", {{0, 0, 800, 600}, {800, 0, 800, 600}}, {0, 0, 800, 600}, {}},
    {"no monitors listed", {}, {0, 0, 800, 600}, {}},
};

TEST(CoverPlacement, EveryMonitorTheSaverLeavesOpenGetsOneCover) {
  for (const Case& c : kCases) {
    std::vector<ScreenRect> covers = PlaceCovers(c.monitors, c.saver);
    ASSERT_EQ(covers.size(), c.covers.size()) << c.name;
    for (size_t i = 0; i < covers.size(); ++i) {
      EXPECT_EQ(covers[i], c.covers[i]) << c.name << ", cover " << i;
    }
  }
}

}  // namespace
