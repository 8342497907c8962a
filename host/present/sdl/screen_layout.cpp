/*
 * Decides how large the emulated screen is, where its window goes, and how screen and surface
 * pixels map to each other. chooseLayout runs on the display boxes before there is a window;
 * fitScreen then builds a view for the real surface. The view's sampling methods round down and
 * toSurface rounds up, and the two must stay exact inverses, or separately drawn boxes would leave
 * gaps or overlap.
 */
#include "host/present/sdl/screen_layout.h"

#include <algorithm>
#include <charconv>

namespace host::sdl {

namespace {

std::optional<int> parseSide(std::string_view digits) {
  // Five digits at most keep the value within an int, so an overlong number fails here.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text must be used: "640x480x2" leaves "480x2" as the height, where parsing stops at
  // the x and the size is refused.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value < kMinScreenSide || value > kMaxScreenSide) return std::nullopt;
  return value;
}

// The largest size with the proportions of `content` that fits in `room`
// (never larger than the content itself when `grow` is false).
Size fitInside(Size content, Size room, bool grow) {
  if (content.width <= 0 || content.height <= 0 || room.width <= 0 || room.height <= 0) {
    return {0, 0};
  }
  if (!grow && content.width <= room.width && content.height <= room.height) return content;
  // Compare the two scale factors room/content without rounding.
  long long byWidth = static_cast<long long>(room.width) * content.height;
  long long byHeight = static_cast<long long>(room.height) * content.width;
  // The smaller scale factor wins. For 640x480 in 1920x1080, byWidth is 921600 and byHeight
  // 691200, so the height limits and the result is 1440x1080. The max with 1 keeps very thin
  // content from vanishing.
  if (byWidth <= byHeight) {
    return {room.width, std::max(1, static_cast<int>(byWidth / content.width))};
  }
  return {std::max(1, static_cast<int>(byHeight / content.height)), room.height};
}

}  // namespace

std::optional<Size> parseScreenSize(std::string_view text) {
  size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return std::nullopt;
  auto width = parseSide(text.substr(0, cross));
  auto height = parseSide(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return Size{*width, *height};
}

// The smallest box around all non-empty displays, gaps included: 1920x1080 at (0, 0) with
// 1280x1024 at (-1280, 0) gives 3200x1080 at (-1280, 0). Without a usable display it is the
// default Box.
Box desktopBounds(const std::vector<Box>& displays) {
  Box bounds;
  bool first = true;
  for (const Box& d : displays) {
    if (d.empty()) continue;
    if (first) {
      bounds = d;
      first = false;
      continue;
    }
    int left = std::min(bounds.x, d.x);
    int top = std::min(bounds.y, d.y);
    int right = std::max(bounds.right(), d.right());
    int bottom = std::max(bounds.bottom(), d.bottom());
    bounds = {left, top, right - left, bottom - top};
  }
  return bounds;
}

ScreenLayout chooseLayout(const LayoutRequest& request) {
  ScreenLayout layout;
  Box desktop = desktopBounds(request.displays);
  if (request.saver && !request.windowed && !desktop.empty()) {
    // A protected saver must leave no monitor open: one window over all.
    layout.fullScreen = true;
    layout.window = desktop;
    layout.screen = request.screen.value_or(Size{desktop.width, desktop.height});
    return layout;
  }
  layout.screen = request.screen.value_or(request.saver ? kWindowedScreen : kConfigureScreen);
  Box primary = desktop;
  // The first non-empty display counts as the primary one, so the window is not centred across the
  // seam between two monitors.
  for (const Box& d : request.displays) {
    if (!d.empty()) {
      primary = d;
      break;
    }
  }
  if (primary.empty()) {
    layout.window = {0, 0, layout.screen.width, layout.screen.height};
    return layout;
  }
  // Leave room for the window frame and the desktop's panels.
  Size room{primary.width * 9 / 10, primary.height * 9 / 10};
  // Only the window shrinks to fit; layout.screen keeps its size. On a 1920x1080 display the room
  // is 1728x972, so a 640x480 screen stays whole and lands at (640, 300).
  Size size = fitInside(layout.screen, room, false);
  layout.window = {primary.x + (primary.width - size.width) / 2,
                   primary.y + (primary.height - size.height) / 2, size.width, size.height};
  return layout;
}

ScreenView fitScreen(Size screen, Size surface) {
  ScreenView view;
  view.screen = screen;
  Size size = fitInside(screen, surface, true);
  // The picture is centred, with bars on the sides left over: 640x480 on a 1920x1080 surface gets
  // a 1440x1080 target at (240, 0).
  view.target = {(surface.width - size.width) / 2, (surface.height - size.height) / 2, size.width,
                 size.height};
  return view;
}

int ScreenView::sampleColumn(int targetX) const {
  // Counts from the target's left edge, not the surface's, and divides by its width, so the target
  // must not be empty.
  return static_cast<int>(static_cast<long long>(targetX) * screen.width / target.width);
}

int ScreenView::sampleRow(int targetY) const {
  return static_cast<int>(static_cast<long long>(targetY) * screen.height / target.height);
}

void ScreenView::toScreen(int surfaceX, int surfaceY, int* screenX, int* screenY) const {
  if (target.empty()) {
    *screenX = *screenY = 0;
    return;
  }
  // A pointer over the bars or outside the window is held at the nearest edge pixel, so the result
  // stays on the screen.
  int tx = std::clamp(surfaceX - target.x, 0, target.width - 1);
  int ty = std::clamp(surfaceY - target.y, 0, target.height - 1);
  *screenX = sampleColumn(tx);
  *screenY = sampleRow(ty);
}

namespace {
// The first target position whose sample is at or past `screenPos`:
// ceil(screenPos * targetSide / screenSide).
int firstShowing(int screenPos, int targetSide, int screenSide) {
  long long scaled = static_cast<long long>(screenPos) * targetSide;
  // With 640 columns shown on 1440, screen column 1 starts at ceil(2.25) = 3: target column 2
  // still samples 0, and 3 samples 1.
  return static_cast<int>((scaled + screenSide - 1) / screenSide);
}
}  // namespace

Box ScreenView::toSurface(const Box& screenBox) const {
  if (target.empty() || screen.width <= 0 || screen.height <= 0) return {};
  int left = std::clamp(screenBox.x, 0, screen.width);
  int top = std::clamp(screenBox.y, 0, screen.height);
  int right = std::clamp(screenBox.right(), 0, screen.width);
  int bottom = std::clamp(screenBox.bottom(), 0, screen.height);
  if (left >= right || top >= bottom) return {};
  int x0 = firstShowing(left, target.width, screen.width);
  // The exclusive right edge is rounded like the left, so neighbouring boxes meet exactly. When
  // shrinking, a box can come out empty: at 640 to 320, column 1 runs from 1 to 1.
  int x1 = firstShowing(right, target.width, screen.width);
  int y0 = firstShowing(top, target.height, screen.height);
  int y1 = firstShowing(bottom, target.height, screen.height);
  return {target.x + x0, target.y + y0, x1 - x0, y1 - y0};
}

}  // namespace host::sdl
