// Text for the host's controls: the dialog font's metrics and where a line's
// ink lands.
#include "tests/host/gdi/gdi_test_support.h"

namespace gdi_test {
namespace {

// Gives the text tests a small screen and the 8-point dialog font, which is made anew for each
// test and deleted after it. Drawn text is judged by inkBox, which reads the screen back.
class TextTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    // inkBox scans exactly 120 by 40 pixels, so the two sizes have to change together.
    host::gdi::setScreenSize(120, 40);
    font = host::gdi::createFont("MS Sans Serif", 8, false);
  }
  void TearDown() override {
    DeleteObject(font);
    GdiTest::TearDown();
  }
  // The bounding box of pixels of one colour, as "left,top-right,bottom".
  static std::string inkBox(uint32_t ink, int* count = nullptr) {
    // The starting values lie outside the screen, so the first pixel found replaces all four.
    // Right and bottom are exclusive: a single pixel at (5,3) gives "5,3-6,4".
    int left = 999, top = 999, right = -1, bottom = -1, n = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 120; ++x) {
        if (screen(x, y) != ink) continue;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
        ++n;
      }
    }
    if (count) *count = n;
    if (n == 0) return "none";
    return std::to_string(left) + "," + std::to_string(top) + "-" + std::to_string(right) + "," +
           std::to_string(bottom);
  }
  HFONT font;
};

// The three face names share one set of metrics, and bold must not change the average width.
TEST_F(TextTest, DialogFontHasTheMetricsOfWindowsEightPointSansSerif) {
  for (const char* face : {"MS Sans Serif", "Helv", "System"}) {
    for (bool bold : {false, true}) {
      SCOPED_TRACE(std::string(face) + (bold ? " bold" : ""));
      HFONT f = host::gdi::createFont(face, 8, bold);
      host::gdi::FontMetrics metrics = host::gdi::fontMetrics(f);
      EXPECT_EQ(metrics.averageCharWidth, 6);
      EXPECT_EQ(metrics.height, 13);
      EXPECT_EQ(metrics.ascent, 11);
      DeleteObject(f);
    }
  }
  HFONT larger = host::gdi::createFont("MS Sans Serif", 10, false);
  EXPECT_GT(host::gdi::fontMetrics(larger).height, 13);
  DeleteObject(larger);
  // A handle that is no font gives a height of zero.
  EXPECT_EQ(host::gdi::fontMetrics(HFONT(0x4321)).height, 0);
}

// There is no kerning, so the place of a character in a line is the width of the text before it.
// The underline test below relies on this.
TEST_F(TextTest, WidthsAddUpCharacterByCharacter) {
  EXPECT_EQ(host::gdi::textWidth(font, ""), 0);
  int a = host::gdi::textWidth(font, "a");
  int w = host::gdi::textWidth(font, "W");
  EXPECT_GT(a, 0);
  EXPECT_GT(w, host::gdi::textWidth(font, "i")) << "a proportional face";
  EXPECT_EQ(host::gdi::textWidth(font, "aW"), a + w);
  EXPECT_GT(host::gdi::textWidth(font, "\x93"), 0) << "Windows-1252 left double quote";
}

TEST_F(TextTest, InkLandsInTheTextColourInsideTheLinesCell) {
  DisplayDC dc;
  SetTextColor(dc, RGB(255, 0, 0));
  // Blue appears nowhere else, so a painted background could not be missed.
  SetBkColor(dc, RGB(0, 0, 255));  // the background is never painted
  const char text[] = "Set Password...";
  host::gdi::drawTextLine(dc, font, 5, 3, text);
  int width = host::gdi::textWidth(font, text);
  int inked = 0;
  std::string box = inkBox(0xFF0000, &inked);
  EXPECT_GT(inked, 40);
  EXPECT_EQ(inkBox(0x0000FF), "none");
  // Inside the cell from (5, 3), width x 13, with the capitals' tops below
  // the leading row and the dots ending on the baseline.
  int left, top, right, bottom;
  // This also stops the test when the box is "none", before the four numbers are read unset.
  ASSERT_EQ(std::sscanf(box.c_str(), "%d,%d-%d,%d", &left, &top, &right, &bottom), 4);
  EXPECT_GE(left, 5);
  EXPECT_LE(right, 5 + width);
  EXPECT_GE(top, 3 + 1);
  // The bottom is exclusive: 14 means that the last inked row is 13, the eleventh row of a cell
  // that starts at 3.
  EXPECT_EQ(bottom, 3 + 11) << "nothing in this text goes below the baseline";
}

TEST_F(TextTest, TextIsClippedLikeEveryOtherDrawing) {
  // The text starts four pixels left of the clip area and its 13-pixel cell is taller than the
  // area's 8 rows, so there is ink to cut off.
  HDC window = host::gdi::createDisplayDC({10, 10}, {{10, 10, 30, 18}});
  SetTextColor(window, RGB(255, 255, 255));
  host::gdi::drawTextLine(window, font, -4, 0, "Windows Windows Windows");
  host::gdi::deleteDisplayDC(window);
  std::string box = inkBox(kWhite);
  int left, top, right, bottom;
  ASSERT_EQ(std::sscanf(box.c_str(), "%d,%d-%d,%d", &left, &top, &right, &bottom), 4);
  EXPECT_GE(left, 10);
  EXPECT_GE(top, 10);
  EXPECT_LE(right, 30);
  EXPECT_LE(bottom, 18);
}

TEST_F(TextTest, TheMnemonicCharacterIsUnderlinedBelowTheBaseline) {
  DisplayDC dc;
  SetTextColor(dc, RGB(255, 255, 255));
  host::gdi::drawTextLine(dc, font, 20, 2, "Hello", 1);  // no descenders
  int before = host::gdi::textWidth(font, "H");
  int under = host::gdi::textWidth(font, "e");
  // The cell starts at row 2 and its 11 rows of ascent end at row 12, so the underline is expected
  // on row 14, the second below them. A descender would put ink there too.
  int row = 2 + 11 + 1;
  for (int x = 20; x < 20 + 30; ++x) {
    bool inside = x >= 20 + before && x < 20 + before + under;
    EXPECT_EQ(screen(x, row), inside ? kWhite : kBlack) << "column " << x;
  }
}

TEST_F(TextTest, FontsDescribeThemselvesAsLogicalFonts) {
  LOGFONT info{};
  EXPECT_EQ(GetObject(font, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_STREQ(info.lfFaceName, "MS Sans Serif");
  // A negative lfHeight is the height of the characters rather than of the cell, which is why it
  // is not the 13 of the metrics.
  EXPECT_EQ(info.lfHeight, -11);
  EXPECT_EQ(info.lfWeight, FW_NORMAL);
  EXPECT_EQ(info.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
  GetObject(GetStockObject(SYSTEM_FONT), sizeof info, &info);
  EXPECT_STREQ(info.lfFaceName, "System");
  EXPECT_EQ(info.lfWeight, FW_BOLD);
  GetObject(GetStockObject(ANSI_FIXED_FONT), sizeof info, &info);
  EXPECT_EQ(info.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
}

TEST_F(TextTest, FixedPitchFacesGiveEveryCharacterOneWidth) {
  HFONT courier = host::gdi::createFont("Courier", 10, false);
  EXPECT_EQ(host::gdi::textWidth(courier, "iiii"), host::gdi::textWidth(courier, "WWWW"));
  EXPECT_GT(host::gdi::textWidth(courier, "i"), 0);
  DeleteObject(courier);
}

}  // namespace
}  // namespace gdi_test
