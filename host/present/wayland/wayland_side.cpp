#include "host/present/wayland/wayland_side.h"

#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "host/present/display/pixel_bands.h"
#include "host/present/wayland/notice_line.h"
#include "host/present/wayland/protocols/ext-session-lock-v1-client.h"
#include "host/present/wayland/protocols/wlr-input-inhibitor-unstable-v1-client.h"
#include "host/present/wayland/protocols/wlr-layer-shell-unstable-v1-client.h"
#include "host/present/wayland/protocols/xdg-output-unstable-v1-client.h"
#include "host/present/wayland/protocols/xdg-shell-client.h"

namespace host::wayland {

namespace {

// The notice's letters, and the band across the middle that holds them.
constexpr int kNoticePixelSize = 16;
constexpr int kNoticeBandHeight = 2 * kNoticePixelSize;
// A key held down longer than this at the end is let go of by whoever has
// the keyboard next.
constexpr int kKeysUpPatienceMs = 1000;

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
  static_cast<WaylandSide*>(data)->registryGlobal(registry, name, interface, version);
}

// An output that goes is kept until the end: surfaces made for it may
// still name it.
void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

void onPing(void*, xdg_wm_base* base, uint32_t serial) {
  xdg_wm_base_pong(base, serial);
}

const xdg_wm_base_listener kWmBaseListener = {onPing};

void onSurfaceConfigure(void* data, xdg_surface* surface, uint32_t serial) {
  auto* plane = static_cast<WaylandSide::Plane*>(data);
  xdg_surface_ack_configure(surface, serial);
  plane->side->planeConfigured(plane, plane->pendingWidth, plane->pendingHeight);
}

const xdg_surface_listener kXdgSurfaceListener = {onSurfaceConfigure};

void onToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
  auto* plane = static_cast<WaylandSide::Plane*>(data);
  plane->pendingWidth = width;
  plane->pendingHeight = height;
}

void onToplevelClose(void* data, xdg_toplevel*) {
  auto* plane = static_cast<WaylandSide::Plane*>(data);
  plane->side->planeClosed(plane);
}

void onToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void onToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}

const xdg_toplevel_listener kToplevelListener = {onToplevelConfigure, onToplevelClose,
                                                 onToplevelBounds, onToplevelCapabilities};

}  // namespace

std::unique_ptr<WaylandSide> WaylandSide::connect(std::string* error) {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  std::unique_ptr<WaylandSide> side(new WaylandSide());
  side->display_ = wl_display_connect(nullptr);
  if (!side->display_) {
    *error = std::string("cannot connect to the Wayland display ") + (name ? name : "(none)");
    return nullptr;
  }
  side->registry_ = wl_display_get_registry(side->display_);
  wl_registry_add_listener(side->registry_, &kRegistryListener, side.get());
  // The globals, then what the outputs say of themselves.
  if (!side->roundtrip() || !side->roundtrip()) {
    *error = "the Wayland connection failed while listing the compositor's globals";
    return nullptr;
  }
  if (!side->compositor_ || !side->shm_) {
    *error = "the Wayland compositor offers no wl_compositor or wl_shm";
    return nullptr;
  }
  side->monitorOutputs_ = side->outputs_.usable();
  side->monitors_ = side->outputs_.monitors();
  if (side->monitors_.empty()) {
    *error = "the Wayland compositor has no output";
    return nullptr;
  }
  side->wake_ = epoll_create1(EPOLL_CLOEXEC);
  for (int fd : {wl_display_get_fd(side->display_), side->keys_.repeatDescriptor()}) {
    epoll_event watched{};
    watched.events = EPOLLIN;
    watched.data.fd = fd;
    if (fd >= 0) epoll_ctl(side->wake_, EPOLL_CTL_ADD, fd, &watched);
  }
  return side;
}

