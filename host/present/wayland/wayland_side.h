// The Wayland side of the presenter: the connection to the compositor, its
// outputs, our surfaces (a window on the desktop, or the saver's surfaces
// over every output: a session lock's, wlroots' overlay layer under an
// input inhibitor, or a full-screen window when nothing locks), the seat's
// pointer and keyboard, the cursor, and pixels from a PixelSource put in
// shared memory and committed as damage. It knows nothing of the host or
// the module; everything it takes and gives is a record of display_link.h, as
// the X side's does, so the host side and the guardian serve both.
#pragma once

#include <wayland-client.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/present/display/display_link.h"
#include "host/present/guardian/display_side.h"
#include "host/present/wayland/shm_canvas.h"
#include "host/present/wayland/wl_keyboard_map.h"
#include "host/present/wayland/wl_outputs.h"

struct xdg_wm_base;
struct xdg_surface;
struct xdg_toplevel;
struct ext_session_lock_manager_v1;
struct ext_session_lock_v1;
struct ext_session_lock_surface_v1;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;
struct zwlr_input_inhibit_manager_v1;
struct zwlr_input_inhibitor_v1;

namespace host::wayland {

using display::CursorPicture;
using display::InputEvent;
using display::InputKind;
using display::PixelSource;
using display::WindowPlan;
using display::WindowRole;

// How a saver holds the screen, in the order they are tried.
enum class LockWay { SessionLock, LayerShell, FullScreen, None };

class WaylandSide final : public guardian::DisplaySide {
 public:
  // Connects to $WAYLAND_DISPLAY; null with a one-line reason when it cannot.
  static std::unique_ptr<WaylandSide> connect(std::string* error);
  ~WaylandSide() override;
  WaylandSide(const WaylandSide&) = delete;
  WaylandSide& operator=(const WaylandSide&) = delete;

  const std::vector<Monitor>& monitors() const override { return monitors_; }
  // The way a saver would hold the screen here: a lock where the
  // compositor offers one; else a full-screen window, unless the saver is
  // protected.
  LockWay lockWay(bool protectedSaver) const;
  // Where the pointer is, in the window's coordinates, and on the desktop;
  // before it has entered a surface of ours the middle of the window.
  void pointerPosition(int* x, int* y);
  void pointerOnDesktop(int* x, int* y) override;
  // The pointer has entered a surface of ours since the start.
  bool pointerKnown() const override { return pointerKnown_; }

  // Notes the surfaces of the plan; a window on the desktop is made here,
  // a saver's when the screen is taken.
  bool makeWindows(const WindowPlan& plan, const std::string& title, std::string* error);
  // Saver role: locks the screen the way `lockWay` says and puts black on
  // every output; false with a one-line reason when the compositor refuses
  // (another locker holds the session, the input is inhibited already) or
  // there is no way. Nothing of ours shows then.
  bool takeScreen(bool protectedSaver, int patienceMs, std::string* error);
  // Windowed roles: the window shows once placed (FollowWindows: at `box`'s
  // size; a Wayland client cannot place it), and goes when hidden.
  void showWindows();
  void placeWindow(const Box& box);
  void hideWindow();
  Box windowBox() const override { return windowBox_; }

  void setSource(const PixelSource& source) { source_ = source; }
  // Puts the rectangle of the window on the surface from the source.
  void show(const Box& windowRect);
  void showAll() { show({0, 0, windowBox_.width, windowBox_.height}); }
  // One band of the window as it is; null pixels: black.
  void putBand(const Box& band, const uint32_t* pixels) override;
  // What the compositor made us lose (a surface that got a new size): the
  // caller sends it again.
  std::vector<Box> takeExposed() override { return std::exchange(exposed_, {}); }
  // The saver cannot show the module: the screen stays black (and locked)
  // but for the line, in light grey across the middle of the module's
  // output (black only, when no font can be had).
  void showNotice(const std::string& text) override;
  // Null hides the pointer.
  void setCursor(const CursorPicture* picture) override;
  // Wayland lets no client move the pointer.
  void warpPointer(int, int) override {}
  // Commits what changed and sends it.
  void flush() override;
  // The module ended with 0: the lock is let go (without this, a session
  // lock outlives us, as a locker's crash should).
  void unlock();
  void moduleEnded(int code) override {
    if (code == 0) unlock();
  }

  // For poll: readable when readEvents has something to do.
  int descriptor() const override { return wake_; }
  // Takes the events read so far (none are read from the connection here).
  void takeQueuedEvents(std::vector<InputEvent>* input) override;
  // Reads the connection once; the input found is appended.
  void readEvents(std::vector<InputEvent>* input) override;

