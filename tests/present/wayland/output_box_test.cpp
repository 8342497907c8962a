#include <gtest/gtest.h>

#include "host/present/wayland/wl_outputs.h"

namespace host::wayland {
namespace {

// An output's place and size on the desktop, in logical pixels: what
// xdg-output says when it has spoken, else the mode turned and divided by
// the scale, as a compositor lays outputs out.
TEST(OutputBox, LogicalPixelsFromXdgOutputElseFromTheModeAndScale) {
  struct Case {
    const char* name;
    int modeWidth, modeHeight, transform, scale;
    bool logicalKnown;
    Box logical;
    Box expected;
  };
  const Case cases[] = {
      {"plain", 1920, 1080, 0, 1, false, {}, {10, 20, 1920, 1080}},
      {"scaled twice", 3840, 2160, 0, 2, false, {}, {10, 20, 1920, 1080}},
      {"a quarter turn", 1920, 1080, 1, 1, false, {}, {10, 20, 1080, 1920}},
      {"upside down", 1920, 1080, 2, 1, false, {}, {10, 20, 1920, 1080}},
      {"xdg-output's word wins",
       3840,
       2160,
       0,
       2,
       true,
       {1920, 0, 2560, 1440},
       {1920, 0, 2560, 1440}},
      {"an empty xdg-output size is no word",
       1920,
       1080,
       0,
       1,
       true,
       {5, 5, 0, 0},
       {10, 20, 1920, 1080}},
      {"no mode yet", 0, 0, 0, 1, false, {}, {10, 20, 0, 0}},
  };
  for (const Case& c : cases) {
    Output output;
    output.x = 10;
    output.y = 20;
    output.modeWidth = c.modeWidth;
    output.modeHeight = c.modeHeight;
    output.transform = c.transform;
    output.scale = c.scale;
    output.logicalKnown = c.logicalKnown;
    output.logical = c.logical;
    EXPECT_EQ(output.box(), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace host::wayland
