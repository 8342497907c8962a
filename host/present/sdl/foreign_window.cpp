#include "host/present/sdl/foreign_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace host::sdl {

namespace {

// The owner may destroy the window between our look and our next drawing:
// the server's complaint about it must not end us (Xlib's default handler
// exits with 1); its DestroyNotify ends the run with 0 instead.
XErrorHandler previousHandler = nullptr;

int ignoreVanishedWindow(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

// Input belongs to the owner: a second client may not select button
// presses at all, and the module must see no key or mouse of the window.
constexpr long kInputMasks = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                             PointerMotionMask | ButtonMotionMask | EnterWindowMask |
                             LeaveWindowMask | FocusChangeMask | KeymapStateMask;

bool x11Of(SDL_Window* sdlWindow, Display** display, Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  *window = info.info.x11.window;
  return true;
}

}  // namespace

SDL_Window* openForeignWindow(uint32_t window, std::string* error) {
  Window target = window;
  if (target == 0) {
    // SDL names no root; a short connection of our own does.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
      *error = "cannot open the display to find its root window";
      return nullptr;
    }
    target = DefaultRootWindow(display);
    XCloseDisplay(display);
  }
  SDL_Window* sdlWindow = SDL_CreateWindowFrom(reinterpret_cast<void*>(target));
  if (!sdlWindow) {
    char id[32];
    SDL_snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(target));
    *error = std::string("cannot draw in window ") + id + ": " + SDL_GetError();
  }
  return sdlWindow;
}

void watchForeignWindow(SDL_Window* sdlWindow) {
  Display* display = nullptr;
  Window window = 0;
  if (!x11Of(sdlWindow, &display, &window)) return;
  XWindowAttributes attributes;
  long mask = 0;
  if (XGetWindowAttributes(display, window, &attributes)) mask = attributes.your_event_mask;
  XSelectInput(display, window, (mask & ~kInputMasks) | StructureNotifyMask | ExposureMask);
  XFlush(display);
  // Set after SDL's own, which would otherwise hand the complaint to Xlib's.
  XErrorHandler replaced = XSetErrorHandler(ignoreVanishedWindow);
  if (replaced != ignoreVanishedWindow) previousHandler = replaced;
  // Every X event reaches us too: SDL has no event of its own for the end
  // of a window it did not make.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool foreignWindowDestroyed(const SDL_Event& event, SDL_Window* sdlWindow) {
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return false;
  }
  Display* display = nullptr;
  Window window = 0;
  if (!x11Of(sdlWindow, &display, &window)) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  return x.type == DestroyNotify && x.xdestroywindow.window == window;
}

}  // namespace host::sdl