WaylandSide::~WaylandSide() {
  if (!display_) return;
  // Our surfaces going give the keyboard to another client (unless a
  // session lock stays): not in the middle of a key.
  if (!(lock_ && locked_)) waitForKeysUp();
  for (std::unique_ptr<Plane>& plane : planes_) destroyPlane(plane.get());
  planes_.clear();
  // A session lock not let go of stays: the compositor keeps the session
  // locked when its locker goes without a word.
  if (lock_ && !locked_) ext_session_lock_v1_destroy(lock_);
  if (inhibitor_) zwlr_input_inhibitor_v1_destroy(inhibitor_);
  cursorCanvas_.release();
  if (cursorSurface_) wl_surface_destroy(cursorSurface_);
  if (pointer_) wl_pointer_destroy(pointer_);
  if (keyboard_) wl_keyboard_destroy(keyboard_);
  pointer_ = nullptr;
  keyboard_ = nullptr;
  outputs_.clear();
  monitorOutputs_.clear();
  // The compositor takes the rest away with the connection.
  wl_display_flush(display_);
  wl_display_disconnect(display_);
  if (wake_ >= 0) close(wake_);
}

bool WaylandSide::roundtrip() {
  return wl_display_roundtrip(display_) >= 0;
}

void WaylandSide::registryGlobal(wl_registry* registry, uint32_t name, const char* interface,
                                 uint32_t version) {
  auto bind = [&](const wl_interface* type, uint32_t most) {
    return wl_registry_bind(registry, name, type, std::min(version, most));
  };
  const std::string_view is(interface);
  if (is == wl_compositor_interface.name && !compositor_) {
    compositor_ = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
  } else if (is == wl_shm_interface.name && !shm_) {
    shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
  } else if (is == wl_seat_interface.name && !seat_) {
    seat_ = static_cast<wl_seat*>(bind(&wl_seat_interface, 5));
    watchSeat();
  } else if (is == wl_output_interface.name) {
    Output* output = outputs_.add(registry, name, version);
    // An output plugged in while the screen is locked is covered at once
    // (its size comes with the surface's configure).
    if (way_ == LockWay::SessionLock || way_ == LockWay::LayerShell) {
      makePlane(output, false, way_);
    }
  } else if (is == zxdg_output_manager_v1_interface.name) {
    outputs_.setManager(
        static_cast<zxdg_output_manager_v1*>(bind(&zxdg_output_manager_v1_interface, 3)));
  } else if (is == xdg_wm_base_interface.name && !wmBase_) {
    wmBase_ = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 1));
    xdg_wm_base_add_listener(wmBase_, &kWmBaseListener, nullptr);
  } else if (is == ext_session_lock_manager_v1_interface.name && !lockManager_) {
    lockManager_ =
        static_cast<ext_session_lock_manager_v1*>(bind(&ext_session_lock_manager_v1_interface, 1));
  } else if (is == zwlr_layer_shell_v1_interface.name && !layerShell_) {
    layerShell_ = static_cast<zwlr_layer_shell_v1*>(bind(&zwlr_layer_shell_v1_interface, 4));
  } else if (is == zwlr_input_inhibit_manager_v1_interface.name && !inhibitManager_) {
    inhibitManager_ = static_cast<zwlr_input_inhibit_manager_v1*>(
        bind(&zwlr_input_inhibit_manager_v1_interface, 1));
  }
}

void WaylandSide::pointerPosition(int* x, int* y) {
  if (!pointerKnown_) {
    *x = windowBox_.width / 2;
    *y = windowBox_.height / 2;
    return;
  }
  *x = pointerX_;
  *y = pointerY_;
}

void WaylandSide::pointerOnDesktop(int* x, int* y) {
  pointerPosition(x, y);
  *x += windowBox_.x;
  *y += windowBox_.y;
}

bool WaylandSide::makeWindows(const WindowPlan& plan, const std::string& title,
                              std::string* error) {
  role_ = plan.role;
  title_ = title;
  windowBox_ = plan.window;
  if (role_ == WindowRole::Saver) return true;  // made when the screen is taken
  if (role_ == WindowRole::Foreign) {
    *error = "a Wayland compositor lends no window to draw in";
    return false;
  }
  if (!wmBase_) {
    *error = "the Wayland compositor offers no xdg_wm_base for a window";
    return false;
  }
  main_ = makePlane(nullptr, true, LockWay::None);
  if (role_ == WindowRole::FollowWindows) main_->hidden = true;
  return true;
}

