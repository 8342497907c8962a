#include "host/present/display/port_presenter.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <utility>

#include "host/present/common/cursor_bits.h"
#include "host/present/common/screen_scale.h"
#include "host/present/common/shed_pages.h"
#include "host/present/display/end_signals.h"
#include "host/present/display/monitor_choice.h"
#include "host/seam/input.h"
#include "host/seam/screen.h"
#include "host/seam/tick_time.h"

namespace host::display {

namespace {

constexpr uint32_t kShedAfterMs = 3000;

WindowRole roleOf(const ScreenLayout& layout) {
  if (layout.fullScreen) return WindowRole::Saver;
  if (layout.followWindows) return WindowRole::FollowWindows;
  return WindowRole::Windowed;
}

CursorPicture pictureOf(const CursorShape& shape) {
  CursorPicture picture;
  CursorBits bits = cursorBits(shape);
  picture.width = std::min(shape.width, CursorPicture::kMaxSide);
  picture.height = std::min(shape.height, CursorPicture::kMaxSide);
  picture.hotX = shape.hotX;
  picture.hotY = shape.hotY;
  const int rowBytes = bits.width / 8;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const size_t at = static_cast<size_t>(y) * rowBytes + x / 8;
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      if (bits.data[at] & bit) picture.black[y] |= 1u << x;
      if (bits.mask[at] & bit) picture.mask[y] |= 1u << x;
    }
  }
  return picture;
}

}  // namespace

std::unique_ptr<PortPresenter> PortPresenter::open(const PresenterSettings& settings,
                                                   std::unique_ptr<DisplayPort> port,
                                                   std::string* error) {
  std::unique_ptr<PortPresenter> presenter(new PortPresenter());
  presenter->start_ = std::chrono::steady_clock::now();
  presenter->port_ = std::move(port);

  // The saver shows on one monitor, so the board is always where a monitor
  // shows it; the others get black covers. Other modes centre on it.
  const std::vector<Monitor>& monitors = presenter->port_->monitors();
  const size_t chosen = chooseMonitor(monitors);
  LayoutRequest request;
  request.saver = settings.saver;
  request.windowed = settings.windowed;
  request.screen = settings.screen;
  // On a dense monitor the module's screen is the covering saver's monitor,
  // or the configure dialog's desktop, divided by a whole factor, each of
  // its pixels shown as a square. KELDORAN_SCREEN says the screen itself.
  const Box& monitor = monitors[chosen].box;
  const int factor = chooseScale(settings.scale.value_or(kAutoScale), monitors[chosen].density,
                                 {monitor.width, monitor.height});
  if (factor > 1 && settings.saver && !settings.windowed && !settings.screen) {
    request.screen = Size{monitor.width / factor, monitor.height / factor};
    presenter->magnify_ = factor;
  }
  request.displays.push_back(monitor);
  if (!settings.saver || settings.windowed) {
    for (size_t i = 0; i < monitors.size(); ++i) {
      if (i != chosen) request.displays.push_back(monitors[i].box);
    }
  }
  presenter->layout_ = chooseLayout(request);
  presenter->saver_ = presenter->layout_.fullScreen;
  if (factor > 1 && presenter->layout_.followWindows) {
    Size& desktop = presenter->layout_.screen;
    desktop = {desktop.width / factor, desktop.height / factor};
    presenter->magnify_ = factor;
  }

  WindowPlan plan;
  plan.role = roleOf(presenter->layout_);
  plan.window = presenter->layout_.window;
  plan.processId = static_cast<int>(getpid());
  if (!presenter->port_->makeWindows(plan, settings.title, error)) return nullptr;
  // The pointer's first position is read through the view.
  if (plan.role != WindowRole::FollowWindows) {
    presenter->refreshView({plan.window.width, plan.window.height});
  }
  if (plan.role == WindowRole::Windowed) presenter->port_->showWindows();
  presenter->port_->flush();
  return presenter;
}

PortPresenter::~PortPresenter() {
  // GDI keeps its own copy if the machine outlives the presenter.
  if (screen_.pixels() && gdi::screenPixels() == screen_.pixels()) gdi::setScreenMemory(nullptr);
}

std::optional<ScreenMemory> PortPresenter::screenMemory(int width, int height) {
  if (!screen_.allocate(width, height)) return std::nullopt;
  layout_.screen = {width, height};
  if (!layout_.followWindows) {
    refreshView({port_->windowBox().width, port_->windowBox().height});
  }
  return screen_.screenMemory();
}

void PortPresenter::refreshView(Size window) {
  if (magnify_ > 1) {
    // Magnified as the pixels go out: no picture of the window's size.
    view_ = showPart(layout_.screen, {0, 0, layout_.screen.width, layout_.screen.height}, magnify_);
    scaled_.release();
    return;
  }
  view_ = fitScreen(layout_.screen, window);
  const bool unscaled = view_.unscaled() && view_.target.x == 0 && view_.target.y == 0;
  if (unscaled) {
    scaled_.release();
    return;
  }
  if (!scaled_.allocate(window.width, window.height)) return;
  if (gdi::screenPixels() && gdi::screenWidth() == layout_.screen.width &&
      gdi::screenHeight() == layout_.screen.height) {
    copier_.copy(view_, gdi::screenPixels(), gdi::screenPitch(),
                 {0, 0, layout_.screen.width, layout_.screen.height}, scaled_.pixels(),
                 scaled_.width());
  }
}

