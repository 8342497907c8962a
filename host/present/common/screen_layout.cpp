/*
 * Computes where the window goes, how large the emulated screen is, and how pixels map between the
 * two. chooseLayout settles window and screen from the monitors and the request; fitScreen and
 * showPart then build a ScreenView for a given surface. The view's methods convert both ways:
 * sampleColumn and sampleRow go from surface to screen, and toSurface is their exact inverse for
 * boxes, so a change to the rounding of one side must be matched in the other.
 */
#include "host/present/common/screen_layout.h"

#include <algorithm>
#include <charconv>

namespace host {

namespace {

// Five characters always fit an int, and leading zeros are accepted. from_chars would take a minus
// sign, but the range check turns negatives away.
std::optional<int> parseSide(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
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
  // The smaller factor limits the size. For 1024x768 in 1728x972, byWidth is 1327104 and byHeight
  // 995328, so the height is filled and the width becomes 995328 / 768 = 1296.
  if (byWidth <= byHeight) {
    return {room.width, std::max(1, static_cast<int>(byWidth / content.width))};
  }
  return {std::max(1, static_cast<int>(byHeight / content.height)), room.height};
}

}  // namespace

std::optional<Size> parseScreenSize(std::string_view text) {
  // Splits at the first cross; a second one, as in "1024x768x2", stays in the height and fails
  // there.
  size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return std::nullopt;
  auto width = parseSide(text.substr(0, cross));
  auto height = parseSide(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return Size{*width, *height};
}

Box desktopBounds(const std::vector<Box>& displays) {
  Box bounds;
  bool first = true;
  for (const Box& d : displays) {
    if (d.empty()) continue;
    // The first real display replaces the empty box, which would otherwise pull the origin into
    // the bounds.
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
  // Configure mode on a known desktop, unless a screen size was asked for; the windowed flag plays
  // no part here.
  if (!request.saver && !request.screen && !desktop.empty()) {
    layout.followWindows = true;
    layout.screen = {desktop.width, desktop.height};
    layout.window = {desktop.x, desktop.y, 1, 1};  // placed once a window shows
    return layout;
  }
  layout.screen = request.screen.value_or(request.saver ? kWindowedScreen : kConfigureScreen);
  // Holds only if every display is empty; otherwise the first display that is not empty takes its
  // place.
  Box primary = desktop;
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
  // On a 1920x1080 monitor the room is 1728x972, so a 1024x768 screen keeps its size and its
  // window lands at 448,156.
  Size size = fitInside(layout.screen, room, false);
  layout.window = {primary.x + (primary.width - size.width) / 2,
                   primary.y + (primary.height - size.height) / 2, size.width, size.height};
  return layout;
}

ScreenView fitScreen(Size screen, Size surface) {
  ScreenView view;
  view.screen = screen;
  view.source = {0, 0, screen.width, screen.height};
  // 640x480 on a 1920x1080 surface grows to 1440x1080, with 240 black columns on either side.
  Size size = fitInside(screen, surface, true);
  view.target = {(surface.width - size.width) / 2, (surface.height - size.height) / 2, size.width,
                 size.height};
  return view;
}

ScreenView showPart(Size screen, Box part, int factor) {
  ScreenView view;
  view.screen = screen;
  // clip() reads the view's own source, so it must be set before the call; clipping the part
  // against itself then trims it to the screen.
  view.source = part;
  view.source = view.clip(part);
  view.target = {0, 0, view.source.width * factor, view.source.height * factor};
  return view;
}

// Rounds down, and needs a target that is not empty, as it divides by its width.
int ScreenView::sampleColumn(int targetX) const {
  return source.x + static_cast<int>(static_cast<long long>(targetX) * source.width / target.width);
}

int ScreenView::sampleRow(int targetY) const {
  return source.y +
         static_cast<int>(static_cast<long long>(targetY) * source.height / target.height);
}

void ScreenView::toScreen(int surfaceX, int surfaceY, int* screenX, int* screenY) const {
  if (target.empty() || source.empty()) {
    *screenX = *screenY = 0;
    return;
  }
  // The upper bound is valid because empty targets have already returned.
  int tx = std::clamp(surfaceX - target.x, 0, target.width - 1);
  int ty = std::clamp(surfaceY - target.y, 0, target.height - 1);
  *screenX = sampleColumn(tx);
  *screenY = sampleRow(ty);
}

Box ScreenView::clip(const Box& screenBox) const {
  int left = std::max({screenBox.x, source.x, 0});
  int top = std::max({screenBox.y, source.y, 0});
  int right = std::min({screenBox.right(), source.right(), screen.width});
  int bottom = std::min({screenBox.bottom(), source.bottom(), screen.height});
  if (left >= right || top >= bottom) return {};
  return {left, top, right - left, bottom - top};
}

namespace {
// The first target position whose sample is at or past `sourcePos`:
// ceil(sourcePos * targetSide / sourceSide).
int firstShowing(int sourcePos, int targetSide, int sourceSide) {
  // With 4 source columns on 10 target columns, source column 1 starts at (10 + 3) / 4 = 3, the
  // first whose sample is 1.
  long long scaled = static_cast<long long>(sourcePos) * targetSide;
  return static_cast<int>((scaled + sourceSide - 1) / sourceSide);
}
}  // namespace

Box ScreenView::toSurface(const Box& screenBox) const {
  Box shown = clip(screenBox);
  if (shown.empty() || target.empty()) return {};
  int x0 = firstShowing(shown.x - source.x, target.width, source.width);
  // The right edge goes through the same rounding as the left, so neighbouring boxes meet without
  // gap or overlap. When shrinking, a narrow box can come out with no width, as no surface pixel
  // samples it.
  int x1 = firstShowing(shown.right() - source.x, target.width, source.width);
  int y0 = firstShowing(shown.y - source.y, target.height, source.height);
  int y1 = firstShowing(shown.bottom() - source.y, target.height, source.height);
  return {target.x + x0, target.y + y0, x1 - x0, y1 - y0};
}

}  // namespace host
