#include "host/present/sdl/sdl_presenter.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "host/gdi/gdi_internal.h"
#include "host/present/common/launch_mode.h"
#include "host/present/sdl/foreign_window.h"
#include "host/present/sdl/key_mapping.h"
#include "host/seam/tick_time.h"
#include "host/user/user_internal.h"

namespace host::sdl {

namespace {

bool setInEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The display to show the saver on, chosen here rather than by SDL's own
// search: without a desktop SDL ends up on drivers that show nothing to
// anyone (and poll), and a saver there would guard nothing. A driver named
// in SDL_VIDEODRIVER is the user's choice and left to SDL. Empty when there
// is no display.
constexpr int kDisplayAttempts = 5;
constexpr Uint32 kDisplayRetryMs = 100;

std::string chooseVideoDriver(bool hack) {
  // A window id is an X window's.
  if (hack) return setInEnvironment("DISPLAY") ? "x11" : "";
  if (setInEnvironment("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
  if (setInEnvironment("DISPLAY")) return "x11";
  if (setInEnvironment("WAYLAND_DISPLAY")) return "wayland";
  return "";
}

}  // namespace

std::unique_ptr<SdlPresenter> SdlPresenter::open(const PresenterSettings& settings,
                                                 std::string* error) {
  // The plain X11 framebuffer costs a tenth of the accelerated one's CPU for
  // the small updates the saver makes.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A saver's window stays on the screen when the focus goes elsewhere.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A saver must never hold off the desktop's own saver and power-down.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  std::string driver = chooseVideoDriver(settings.hack);
  if (driver.empty()) {
    *error = settings.hack
                 ? "no X display to find the saver's window on (DISPLAY is not set)"
                 : "no display to show the saver on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
  // A server busy with other clients may refuse a connection now and then;
  // a saver started by a timer should come up all the same.
  int attempts = kDisplayAttempts;
  while (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (--attempts == 0) {
      *error = "cannot open the display (" + driver + "): " + SDL_GetError();
      return nullptr;
    }
    SDL_Delay(kDisplayRetryMs);
  }
  std::unique_ptr<SdlPresenter> presenter(new SdlPresenter());
  presenter->startTicks_ = SDL_GetTicks64();
  if (settings.hack) {
    if (!presenter->openForeign(settings, error)) return nullptr;
    return presenter;
  }

  LayoutRequest request;
  request.saver = settings.saver;
  request.windowed = settings.windowed;
  request.screen = settings.screen;
  int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0) {
      request.displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
  }
  presenter->layout_ = chooseLayout(request);
  const Box& at = presenter->layout_.window;

  Uint32 flags = SDL_WINDOW_SHOWN;
  if (presenter->layout_.followWindows) {
    // The host's dialogs draw their own frames; shown once one is up.
    flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
  } else if (!presenter->layout_.fullScreen) {
    flags |= SDL_WINDOW_RESIZABLE;
  } else {
    // SDL's full-screen modes cover one monitor, and on X they wait for a
    // window manager's answer (in vain without one); a bare window over the
    // desktop's bounding box covers every monitor at once.
    flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
  }
  presenter->window_ =
      SDL_CreateWindow(settings.title.c_str(), at.x, at.y, at.width, at.height, flags);
  if (!presenter->window_ || !presenter->attachSurface()) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_StartTextInput();
  if (!presenter->layout_.fullScreen && !presenter->layout_.followWindows) {
    SDL_RaiseWindow(presenter->window_);
  }
  return presenter;
}

bool SdlPresenter::openForeign(const PresenterSettings& settings, std::string* error) {
  hack_ = true;
  window_ = openForeignWindow(settings.hackWindow, error);
  if (!window_) return false;
  watchForeignWindow(window_);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  layout_.window = {0, 0, width, height};
  if (settings.screen) {
    layout_.screen = *settings.screen;
  } else {
    hackScreenSize(width, height, &layout_.screen.width, &layout_.screen.height);
  }
  if (!attachSurface()) {
    *error = std::string("cannot draw in the saver's window: ") + SDL_GetError();
    return false;
  }
  return true;
}

SdlPresenter::~SdlPresenter() {
  takeSurfaceBack();
  cursors_.release();
  // SDL's events have woken its loop through the window, which is gone
  // now; closing its connections would bring the server's complaint about
  // that to Xlib's default handler after SDL gave it back, and exit with 1.
  // The connections end with the process instead.
  if (foreignWindowGone_) return;
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlPresenter::attachSurface() {
  // Getting the surface again frees the old one.
  takeSurfaceBack();
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) return false;
  refreshView();
  clearSurface(surface_);
  return true;
}

bool SdlPresenter::drawsInSurface() const {
  return surface_ && host::gdi::screenPixels() == surface_->pixels;
}

std::optional<ScreenMemory> SdlPresenter::screenMemory(int width, int height) {
  // That window moves and resizes with the dialogs; its surface comes and goes.
  if (layout_.followWindows) return std::nullopt;
  return sharedScreenMemory(surface_, {width, height});
}

void SdlPresenter::lendSurface() {
  if (std::optional<ScreenMemory> memory =
          screenMemory(host::gdi::screenWidth(), host::gdi::screenHeight())) {
    host::gdi::setScreenMemory(&*memory);
  }
}

void SdlPresenter::takeSurfaceBack() {
  if (drawsInSurface()) host::gdi::setScreenMemory(nullptr);
}

void SdlPresenter::refreshView() {
  view_ = layout_.followWindows || !surface_
              ? showPart(layout_.screen, view_.source)
              : fitScreen(layout_.screen, {surface_->w, surface_->h});
}

void SdlPresenter::followWindows() {
  Box shown = visibleWindowsBounds();
  if (shown == view_.source) return;
  if (shown.empty()) {
    SDL_HideWindow(window_);
    view_ = showPart(layout_.screen, {});
    return;
  }
  bool appearing = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN);
  // layout_.window's origin is the desktop's, where the screen's (0, 0) is.
  SDL_SetWindowPosition(window_, layout_.window.x + shown.x, layout_.window.y + shown.y);
  SDL_SetWindowSize(window_, shown.width, shown.height);
  SDL_ShowWindow(window_);
  view_ = showPart(layout_.screen, shown);
  if (attachSurface()) redrawAll();
  if (appearing) SDL_RaiseWindow(window_);
}

void SdlPresenter::redrawAll() {
  if (!surface_) return;
  if (drawsInSurface()) {
    host::gdi::takeDirtyRects();
    SDL_UpdateWindowSurface(window_);
    return;
  }
  clearSurface(surface_);
  copier_.copy(view_, host::gdi::screenPixels(), {0, 0, view_.screen.width, view_.screen.height},
               surface_);
  host::gdi::takeDirtyRects();  // all of it is shown now
  SDL_UpdateWindowSurface(window_);
}

POINT SdlPresenter::pointerPosition() const {
  int desktopX = 0;
  int desktopY = 0;
  SDL_GetGlobalMouseState(&desktopX, &desktopY);
  int windowX = 0;
  int windowY = 0;
  SDL_GetWindowPosition(window_, &windowX, &windowY);
  int x = 0;
  int y = 0;
  if (layout_.followWindows) {
    // The screen is the desktop here, shown or not.
    x = std::clamp(desktopX - layout_.window.x, 0, layout_.screen.width - 1);
    y = std::clamp(desktopY - layout_.window.y, 0, layout_.screen.height - 1);
  } else {
    view_.toScreen(desktopX - windowX, desktopY - windowY, &x, &y);
  }
  return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

uint32_t SdlPresenter::nowMs() {
  return static_cast<uint32_t>(SDL_GetTicks64() - startTicks_);
}

int64_t SdlPresenter::calendarSeconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

bool SdlPresenter::waitForEvents(std::optional<uint32_t> deadline) {
  // The host waits only when it has nothing left to do: show what it drew.
  present();
  setInputGrabbed(topMostWindowCoversScreen());
  for (;;) {
    if (closed_) return false;
    int timeout = -1;
    if (deadline) {
      timeout = std::max(0, host::msUntil(*deadline, nowMs()));
    }
    SDL_Event event;
    // Blocks in the X connection's poll until an event or the timeout: the
    // process sleeps between timer ticks.
    bool fed = false;
    if (SDL_WaitEventTimeout(&event, timeout)) {
      fed = handle(event);
      while (SDL_PollEvent(&event)) fed = handle(event) || fed;
      flushPendingKey();
    }
    if (closed_) return false;
    if (fed) return true;
    if (deadline && host::hasCome(*deadline, nowMs())) return true;
  }
}

void SdlPresenter::present() {
  if (layout_.followWindows) followWindows();
  if (!surface_) return;
  if (host::gdi::screenWidth() != view_.screen.width ||
      host::gdi::screenHeight() != view_.screen.height) {
    layout_.screen = {host::gdi::screenWidth(), host::gdi::screenHeight()};
    refreshView();
    lendSurface();
    redrawAll();
    return;
  }
  std::vector<RECT> changed = host::gdi::takeDirtyRects();
  if (changed.empty()) return;
  updated_.clear();
  const bool shared = drawsInSurface();
  const uint32_t* pixels = host::gdi::screenPixels();
  for (const RECT& r : changed) {
    Box box{r.left, r.top, r.right - r.left, r.bottom - r.top};
    Box written =
        shared ? view_.toSurface(view_.clip(box)) : copier_.copy(view_, pixels, box, surface_);
    if (!written.empty()) updated_.push_back({written.x, written.y, written.width, written.height});
  }
  if (!updated_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, updated_.data(), static_cast<int>(updated_.size()));
  }
}

void SdlPresenter::setCursorVisible(bool visible) {
  // The owner's window keeps the owner's cursor.
  if (hack_) return;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPresenter::setCursorShape(const CursorShape* shape) {
  if (hack_) return;
  if (shape) {
    if (SDL_Cursor* cursor = cursors_.cursorFor(*shape)) SDL_SetCursor(cursor);
  }
  setCursorVisible(shape != nullptr);
}

void SdlPresenter::warpCursor(int x, int y) {
  if (hack_) return;
  Box at = view_.toSurface({x, y, 1, 1});
  // The pointer's report of this move maps back to (x, y), where USER's
  // cursor already is, so it makes no second message.
  if (!at.empty()) SDL_WarpMouseInWindow(window_, at.x, at.y);
}

void SdlPresenter::setInputGrabbed(bool grabbed) {
  // Only a saver that covers the desktop may take the input; a window on a
  // desktop must leave the rest of it usable.
  if (!layout_.fullScreen || grabbed == grabbed_) return;
  grabbed_ = grabbed;
  SDL_SetWindowMouseGrab(window_, grabbed ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowKeyboardGrab(window_, grabbed ? SDL_TRUE : SDL_FALSE);
}

void SdlPresenter::feedMouseAt(int surfaceX, int surfaceY) {
  int x = 0;
  int y = 0;
  view_.toScreen(surfaceX, surfaceY, &x, &y);
  host::user::inputMouseMove(x, y);
}

void SdlPresenter::feedText(const char* utf8) {
  for (const char* at = utf8; *at;) {
    char character = windowsCharacterOf(at, &at);
    if (character == 0) continue;
    if (pendingKey_ != 0) {
      host::user::inputKey(pendingKey_, true, character);
      pendingKey_ = 0;
    } else {
      // Composed or input-method text: characters of no key of their own.
      host::user::inputKey(kTextOnlyKey, true, character);
      host::user::inputKey(kTextOnlyKey, false);
    }
  }
}

void SdlPresenter::flushPendingKey() {
  if (pendingKey_ == 0) return;
  host::user::inputKey(pendingKey_, true);
  pendingKey_ = 0;
}

bool SdlPresenter::handle(const SDL_Event& event) {
  if (hack_) {
    // The daemon or locker owns the input; its window's end is ours.
    if (foreignWindowDestroyed(event, window_)) foreignWindowGone_ = true;
    if (event.type == SDL_QUIT || foreignWindowGone_) closed_ = true;
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      handleWindowEvent(event.window);
    }
    return false;
  }
  if (event.type != SDL_TEXTINPUT) flushPendingKey();
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      return false;
    case SDL_WINDOWEVENT:
      return handleWindowEvent(event.window);
    case SDL_MOUSEMOTION:
      feedMouseAt(event.motion.x, event.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      using host::user::MouseButton;
      MouseButton button;
      switch (event.button.button) {
        case SDL_BUTTON_LEFT:
          button = MouseButton::Left;
          break;
        case SDL_BUTTON_RIGHT:
          button = MouseButton::Right;
          break;
        case SDL_BUTTON_MIDDLE:
          button = MouseButton::Middle;
          break;
        default:
          return false;
      }
      feedMouseAt(event.button.x, event.button.y);
      host::user::inputMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int key = virtualKeyFor(event.key.keysym.sym, event.key.keysym.scancode);
      if (key == 0) return false;
      if (event.type == SDL_KEYDOWN) {
        pendingKey_ = key;
      } else {
        host::user::inputKey(key, false);
      }
      return true;
    }
    case SDL_TEXTINPUT:
      feedText(event.text.text);
      return true;
    default:
      return false;
  }
}

bool SdlPresenter::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      // The X server keeps no copy of the window; the surface still has it.
      SDL_UpdateWindowSurface(window_);
      return false;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A surface of another size shows the screen scaled, by copying.
      if (attachSurface()) {
        lendSurface();
        redrawAll();
      }
      return false;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      bool gained = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      if (gained == focused_) return false;
      focused_ = gained;
      host::user::inputFocus(gained);
      return true;
    }
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      return false;
    default:
      return false;
  }
}

}  // namespace host::sdl
