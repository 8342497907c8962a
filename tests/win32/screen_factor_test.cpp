// How many times the saver's screen is magnified on a monitor.
#include "win32/screen_factor.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  int dpi;
  int width;
  int height;
  // Unset and set but empty are separate inputs, though the rows expect the density to decide in
  // both.
  std::optional<std::string_view> asked;  // KELDORAN_SCALE
  int factor;
};

// The density's factor is dpi / 96 rounded: 120 gives 1.25 and so 1, 144 gives 1.5 and so 2. The
// factor then drops until the divided screen holds 640x480: 1920x1200 at 3 is only 640x400, at 2
// it is 960x600. An asked factor is lowered the same way, 4 on 1920x1080 ending at 2, but one
// outside 1 to 8 is ignored rather than clamped, so "9" at 96 dpi gives 1.
const Case kCases[] = {
    {"96 dots per inch: nothing changes", 96, 1920, 1080, std::nullopt, 1},
    {"125 %: nearer 1 than 2", 120, 1920, 1080, std::nullopt, 1},
    {"150 %: half way rounds up", 144, 1920, 1080, std::nullopt, 2},
    {"175 %", 168, 3840, 2160, std::nullopt, 2},
    {"200 %", 192, 3840, 2160, std::nullopt, 2},
    {"250 %: half way rounds up", 240, 3840, 2160, std::nullopt, 3},
    {"300 %", 288, 3840, 2160, std::nullopt, 3},
    {"a density Windows does not tell", 0, 1920, 1080, std::nullopt, 1},
    {"beyond 800 %: at most 8", 1200, 8192, 8192, std::nullopt, 8},
    {"200 % on 1280x960: 640x480 is still whole", 192, 1280, 960, std::nullopt, 2},
    {"200 % on 1024x768: 512x384 is too small", 192, 1024, 768, std::nullopt, 1},
    {"300 % on 1920x1200: lowered to 2", 288, 1920, 1200, std::nullopt, 2},
    {"KELDORAN_SCALE=1 on a 200 % monitor", 192, 3840, 2160, "1", 1},
    {"KELDORAN_SCALE=2 on a 96 dpi monitor", 96, 1920, 1080, "2", 2},
    {"KELDORAN_SCALE=4 lowered to what the screen holds", 96, 1920, 1080, "4", 2},
    {"KELDORAN_SCALE=auto", 192, 3840, 2160, "auto", 2},
    {"KELDORAN_SCALE empty: as the density says", 192, 3840, 2160, "", 2},
    {"KELDORAN_SCALE=0: not a factor", 96, 3840, 2160, "0", 1},
    {"KELDORAN_SCALE=9: beyond 8", 96, 8192, 8192, "9", 1},
    {"KELDORAN_SCALE=12", 96, 8192, 8192, "12", 1},
    {"KELDORAN_SCALE=2x", 96, 3840, 2160, "2x", 1},
    {"KELDORAN_SCALE= 2", 96, 3840, 2160, " 2", 1},
};

TEST(ScreenFactor, IsTheNearestWholeDensityOrTheAskedOneWithinWhatTheScreenHolds) {
  for (const Case& c : kCases) {
    // EXPECT lets the remaining rows run after a mismatch, and the name tells which row failed.
    EXPECT_EQ(ChooseScreenFactor(c.dpi, c.width, c.height, c.asked), c.factor) << c.name;
  }
}

}  // namespace
