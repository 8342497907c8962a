/*
 * Checks that chooseMonitor gives an index into the list: the primary monitor's, else that of the
 * largest area. An empty list also gives 0, so that index is valid only if the list has entries.
 */
#include "host/present/display/monitor_choice.h"

#include <gtest/gtest.h>

namespace host::display {
namespace {

TEST(MonitorChoice, ThePrimaryElseTheLargestElseTheFirst) {
  const Monitor landscape{{0, 0, 1920, 1080}, 0};
  // The same area as the landscape one, 2073600 pixels, so only their order decides.
  const Monitor portrait{{1920, 0, 1080, 1920}, 0};
  const Monitor small{{0, 1080, 1280, 720}, 0};
  const Monitor big{{3000, 0, 3840, 2160}, 0};
  const Monitor smallPrimary{{0, 1080, 1280, 720}, 1};
  struct Case {
    const char* name;
    std::vector<Monitor> monitors;
    size_t expected;
  };
  const Case cases[] = {
      {"none", {}, 0},
      {"one", {landscape}, 0},
      {"the primary, though smaller", {big, smallPrimary}, 1},
      {"the largest without a primary", {small, big, landscape}, 1},
      {"the first of equals", {landscape, portrait}, 0},
      {"the first of equals, the other way round", {portrait, landscape}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseMonitor(c.monitors), c.expected) << c.name;
}

}  // namespace
}  // namespace host::display
