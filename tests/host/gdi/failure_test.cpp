// Every GDI operation made to fail returns what Windows returns on failure
// and changes nothing: no pixel, no object, no context state.
#include <functional>

#include "tests/host/gdi/gdi_test_support.h"

namespace gdi_test {
namespace {

// Every object a row needs is made here while no fault is set, and everything that could draw is
// white, so that any drawing shows on the black screen.
class FailureTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    window = host::gdi::createDisplayDC({0, 0}, {{0, 0, 40, 30}});
    memory = CreateCompatibleDC(window);
    // Compatible with the window, not with memory, whose initial bitmap is monochrome.
    bitmap = CreateCompatibleBitmap(window, 4, 4);
    previousBitmap = SelectObject(memory, bitmap);
    brush = CreateSolidBrush(RGB(255, 255, 255));
    previousBrush = SelectObject(window, brush);
    SelectObject(window, GetStockObject(WHITE_PEN));
    // Only the memory bitmap is painted. A BitBlt that went through in spite of the fault would
    // leave white on the screen.
    PatBlt(memory, 0, 0, 4, 4, WHITENESS);
  }
  void TearDown() override {
    // Faults go first, because the clean-up calls below are themselves operations that can be made
    // to fail.
    host::current().faults.clear();
    // The old brush and bitmap are selected back before their replacements are deleted, and the
    // contexts go last.
    SelectObject(window, previousBrush);
    SelectObject(memory, previousBitmap);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(memory);
    host::gdi::deleteDisplayDC(window);
    GdiTest::TearDown();
  }
  HDC window, memory;
  HBITMAP bitmap;
  HBRUSH brush;
  HGDIOBJ previousBitmap, previousBrush;
};

