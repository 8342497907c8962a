// The Windows 3.1 look of frames and captions (WM_NCPAINT).
#include "host/gdi/gdi_internal.h"
#include "host/user/nonclient.h"
#include "host/user/painting.h"
#include "host/user/window_tree.h"

namespace host::user {

namespace {

// Draws filled rectangles, bands and the caption text in window coordinates, with 0,0 at the
// window's outer top left corner. It borrows the DC; paintFrame creates and deletes it.
class FramePainter {
 public:
  FramePainter(HDC dc) : dc_(dc) {}

  void fill(int left, int top, int right, int bottom, int colorIndex) {
    // Empty or inverted rectangles draw nothing, which covers windows too small for all the parts
    // of their frame.
    if (right <= left || bottom <= top) return;
    RECT r{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
           static_cast<int16_t>(bottom)};
    HBRUSH brush = CreateSolidBrush(GetSysColor(colorIndex));
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
  }

  // A band `width` thick just inside the rectangle.
  void ring(int left, int top, int right, int bottom, int width, int colorIndex) {
    fill(left, top, right, top + width, colorIndex);
    fill(left, bottom - width, right, bottom, colorIndex);
    // The sides run only between the top and bottom bands, so no corner is painted twice.
    fill(left, top + width, left + width, bottom - width, colorIndex);
    fill(right - width, top + width, right, bottom - width, colorIndex);
  }

  void text(int left, int right, int top, int bottom, const std::string& caption, int colorIndex) {
    if (caption.empty()) return;
    HFONT font = gdi::createFont("System", 10, true);
    if (!font) return;
    int width = gdi::textWidth(font, caption);
    int height = gdi::fontMetrics(font).height;
    // Centred when it fits; a caption wider than its space starts at the left edge, so its
    // beginning stays readable.
    int x = left + std::max(0, (right - left - width) / 2);
    int y = top + (bottom - top - height) / 2;
    SetTextColor(dc_, GetSysColor(colorIndex));
    gdi::drawTextLine(dc_, font, x, y, caption);
    DeleteObject(font);
  }

 private:
  HDC dc_;
};

}  // namespace

void paintFrame(const WindowRecord& window) {
  FrameKind kind = frameKind(window.style, window.exStyle);
  bool caption = hasCaption(window.style);
  if (kind == FrameKind::None && !caption) return;
  // Only the visible part outside the client area is painted. When nothing is left, the return
  // comes before a DC is made.
  std::vector<RECT> region = visibleRegion(window, false);
  subtractRect(region, screenClientRect(window));
  if (region.empty()) return;
  RECT outer = screenWindowRect(window);
  HDC dc =
      gdi::createDisplayDC(POINT{outer.left, outer.top}, region, topLevelOf(window.handle).value());
  FramePainter painter(dc);
  int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  FrameInsets insets = frameInsets(window.style, window.exStyle);
  // The left inset serves as the frame's thickness on all four sides; the top inset also includes
  // the caption.
  int frame = insets.left;
  bool active = window.frameActive;

  painter.ring(0, 0, width, height, 1, COLOR_WINDOWFRAME);
  if (kind == FrameKind::Dialog || kind == FrameKind::Thick) {
    int band = kind == FrameKind::Dialog ? (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                                         : (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    // The band lies between two one pixel lines, hence frame - 2. With a frame of 4, the outer
    // line is pixel 0, the band pixels 1 and 2, and the inner line pixel 3.
    painter.ring(1, 1, width - 1, height - 1, frame - 2, band);
    painter.ring(frame - 1, frame - 1, width - frame + 1, height - frame + 1, 1, COLOR_WINDOWFRAME);
  }
  if (caption) {
    int left = frame;
    int right = width - frame;
    int top = frame;
    int bottom = insets.top - 1;  // the line under the caption
    painter.fill(left, bottom, right, bottom + 1, COLOR_WINDOWFRAME);
    painter.fill(left, top, right, bottom, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    int textLeft = left;
    if (window.style & WS_SYSMENU) {
      // The system menu box is a square as high as the caption, followed by a one pixel line. With
      // left at 4 and a box of 18, the square covers 4 to 21, the line is at 22, and the text area
      // starts at 23.
      int box = bottom - top;
      painter.fill(left, top, left + box, bottom, COLOR_BTNFACE);
      painter.fill(left + box, top, left + box + 1, bottom, COLOR_WINDOWFRAME);
      int middle = top + box / 2;
      painter.fill(left + 3, middle - 2, left + box - 2, middle + 2, COLOR_WINDOWFRAME);
      // One pixel smaller on each side than the bar before it, which leaves that bar showing as an
      // outline. The order of the two fills matters.
      painter.fill(left + 4, middle - 1, left + box - 3, middle + 1, COLOR_BTNHIGHLIGHT);
      textLeft = left + box + 1;
    }
    // The caption is centred in what remains beside the system menu box, not in the whole window.
    painter.text(textLeft, right, top, bottom, std::string(window.text.view()),
                 active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
  }
  gdi::deleteDisplayDC(dc);
}

}  // namespace host::user