WaylandSide::Plane* WaylandSide::makePlane(Output* output, bool main, LockWay way) {
  auto plane = std::make_unique<Plane>();
  plane->side = this;
  plane->output = output;
  plane->main = main;
  plane->surface = wl_compositor_create_surface(compositor_);
  wl_surface_set_user_data(plane->surface, plane.get());
  // Buffer scales came with the surface's version 3.
  const bool scalable = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(plane->surface)) >= 3;
  const int scale = main && output && scalable ? output->scale : 1;
  if (scale > 1) wl_surface_set_buffer_scale(plane->surface, scale);
  // The picture is ready before the first configure: what the module draws
  // meanwhile is shown with it.
  const Box box = output ? output->box() : windowBox_;
  plane->canvas.allocate(shm_, box.width, box.height, scale);
  switch (way) {
    case LockWay::SessionLock:
      makeLockSurface(plane.get());
      break;
    case LockWay::LayerShell:
      makeLayerSurface(plane.get());
      break;
    case LockWay::FullScreen:
      makeToplevel(plane.get(), output);
      break;
    case LockWay::None:
      makeToplevel(plane.get(), nullptr);
      break;
  }
  planes_.push_back(std::move(plane));
  return planes_.back().get();
}

void WaylandSide::makeToplevel(Plane* plane, Output* fullScreenOn) {
  plane->xdgSurface = xdg_wm_base_get_xdg_surface(wmBase_, plane->surface);
  xdg_surface_add_listener(plane->xdgSurface, &kXdgSurfaceListener, plane);
  plane->toplevel = xdg_surface_get_toplevel(plane->xdgSurface);
  xdg_toplevel_add_listener(plane->toplevel, &kToplevelListener, plane);
  xdg_toplevel_set_title(plane->toplevel, title_.c_str());
  xdg_toplevel_set_app_id(plane->toplevel, "keldoran");
  if (fullScreenOn) {
    xdg_toplevel_set_fullscreen(plane->toplevel, fullScreenOn->output);
  } else if (role_ == WindowRole::FollowWindows) {
    // The host's dialogs are their own size: a tiling compositor may float it.
    xdg_toplevel_set_min_size(plane->toplevel, windowBox_.width, windowBox_.height);
    xdg_toplevel_set_max_size(plane->toplevel, windowBox_.width, windowBox_.height);
  }
  if (!plane->hidden) wl_surface_commit(plane->surface);  // asks for the first configure
}

void WaylandSide::destroyPlane(Plane* plane) {
  plane->canvas.release();
  if (plane->toplevel) xdg_toplevel_destroy(plane->toplevel);
  if (plane->xdgSurface) xdg_surface_destroy(plane->xdgSurface);
  if (plane->lockSurface) ext_session_lock_surface_v1_destroy(plane->lockSurface);
  if (plane->layerSurface) zwlr_layer_surface_v1_destroy(plane->layerSurface);
  if (plane->surface) wl_surface_destroy(plane->surface);
  plane->toplevel = nullptr;
  plane->xdgSurface = nullptr;
  plane->lockSurface = nullptr;
  plane->layerSurface = nullptr;
  plane->surface = nullptr;
  if (pointerPlane_ == plane) pointerPlane_ = nullptr;
}

void WaylandSide::planeConfigured(Plane* plane, int width, int height) {
  if (width <= 0 || height <= 0) {
    // The size is ours to choose: the plan's, or the output's.
    const Box box = plane->output ? plane->output->box() : windowBox_;
    width = box.width;
    height = box.height;
  }
  const bool resized = width != plane->canvas.width() || height != plane->canvas.height();
  if (resized) {
    const int scale = std::max(plane->canvas.scale(), 1);
    plane->canvas.allocate(shm_, width, height, scale);
    if (plane->main) {
      windowBox_.width = width;
      windowBox_.height = height;
      if (plane->configured || role_ != WindowRole::Saver) {
        queue({InputKind::Resized, width, height});
      }
      exposed_.push_back({0, 0, width, height});
    }
  }
  plane->configured = true;
  // Nothing of a session lock's is shown before the compositor says the
  // session is locked: a refused lock shows nothing at all.
  if (way_ == LockWay::SessionLock && !locked_) return;
  if (!plane->hidden) plane->canvas.commitAll(plane->surface);
}

void WaylandSide::planeClosed(Plane* plane) {
  if (plane->main) {
    queue({InputKind::Closed});
    return;
  }
  // An output of a saver's went away; the rest stay covered.
  destroyPlane(plane);
}

void WaylandSide::showWindows() {
  if (main_ && role_ == WindowRole::Windowed) main_->hidden = false;
  flush();
}

void WaylandSide::hideWindow() {
  if (!main_) return;
  if (!main_->hidden) {
    wl_surface_attach(main_->surface, nullptr, 0, 0);
    wl_surface_commit(main_->surface);
  }
  main_->hidden = true;
  main_->configured = false;  // a window mapped again starts over
}