void PortPresenter::followWindows() {
  Box shown = visibleWindowsBounds();
  if (shown == view_.source) return;
  if (shown.empty()) {
    port_->hideWindow();
    view_ = showPart(layout_.screen, {});
    return;
  }
  // layout_.window's origin is the desktop's, where the screen's (0, 0) is.
  const int f = magnify_;
  port_->placeWindow({layout_.window.x + shown.x * f, layout_.window.y + shown.y * f,
                      shown.width * f, shown.height * f});
  view_ = showPart(layout_.screen, shown, f);
  gdi::takeDirtyRects();  // all of it is shown now
  port_->setSource({gdi::screenPixels(), gdi::screenWidth(), gdi::screenHeight(),
                    gdi::screenPitch(), shown.x, shown.y, nullptr, f});
  port_->showAll();
}

bool PortPresenter::takeTheScreen() {
  grab_ = port_->grabInput(kGrabPatienceMs);
  if (grab_ != GrabOutcome::Held) return false;
  port_->showWindows();
  return true;
}

void PortPresenter::present() {
  if (closed_) return;
  if (layout_.followWindows) {
    followWindows();
  } else if (saver_ && !shown_) {
    // Nothing shows before the saver's window covers the screen, and then
    // only with the keyboard and the pointer ours.
    if (!topMostWindowCoversScreen()) return;
    if (!takeTheScreen()) {
      closed_ = true;
      return;
    }
    shown_ = true;
  }
  if (!layout_.followWindows) updateSource();
  showChanged(gdi::takeDirtyRects());
  port_->flush();
  // A saver a few seconds into its first cycle has touched what it needs;
  // anything else (a hack, a window) shows from its first picture.
  if ((shown_ || !saver_) && !shed_ && nowMs() >= kShedAfterMs) {
    shedStartupPages();
    shed_ = true;
  }
}

void PortPresenter::updateSource() {
  if (scaled_.pixels()) {
    port_->setSource({scaled_.pixels(), scaled_.width(), scaled_.height(), scaled_.width(), 0, 0});
  } else {
    port_->setSource({gdi::screenPixels(), gdi::screenWidth(), gdi::screenHeight(),
                      gdi::screenPitch(), 0, 0, gdi::knownBlack, magnify_});
  }
}

void PortPresenter::showChanged(const std::vector<RECT>& changed) {
  for (const RECT& r : changed) {
    Box box{r.left, r.top, r.right - r.left, r.bottom - r.top};
    if (scaled_.pixels()) {
      Box written = copier_.copy(view_, gdi::screenPixels(), gdi::screenPitch(), box,
                                 scaled_.pixels(), scaled_.width());
      if (!written.empty()) port_->show(written);
      continue;
    }
    Box shown = view_.toSurface(box);
    if (!shown.empty()) port_->show(shown);
  }
}

POINT PortPresenter::pointerPosition() {
  int x = 0;
  int y = 0;
  port_->pointerPosition(&x, &y);
  int screenX = 0;
  int screenY = 0;
  screenPoint(x, y, &screenX, &screenY);
  return POINT{static_cast<int16_t>(screenX), static_cast<int16_t>(screenY)};
}

void PortPresenter::screenPoint(int x, int y, int* screenX, int* screenY) const {
  if (layout_.followWindows) {
    // The screen is the desktop here, shown or not.
    const Box at = port_->windowBox();
    *screenX = std::clamp((x + at.x - layout_.window.x) / magnify_, 0, layout_.screen.width - 1);
    *screenY = std::clamp((y + at.y - layout_.window.y) / magnify_, 0, layout_.screen.height - 1);
    return;
  }
  view_.toScreen(x, y, screenX, screenY);
}

uint32_t PortPresenter::nowMs() {
  auto elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

int64_t PortPresenter::calendarSeconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

bool PortPresenter::waitForEvents(std::optional<uint32_t> deadline) {
  // The host waits only when it has nothing left to do: show what it drew.
  present();
  for (;;) {
    if (closed_ || terminationRequested()) return false;
    input_.clear();
    port_->takeQueuedEvents(&input_);
    if (input_.empty()) {
      int timeout = -1;
      if (deadline) {
        timeout = std::max(0, host::msUntil(*deadline, nowMs()));
      }
      const int longest = port_->longestSleepMs();
      if (longest >= 0 && (timeout < 0 || timeout > longest)) timeout = longest;
      port_->flush();
      // Asleep until the next tick is due or the server says something.
      pollfd watched{port_->descriptor(), POLLIN, 0};
      int ready = poll(&watched, 1, timeout);
      if (ready < 0 && errno != EINTR) closed_ = true;
      if (ready > 0) port_->readEvents(&input_);
    }
    bool fed = false;
    for (const InputEvent& event : input_) fed = feed(event) || fed;
    if (closed_) return false;
    if (fed) return true;
    if (deadline && host::hasCome(*deadline, nowMs())) return true;
  }
}

void PortPresenter::setCursorVisible(bool visible) {
  cursorVisible_ = visible;
  showCursor();
}

void PortPresenter::setCursorShape(const CursorShape* shape) {
  if (shape) cursorShape_ = shape;
  cursorVisible_ = shape != nullptr;
  showCursor();
}

void PortPresenter::showCursor() {
  if (!cursorVisible_) {
    port_->setCursor(nullptr);
  } else if (cursorShape_) {
    CursorPicture picture = pictureOf(*cursorShape_);
    port_->setCursor(&picture);
  }
}

void PortPresenter::warpCursor(int x, int y) {
  Box at = view_.toSurface({x, y, 1, 1});
  // The pointer's report of this move maps back to (x, y), where USER's
  // cursor already is, so it makes no second message.
  if (!at.empty()) port_->warpPointer(at.x, at.y);
}

}  // namespace host::display