TEST_F(FailureTest, FailedOperationsReturnTheFailureValueAndLeaveEverythingAsItWas) {
  // Static, as are the tables below, so that lambdas without captures can use them.
  static const RECT all{0, 0, 40, 30};
  static const POINT triangle[3] = {{0, 0}, {20, 0}, {0, 20}};
  // Two pixels at 24 bits take 6 bytes, padded to 8, so two rows fill the 16 bytes of bits.
  static BITMAPINFOHEADER header{40, 2, 2, 1, 24, 0, 0, 0, 0, 0, 0};
  static const uint8_t bits[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,
                                   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
  static LOGPALETTE logical{0x300, 1, {{1, 2, 3, 0}}};
  struct Case {
    const char* operation;
    // Widened to one type so that handles, flags, counts and colours fit one table.
    std::function<long long()> call;
    long long failure;
  };
  const Case cases[] = {
      {"GetStockObject", [] { return GetStockObject(BLACK_BRUSH).value(); }, 0},
      {"CreateCompatibleDC", [&] { return CreateCompatibleDC(window).value(); }, 0},
      {"DeleteDC", [&] { return DeleteDC(memory); }, FALSE},
      {"SelectObject", [&] { return SelectObject(window, GetStockObject(BLACK_BRUSH)).value(); },
       0},
      {"DeleteObject", [&] { return DeleteObject(GetStockObject(BLACK_BRUSH)); }, FALSE},
      {"GetObject",
       [&] {
         BITMAP info{};
         return GetObject(bitmap, sizeof info, &info);
       },
       0},
      {"CreateSolidBrush", [] { return CreateSolidBrush(0).value(); }, 0},
      {"CreatePen", [] { return CreatePen(PS_SOLID, 1, 0).value(); }, 0},
      {"CreateCompatibleBitmap", [&] { return CreateCompatibleBitmap(window, 2, 2).value(); }, 0},
      {"CreateBitmap", [] { return CreateBitmap(2, 2, 1, 1, nullptr).value(); }, 0},
      {"CreateDIBitmap",
       [&] {
         return CreateDIBitmap(window, &header, CBM_INIT, bits,
                               reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS)
             .value();
       },
       0},
      {"CreatePalette", [] { return CreatePalette(&logical).value(); }, 0},
      {"SelectPalette",
       [&] {
         return SelectPalette(window, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE).value();
       },
       0},
      {"RealizePalette", [&] { return RealizePalette(window); }, 0},
      {"BitBlt", [&] { return BitBlt(window, 0, 0, 4, 4, memory, 0, 0, SRCCOPY); }, FALSE},
      {"PatBlt", [&] { return PatBlt(window, 0, 0, 4, 4, PATCOPY); }, FALSE},
      {"FillRect", [&] { return FillRect(window, &all, brush); }, 0},
      {"FrameRect", [&] { return FrameRect(window, &all, brush); }, 0},
      {"InvertRect",
       [&] {
         // The row supplies the 0 itself, so here only the pixel scan tells whether anything
         // happened.
         InvertRect(window, &all);
         return 0LL;
       },
       0},
      {"DrawFocusRect",
       [&] {
         DrawFocusRect(window, &all);
         return 0LL;
       },
       0},
      {"MoveTo", [&] { return MoveTo(window, 5, 5); }, 0},
      {"LineTo", [&] { return LineTo(window, 10, 10); }, FALSE},
      {"Rectangle", [&] { return Rectangle(window, 0, 0, 10, 10); }, FALSE},
      {"Polygon", [&] { return Polygon(window, triangle, 3); }, FALSE},
      {"SetPixel", [&] { return SetPixel(window, 1, 1, RGB(255, 255, 255)); }, CLR_INVALID},
      {"GetPixel", [&] { return GetPixel(window, 1, 1); }, CLR_INVALID},
      {"SetTextColor", [&] { return SetTextColor(window, RGB(1, 1, 1)); }, CLR_INVALID},
      {"SetBkColor", [&] { return SetBkColor(window, RGB(1, 1, 1)); }, CLR_INVALID},
      {"SetBkMode", [&] { return SetBkMode(window, TRANSPARENT); }, 0},
      {"SetMapMode", [&] { return SetMapMode(window, MM_ANISOTROPIC); }, 0},
      {"SetViewportOrg", [&] { return SetViewportOrg(window, 5, 5); }, 0},
      {"SetViewportExt", [&] { return SetViewportExt(window, 5, 5); }, 0},
      {"SetWindowOrg", [&] { return SetWindowOrg(window, 5, 5); }, 0},
      {"SetWindowExt", [&] { return SetWindowExt(window, 5, 5); }, 0},
      {"GetSysColor", [] { return GetSysColor(COLOR_WINDOW); }, 0},
      {"DrawIcon",
       [&] {
         const uint32_t white = 0xFFFFFFFF;
         // The icon is made and destroyed within the call, so it does not disturb the object
         // counts.
         HICON icon = host::gdi::createIcon(1, 1, &white);
         BOOL drawn = DrawIcon(window, 0, 0, icon);
         host::gdi::destroyIcon(icon);
         return static_cast<long long>(drawn);
       },
       FALSE},
      {"PtInRect",
       [] {
         // The point lies inside the rectangle, so the normal answer would be TRUE and FALSE can
         // only come from the fault.
         return PtInRect(&all, POINT{1, 1});
       },
       FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // The name must match the call under test, since it alone picks what fails.
    host::current().faults.failOperation(c.operation);
    host::gdi::ObjectCounts before = host::gdi::liveObjects();
    EXPECT_EQ(c.call(), c.failure);
    // Cleared before the checks, so that they and the next row run without a fault.
    host::current().faults.clear();
    host::gdi::ObjectCounts after = host::gdi::liveObjects();
    // Creating calls must leave nothing behind and deleting calls must not remove anything, so one
    // total covers both.
    EXPECT_EQ(after.total(), before.total());
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) ASSERT_EQ(screen(x, y), kBlack) << x << "," << y;
    }
  }
  // The context kept every setting.
  EXPECT_EQ(SelectObject(window, GetStockObject(BLACK_BRUSH)), HGDIOBJ(brush));
  SelectObject(window, brush);
  // Each setter returns the old value. The failed calls tried RGB(1, 1, 1), so black text and a
  // white background show that neither took hold.
  EXPECT_EQ(SetTextColor(window, 0), RGB(0, 0, 0));
  EXPECT_EQ(SetBkColor(window, 0), RGB(255, 255, 255));
  EXPECT_EQ(SetBkMode(window, OPAQUE), OPAQUE);
  EXPECT_EQ(SetMapMode(window, MM_TEXT), MM_TEXT);
  EXPECT_EQ(SetViewportOrg(window, 0, 0), 0u);
  // A failed MoveTo returns 0, just as a move from (0, 0) does, so only this second call shows
  // that the position never became (5, 5).
  EXPECT_EQ(MoveTo(window, 0, 0), 0u);
  // A context destroyed by the failed DeleteDC would give CLR_INVALID here.
  EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 255, 255))
      << "the memory context still holds its bitmap";
}

}  // namespace
}  // namespace gdi_test
