/*
 * Tests the geometry that ties the emulated screen to the surface showing it. Size texts are
 * parsed, and a layout is chosen from the monitors, the mode and an optional size, both checked by
 * tables. The view tests then build a mapping with fitScreen or showPart and use it both ways:
 * points from the surface to the screen, boxes from the screen to the surface.
 */
#include "host/present/common/screen_layout.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(ScreenSizeText, AcceptsOnlyTwoSidesWithinLimits) {
  struct Case {
    const char* text;
    std::optional<Size> expected;
  };
  // Each side may run from 64 to 8192, both included, so 63 and 8193 fail. The separator is an x
  // of either case, and signs, blanks or trailing characters spoil the text.
  const Case cases[] = {
      {"640x480", Size{640, 480}}, {"1920X1080", Size{1920, 1080}},
      {"64x64", Size{64, 64}},     {"8192x8192", Size{8192, 8192}},
      {"", std::nullopt},          {"x", std::nullopt},
      {"640x", std::nullopt},      {"x480", std::nullopt},
      {"640x480x", std::nullopt},  {" 640x480", std::nullopt},
      {"640 x 480", std::nullopt}, {"+640x480", std::nullopt},
      {"-640x480", std::nullopt},  {"63x480", std::nullopt},
      {"640x8193", std::nullopt},  {"99999999999x480", std::nullopt},
      {"640*480", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseScreenSize(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(ScreenLayoutChoice, CoversEveryMonitorOrSitsInAWindow) {
  const std::vector<Box> one{{0, 0, 1920, 1080}};
  // A second monitor to the left and higher up: the box reaches both.
  const std::vector<Box> two{{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}};
  struct Case {
    const char* name;
    LayoutRequest request;
    ScreenLayout expected;
  };
  // A windowed saver defaults to 1024x768, centred: (1920 - 1024) / 2 = 448 and (1080 - 768) / 2 =
  // 156. A 3840x2160 screen does not fit, so its window shrinks to nine tenths of the monitor,
  // 1728x972, while the screen keeps its size. Rows that follow the windows start as a single
  // pixel at the corner of the monitors' box, and the windowed flag makes no difference there.
  const Case cases[] = {
      {"saver, one monitor",
       {one, true, false, {}},
       {{0, 0, 1920, 1080}, true, false, {1920, 1080}}},
      {"saver, two monitors",
       {two, true, false, {}},
       {{-1280, -200, 3200, 1280}, true, false, {3200, 1280}}},
      {"saver, other screen size",
       {one, true, false, Size{640, 480}},
       {{0, 0, 1920, 1080}, true, false, {640, 480}}},
      {"saver, windowed",
       {one, true, true, {}},
       {{448, 156, 1024, 768}, false, false, {1024, 768}}},
      {"saver, windowed, screen larger than the monitor",
       {one, true, true, Size{3840, 2160}},
       {{96, 54, 1728, 972}, false, false, {3840, 2160}}},
      {"configure: the desktop, shown where the dialogs are",
       {one, false, false, {}},
       {{0, 0, 1, 1}, false, true, {1920, 1080}}},
      {"configure on two monitors",
       {two, false, true, {}},
       {{-1280, -200, 1, 1}, false, true, {3200, 1280}}},
      {"configure, other screen size",
       {one, false, false, Size{400, 260}},
       {{760, 410, 400, 260}, false, false, {400, 260}}},
      {"configure, no display known",
       {{}, false, false, {}},
       {{0, 0, 400, 260}, false, false, {400, 260}}},
      {"saver, no display known",
       {{}, true, false, {}},
       {{0, 0, 1024, 768}, false, false, {1024, 768}}},
  };
  for (const Case& c : cases) {
    ScreenLayout layout = chooseLayout(c.request);
    EXPECT_EQ(layout.window, c.expected.window) << c.name;
    EXPECT_EQ(layout.fullScreen, c.expected.fullScreen) << c.name;
    EXPECT_EQ(layout.followWindows, c.expected.followWindows) << c.name;
    EXPECT_EQ(layout.screen, c.expected.screen) << c.name;
  }
}

TEST(ScreenViewMapping, ScalesToFitCentredAndMapsBothWays) {
  ScreenView view = fitScreen({640, 480}, {1920, 1080});
  // The height sets the scale, 1080 / 480 = 2.25. The width becomes 640 * 2.25 = 1440, and the 480
  // columns left over are split into 240 on each side.
  EXPECT_EQ(view.target, (Box{240, 0, 1440, 1080}));
  EXPECT_FALSE(view.unscaled());

  struct Point {
    int surfaceX, surfaceY, screenX, screenY;
  };
  // Results round down: surface x 242 is 2 / 2.25, still column 0, while 243 is 3 / 2.25 and falls
  // in column 1.
  const Point points[] = {
      {240, 0, 0, 0},   {1679, 1079, 639, 479}, {242, 2, 0, 0}, {243, 3, 1, 1},
      {0, 500, 0, 222}, {1919, -5, 639, 0},  // outside the target: pinned to its edge
  };
  for (const Point& p : points) {
    int x = -1;
    int y = -1;
    view.toScreen(p.surfaceX, p.surfaceY, &x, &y);
    EXPECT_EQ(x, p.screenX) << p.surfaceX << "," << p.surfaceY;
    EXPECT_EQ(y, p.screenY) << p.surfaceX << "," << p.surfaceY;
  }
  // Screen pixel (1, 1) is shown by exactly the surface pixels that map back to it.
  EXPECT_EQ(view.toSurface({1, 1, 1, 1}), (Box{243, 3, 2, 2}));
  // This box ends at -40, wholly off the screen, so nothing of it is shown.
  EXPECT_EQ(view.toSurface({-50, -50, 10, 10}), (Box{}));
  // The box is first cut to the screen, leaving 40 by 80 pixels, then scaled by 2.25 to 90 by 180.
  EXPECT_EQ(view.toSurface({600, 400, 500, 500}), (Box{240 + 1350, 900, 90, 180}));

  ScreenView same = fitScreen({1920, 1080}, {1920, 1080});
  EXPECT_TRUE(same.unscaled());
  EXPECT_EQ(same.toSurface({10, 20, 30, 40}), (Box{10, 20, 30, 40}));
}

TEST(ScreenViewMapping, APartShownPixelForPixel) {
  ScreenView view = showPart({1920, 1080}, {50, 30, 300, 200});
  EXPECT_TRUE(view.unscaled());
  EXPECT_EQ(view.target, (Box{0, 0, 300, 200}));
  int x = -1;
  int y = -1;
  // Nothing is scaled; the part's corner is added: 10 + 50 = 60 and 20 + 30 = 50.
  view.toScreen(10, 20, &x, &y);
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(view.toSurface({40, 20, 20, 20}), (Box{0, 0, 10, 10}));  // clipped to the part
  // The box ends at column 50, where the part begins. Right edges are exclusive, so the two do not
  // overlap.
  EXPECT_EQ(view.toSurface({0, 0, 50, 1080}), (Box{}));              // left of it
  // A part reaching past the screen is cut to the screen.
  EXPECT_EQ(showPart({640, 480}, {600, 400, 100, 100}).source, (Box{600, 400, 40, 80}));
}

}  // namespace
}  // namespace host
