// The shipped facts as the display loads them, and written with the shipped
// chalk font by the real writer: every loaded fact must fit the board's
// writing surface.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "host/gdi/gdi_internal.h"
#include "host/kernel/module_registry.h"
#include "module/display/chalk_writer.h"
#include "tests/support/point_text.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace display_testing {
namespace {

// The writing surface in picture pixels, inclusive.
constexpr int SurfaceLeft = 49;
constexpr int SurfaceRight = 438;
constexpr int SurfaceTop = 48;
constexpr int SurfaceBottom = 306;

class ShippedFactsTest : public DisplayTest {
 protected:
  ShippedFactsTest() : window(instance(), 640, 480) {
    ShellState.instance = machine->loadModule("KELDORAN", keldoranResources, keldoranResourcesSize);
    DisplayHandles.chalkStrip = LoadBitmap(ShellState.instance, MAKEINTRESOURCE(IDB_CHALK_STRIP));
  }
  ~ShippedFactsTest() override { DeleteObject(DisplayHandles.chalkStrip); }

  void clearScreen() {
    RECT all{0, 0, 640, 480};
    HDC dc = GetDC(window.handle());
    FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    ReleaseDC(window.handle(), dc);
  }

  // The first white pixel outside the writing surface of a board at (0, 0).
  static std::string chalkOutsideTheSurface() {
    const uint32_t* pixels = host::gdi::screenPixels();
    int width = host::gdi::screenWidth();
    for (int y = 0; y < host::gdi::screenHeight(); ++y) {
      for (int x = 0; x < width; ++x) {
        bool inside =
            x >= SurfaceLeft && x <= SurfaceRight && y >= SurfaceTop && y <= SurfaceBottom;
        if (!inside && pixels[y * width + x] != 0) {
          return host::testing::pointText(x, y);
        }
      }
    }
    return "";
  }

  PlainWindow window;
};

TEST_F(ShippedFactsTest, TheFirst200LinesAreLoadedAndTheRestNever) {
  std::span<const uint8_t> data = host::findResourceData(
      ShellState.instance, MAKEINTRESOURCE(IDR_FACTS), MAKEINTRESOURCE(RT_KELDORAN_DATA));
  std::vector<std::string> lines;
  std::string text(data.begin(), data.end());
  for (size_t at = 0; lines.size() < 200;) {
    size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(LoadFactList(), 1);
  std::vector<std::string> loaded(FactList.entries, FactList.entries + FactList.count);
  std::sort(lines.begin(), lines.end());
  std::sort(loaded.begin(), loaded.end());
  EXPECT_EQ(loaded, lines);
}

TEST_F(ShippedFactsTest, EveryLoadedFactLaysOutInTwoToFourLinesInsideTheWritingSurface) {
  ASSERT_EQ(LoadGlyphTable(), 1);
  ASSERT_EQ(LoadFactList(), 1);
  ASSERT_EQ(FactList.count, 200);
  ASSERT_TRUE(DisplayHandles.chalkStrip);

  for (uint16_t i = 0; i < FactList.count; ++i) {
    const std::string fact = FactList.entries[i];
    clearScreen();
    DisplayCycle.currentText = FactList.entries[i];
    DisplayCycle.leftMargin = DisplayCycle.penX = TextBoxLeft;
    DisplayCycle.topMargin = DisplayCycle.penY = TextBoxTop;
    DisplayCycle.rightLimit = TextBoxLeft + TextBoxWidth;

    int ticks = 0;
    int rightmost = 0;
    int lowestLine = 0;
    HDC dc = GetDC(window.handle());
    while (*DisplayCycle.currentText && ticks < 1000) {
      const char* before = DisplayCycle.currentText;
      WriteNextGlyph(dc);
      ++ticks;
      ASSERT_NE(DisplayCycle.currentText, before) << "the writer is stuck in: " << fact;
      uint8_t c = (uint8_t)DisplayCycle.currentText[-1];
      if (c > ' ' && c < 0x7F) {
        // the glyph's rectangle with the largest jitter: one right, two down
        rightmost = std::max(rightmost, (int)DisplayCycle.penX - GlyphGap + 1);
        lowestLine = std::max(lowestLine, (DisplayCycle.penY - TextBoxTop) / LineStep);
      }
    }
    ReleaseDC(window.handle(), dc);

    int lines = lowestLine + 1;
    EXPECT_GE(lines, 2) << fact;
    EXPECT_LE(lines, 4) << fact;
    EXPECT_LE(TextBoxTop + lowestLine * LineStep + GlyphHeight + 2, SurfaceBottom + 1) << fact;
    EXPECT_LE(rightmost, 418) << "glyphs end before picture column 418: " << fact;
    EXPECT_GE(ticks, 35) << fact;
    EXPECT_LE(ticks, 92) << fact;
    EXPECT_EQ(chalkOutsideTheSurface(), "") << "chalk outside the writing surface: " << fact;
  }
}

// Wordings that a review of the facts found untrue (an exception they
// overlooked, or a claim another fact contradicts), rewritten since; none of
// them may come back.
TEST_F(ShippedFactsTest, NoFactKeepsAnOverstatementAReviewFound) {
  const char* overstatements[] = {
      "An adult usually has 32 teeth",                // many adults lack wisdom teeth
      "Most human cells have 23 pairs",               // most are red blood cells, without a nucleus
      "beams of radio waves",                         // some pulsars beam only X-rays or gamma rays
      "can dry out completely",                       // a little water always stays
      "A quartz watch keeps time",                    // most do, not all
      "the tallest living animal.",                   // on land
      "Screens make all their colours",               // most colour screens
      "Plants bend and grow towards the light",       // shoots do; roots do not
      "White light is a mixture of all the colours",  // a screen's white is three colours
  };
  std::span<const uint8_t> data = host::findResourceData(
      ShellState.instance, MAKEINTRESOURCE(IDR_FACTS), MAKEINTRESOURCE(RT_KELDORAN_DATA));
  std::string text(data.begin(), data.end());
  for (const char* wording : overstatements) {
    EXPECT_EQ(text.find(wording), std::string::npos) << wording;
  }
}

}  // namespace
}  // namespace display_testing