  // ---- For the protocol's listeners.
  struct Plane;
  void registryGlobal(wl_registry* registry, uint32_t name, const char* interface,
                      uint32_t version);
  void planeConfigured(Plane* plane, int width, int height);
  void planeClosed(Plane* plane);
  void lockAnswered(bool locked);
  void seatCapabilities(uint32_t capabilities);
  void pointerEntered(uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
  void pointerLeft();
  void pointerMoved(wl_fixed_t x, wl_fixed_t y);
  void pointerButton(uint32_t button, uint32_t state);
  void keyboardKeymap(uint32_t format, int fd, uint32_t size);
  // `held`: the keys down as the surface gets the keyboard (evdev codes).
  void keyboardEntered(wl_surface* surface, const std::vector<uint32_t>& held);
  void keyboardLeft();
  void keyboardKey(uint32_t key, uint32_t state);
  void keyboardModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
  void keyboardRepeat(int32_t rate, int32_t delay);

  struct Plane {
    WaylandSide* side = nullptr;
    Output* output = nullptr;
    bool main = false;
    wl_surface* surface = nullptr;
    xdg_surface* xdgSurface = nullptr;
    xdg_toplevel* toplevel = nullptr;
    ext_session_lock_surface_v1* lockSurface = nullptr;
    zwlr_layer_surface_v1* layerSurface = nullptr;
    bool configured = false;
    bool hidden = false;   // FollowWindows: nothing to show
    int pendingWidth = 0;  // an xdg_toplevel's size, until its surface's configure
    int pendingHeight = 0;
    ShmCanvas canvas;
  };

 private:
  WaylandSide() = default;
  bool roundtrip();
  // Makes a surface on `output` (null: a window) in the role the lock way
  // asks for.
  Plane* makePlane(Output* output, bool main, LockWay way);
  void makeToplevel(Plane* plane, Output* fullScreenOn);
  void makeLockSurface(Plane* plane);
  void makeLayerSurface(Plane* plane);
  void watchSeat();
  void destroyPlane(Plane* plane);
  // Until every surface had its first configure and picture, or the
  // connection fails; false on failure or after `patienceMs`.
  bool waitForPlanes(int patienceMs);
  // Reads and dispatches events until `done` holds (true), or the
  // connection fails or `patienceMs` passed (false).
  bool dispatchUntil(const std::function<bool()>& done, int patienceMs);
  // A saver's keyboard goes to another client next: until no key is held
  // on our surfaces (a second at most), so that it hears no key let go
  // that was pressed for us. The input meanwhile is dropped.
  void waitForKeysUp();
  void notePressed(uint32_t key);
  void windowPoint(const Plane* plane, wl_fixed_t x, wl_fixed_t y, int* wx, int* wy) const;
  void applyCursor();
  void queue(const InputEvent& event) { queued_.push_back(event); }
  void readRepeat();

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  wl_seat* seat_ = nullptr;
  xdg_wm_base* wmBase_ = nullptr;
  ext_session_lock_manager_v1* lockManager_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  zwlr_input_inhibit_manager_v1* inhibitManager_ = nullptr;
  Outputs outputs_;
  std::vector<Monitor> monitors_;
  std::vector<Output*> monitorOutputs_;  // monitors_[i] is monitorOutputs_[i]

  WindowRole role_ = WindowRole::Windowed;
  std::string title_;
  Box windowBox_;
  std::vector<std::unique_ptr<Plane>> planes_;
  Plane* main_ = nullptr;
  LockWay way_ = LockWay::None;
  ext_session_lock_v1* lock_ = nullptr;
  bool locked_ = false;
  bool lockFinished_ = false;
  zwlr_input_inhibitor_v1* inhibitor_ = nullptr;
  bool lostSurface_ = false;  // a saver's surface was closed by the compositor

  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  uint32_t pointerSerial_ = 0;
  Plane* pointerPlane_ = nullptr;
  bool pointerKnown_ = false;
  int pointerX_ = 0;  // window coordinates
  int pointerY_ = 0;
  KeyboardMap keys_;
  static constexpr size_t kMostHeldKeys = 64;
  std::vector<uint32_t> heldKeys_;  // evdev codes down on our surfaces
  wl_surface* cursorSurface_ = nullptr;
  ShmCanvas cursorCanvas_;
  bool cursorShown_ = true;
  CursorPicture cursor_;

  int wake_ = -1;  // epoll: the connection and the key repeat
  PixelSource source_;
  std::vector<uint32_t> band_;
  std::vector<Box> exposed_;
  std::vector<InputEvent> queued_;
};

}  // namespace host::wayland