void WaylandSide::placeWindow(const Box& box) {
  if (!main_) return;
  const bool resized = box.width != windowBox_.width || box.height != windowBox_.height;
  windowBox_ = box;
  if (resized || !main_->canvas.ready()) {
    main_->canvas.allocate(shm_, box.width, box.height, 1);
    xdg_toplevel_set_min_size(main_->toplevel, box.width, box.height);
    xdg_toplevel_set_max_size(main_->toplevel, box.width, box.height);
  }
  if (main_->hidden) {
    main_->hidden = false;
    // A fresh map: its first configure comes before any picture.
    wl_surface_commit(main_->surface);
  }
}

void WaylandSide::show(const Box& windowRect) {
  if (!main_) return;
  display::forEachBand(source_, windowRect, windowBox_.width, windowBox_.height, &band_,
                       [this](const Box& band, const uint32_t* pixels) { putBand(band, pixels); });
}

void WaylandSide::putBand(const Box& band, const uint32_t* pixels) {
  if (main_) main_->canvas.put(band, pixels);
}

void WaylandSide::showNotice(const std::string& text) {
  for (std::unique_ptr<Plane>& plane : planes_) plane->canvas.clear();
  if (!main_ || !main_->canvas.ready()) return;
  // One band across the middle, drawn and put, then let go: the guardian
  // keeps no picture of it.
  const int width = main_->canvas.width();
  const int height = std::min(main_->canvas.height(), kNoticeBandHeight);
  std::vector<uint32_t> band(static_cast<size_t>(width) * std::max(height, 0));
  if (band.empty()) return;
  if (drawNoticeLine(text, band.data(), width, height, width, kNoticePixelSize).empty()) {
    // No font to write with: the screen stays black, the line is on stderr.
    return;
  }
  main_->canvas.put({0, (main_->canvas.height() - height) / 2, width, height}, band.data());
}

void WaylandSide::flush() {
  for (std::unique_ptr<Plane>& plane : planes_) {
    // Nothing is drawn on a surface before its configure.
    if (plane->surface && plane->configured && !plane->hidden && plane->canvas.damaged()) {
      plane->canvas.commit(plane->surface);
    }
  }
  wl_display_flush(display_);
}

void WaylandSide::takeQueuedEvents(std::vector<InputEvent>* input) {
  if (wl_display_dispatch_pending(display_) < 0) queue({InputKind::Closed});
  input->insert(input->end(), queued_.begin(), queued_.end());
  queued_.clear();
}

void WaylandSide::readEvents(std::vector<InputEvent>* input) {
  readRepeat();
  // One read of the connection, and only when it has something.
  if (wl_display_prepare_read(display_) == 0) {
    pollfd watched{wl_display_get_fd(display_), POLLIN, 0};
    if (poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN)) {
      if (wl_display_read_events(display_) < 0) queue({InputKind::Closed});
    } else {
      wl_display_cancel_read(display_);
    }
    if (watched.revents & (POLLHUP | POLLERR)) queue({InputKind::Closed});
  }
  takeQueuedEvents(input);
}

bool WaylandSide::dispatchUntil(const std::function<bool()>& done, int patienceMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (wl_display_dispatch_pending(display_) < 0) return false;
    wl_display_flush(display_);
    pollfd watched{wl_display_get_fd(display_), POLLIN, 0};
    if (wl_display_prepare_read(display_) != 0) continue;
    if (poll(&watched, 1, 50) > 0) {
      if (wl_display_read_events(display_) < 0) return false;
    } else {
      wl_display_cancel_read(display_);
    }
  }
}

bool WaylandSide::waitForPlanes(int patienceMs) {
  const auto allConfigured = [this] {
    for (const std::unique_ptr<Plane>& plane : planes_) {
      if (!plane->configured) return false;
    }
    return true;
  };
  // Then every first picture committed and seen.
  return dispatchUntil(allConfigured, patienceMs) && roundtrip();
}

void WaylandSide::waitForKeysUp() {
  if (role_ != WindowRole::Saver) return;
  dispatchUntil([this] { return heldKeys_.empty(); }, kKeysUpPatienceMs);
  // What came meanwhile is ours to drop.
  queued_.clear();
}

}  // namespace host::wayland
