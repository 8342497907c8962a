// The factor the module's screen is magnified by: asked for, or from the
// display's density (Xft.dpi, else the monitor's physical size), lowered
// until the screen is at least 640x480.
#include "host/present/common/screen_scale.h"

#include <gtest/gtest.h>

namespace {

using host::kAutoScale;
using host::Size;

// What densityScale is given and the whole factor it must return. An Xft.dpi that is present is
// used even when the physical size says otherwise.
struct DensityCase {
  const char* name;
  std::optional<double> xftDpi;
  Size pixels;
  Size millimetres;
  int factor;
};

// The factor is the density divided by 96, rounded to the nearest whole number and kept from 1 to
// 8: 144 / 96 is 1.5 and gives 2, while 143 gives 1. Without Xft.dpi the density comes from pixels
// and millimetres: 3840 / 597 * 25.4 is about 163 dpi, or 1.7, which gives 2. Sizes that cannot be
// believed give 1, such as 160x90 mm, which is a proportion, or 200 mm for 7680 pixels, about 975
// dpi.
const DensityCase kDensityCases[] = {
    {"nothing known", std::nullopt, {1920, 1080}, {0, 0}, 1},
    {"Xft.dpi 96", 96, {3840, 2160}, {600, 340}, 1},
    {"Xft.dpi 192", 192, {3840, 2160}, {0, 0}, 2},
    {"Xft.dpi wins over the physical size", 96, {3840, 2160}, {600, 340}, 1},
    {"Xft.dpi 144 rounds up", 144, {2880, 1620}, {0, 0}, 2},
    {"Xft.dpi 143 rounds down", 143, {2880, 1620}, {0, 0}, 1},
    {"Xft.dpi 288", 288, {3840, 2160}, {0, 0}, 3},
    {"Xft.dpi below 96", 48, {1920, 1080}, {0, 0}, 1},
    {"Xft.dpi huge is at most 8", 5000, {1920, 1080}, {0, 0}, 8},
    {"27-inch 4K panel, 163 dpi", std::nullopt, {3840, 2160}, {597, 336}, 2},
    {"24-inch 1080p panel, 92 dpi", std::nullopt, {1920, 1080}, {531, 299}, 1},
    {"15.6-inch 4K laptop, 282 dpi", std::nullopt, {3840, 2160}, {345, 194}, 3},
    {"Xvfb's 96 dpi", std::nullopt, {3840, 2160}, {1016, 571}, 1},
    {"proportions in centimetres, 16x9", std::nullopt, {1920, 1080}, {160, 90}, 1},
    {"proportions in centimetres, 4x3", std::nullopt, {1024, 768}, {40, 30}, 1},
    {"a size of 0x0", std::nullopt, {3840, 2160}, {0, 0}, 1},
    {"width only", std::nullopt, {3840, 2160}, {597, 0}, 1},
    {"pixels far from square", std::nullopt, {3840, 2160}, {597, 170}, 1},
    {"denser than any screen", std::nullopt, {7680, 4320}, {200, 113}, 1},
    {"no pixels", std::nullopt, {0, 0}, {597, 336}, 1},
};

TEST(ScreenScale, DensityAsksForTheNearestWholeFactor) {
  for (const DensityCase& c : kDensityCases) {
    EXPECT_EQ(host::densityScale(c.xftDpi, c.pixels, c.millimetres), c.factor) << c.name;
  }
}

struct ChoiceCase {
  const char* name;
  int asked;
  int density;
  // The window pixels to be filled; divided by the factor they give the size of the module's
  // screen.
  Size room;
  int factor;
};

// The wanted factor goes down until the divided room is at least 640x480. In 5120x2880, 8 leaves
// 640x360 and 7 leaves 731x411, both too low; 6 leaves 853x480 and holds. It never goes below 1,
// even when the room itself is smaller than 640x480.
const ChoiceCase kChoiceCases[] = {
    {"auto takes the density", kAutoScale, 2, {3840, 2160}, 2},
    {"asked wins over the density", 1, 2, {3840, 2160}, 1},
    {"asked larger than the density", 3, 1, {3840, 2160}, 3},
    {"2 at 1920x1080 leaves 960x540", 2, 1, {1920, 1080}, 2},
    {"3 at 1920x1080 is lowered: 640x360 is too low", 3, 1, {1920, 1080}, 2},
    {"auto lowered too", kAutoScale, 3, {1920, 1080}, 2},
    {"exactly 640x480 at 2", 2, 1, {1280, 960}, 2},
    {"one pixel short", 2, 1, {1279, 960}, 1},
    {"8 at 8K leaves 960x540", 8, 1, {7680, 4320}, 8},
    {"8 at 5K is lowered to 6", 8, 1, {5120, 2880}, 6},
    {"a preview window stays at 1", kAutoScale, 2, {320, 240}, 1},
    {"a room of nothing", 4, 4, {0, 0}, 1},
    {"out of range asked is kept in range", 12, 1, {7680, 4320}, 8},
};

TEST(ScreenScale, ChoiceKeepsTheScreenAtLeast640x480) {
  for (const ChoiceCase& c : kChoiceCases) {
    EXPECT_EQ(host::chooseScale(c.asked, c.density, c.room), c.factor) << c.name;
  }
}

// The text has to match exactly: blanks, capitals, signs, fractions and a leading zero are
// refused, not tidied up.
TEST(ScreenScale, ParsesAutoAndOneToEight) {
  const struct {
    const char* text;
    std::optional<int> scale;
  } cases[] = {
      {"auto", kAutoScale}, {"1", 1},   {"8", 8},     {"0", {}},  {"9", {}},  {"", {}},
      {"2x", {}},           {" 2", {}}, {"AUTO", {}}, {"-1", {}}, {"02", {}}, {"1.5", {}},
      {"auto ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(host::parseScale(c.text), c.scale) << '"' << c.text << '"';
}

// The resource name must match in full, and blanks around the number are allowed but other text is
// not: "144 " is read, "192 dpi" is not. Zero and negative values count as absent, so they cannot
// reach the scale as a density.
TEST(ScreenScale, ReadsXftDpiFromTheResources) {
  const struct {
    const char* name;
    const char* resources;
    std::optional<double> dpi;
  } cases[] = {
      {"none", "", {}},
      {"as xrdb leaves it", "Xcursor.size:\t24\nXft.dpi:\t192\nXft.antialias:\t1\n", 192},
      {"spaces", "Xft.dpi: 144 \n", 144},
      {"no final newline", "Xft.dpi:\t120", 120},
      {"fraction", "Xft.dpi:\t96.5\n", 96.5},
      {"the last one holds", "Xft.dpi:\t96\nXft.dpi:\t192\n", 192},
      {"another resource's dpi", "Xpdf.dpi:\t192\n*dpi:\t192\n", {}},
      {"a name that only begins so", "Xft.dpiX:\t192\n", {}},
      {"not a number", "Xft.dpi:\tlarge\n", {}},
      {"trailing words", "Xft.dpi:\t192 dpi\n", {}},
      {"zero", "Xft.dpi:\t0\n", {}},
      {"negative", "Xft.dpi:\t-192\n", {}},
      {"empty value", "Xft.dpi:\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(host::xftDpiIn(c.resources), c.dpi) << c.name;
}

}  // namespace
