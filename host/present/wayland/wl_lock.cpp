// The saver's hold on a Wayland session: a session lock where the
// compositor offers one (every output gets a lock surface, drawn only after
// its configure), else wlroots' overlay layer on every output with the
// keyboard ours and every other client's input inhibited, else (for a
// saver without a password only) a full-screen window.
#include <algorithm>

#include "host/present/wayland/protocols/ext-session-lock-v1-client.h"
#include "host/present/wayland/protocols/wlr-input-inhibitor-unstable-v1-client.h"
#include "host/present/wayland/protocols/wlr-layer-shell-unstable-v1-client.h"
#include "host/present/wayland/wayland_side.h"

namespace host::wayland {

namespace {

// A compositor's size for a surface, kept to what a canvas can hold.
constexpr uint32_t kMostSide = 16384;

void configurePlane(WaylandSide::Plane* plane, uint32_t width, uint32_t height) {
  plane->side->planeConfigured(plane, static_cast<int>(std::min(width, kMostSide)),
                               static_cast<int>(std::min(height, kMostSide)));
}

void onLocked(void* data, ext_session_lock_v1*) {
  static_cast<WaylandSide*>(data)->lockAnswered(true);
}

void onFinished(void* data, ext_session_lock_v1*) {
  static_cast<WaylandSide*>(data)->lockAnswered(false);
}

const ext_session_lock_v1_listener kLockListener = {onLocked, onFinished};

void onLockSurfaceConfigure(void* data, ext_session_lock_surface_v1* surface, uint32_t serial,
                            uint32_t width, uint32_t height) {
  auto* plane = static_cast<WaylandSide::Plane*>(data);
  ext_session_lock_surface_v1_ack_configure(surface, serial);
  configurePlane(plane, width, height);
}

const ext_session_lock_surface_v1_listener kLockSurfaceListener = {onLockSurfaceConfigure};

void onLayerConfigure(void* data, zwlr_layer_surface_v1* surface, uint32_t serial, uint32_t width,
                      uint32_t height) {
  auto* plane = static_cast<WaylandSide::Plane*>(data);
  zwlr_layer_surface_v1_ack_configure(surface, serial);
  configurePlane(plane, width, height);
}

void onLayerClosed(void* data, zwlr_layer_surface_v1*) {
  auto* plane = static_cast<WaylandSide::Plane*>(data);
  plane->side->planeClosed(plane);
}

const zwlr_layer_surface_v1_listener kLayerListener = {onLayerConfigure, onLayerClosed};

}  // namespace

LockWay WaylandSide::lockWay(bool protectedSaver) const {
  if (lockManager_) return LockWay::SessionLock;
  if (layerShell_ && inhibitManager_) return LockWay::LayerShell;
  if (!protectedSaver && wmBase_) return LockWay::FullScreen;
  return LockWay::None;
}

bool WaylandSide::takeScreen(bool protectedSaver, int patienceMs, std::string* error) {
  way_ = lockWay(protectedSaver);
  if (way_ == LockWay::None) {
    *error = protectedSaver
                 ? "this Wayland compositor offers no way to lock the screen; not locking"
                 : "this Wayland compositor offers no way to show a full-screen window";
    return false;
  }
  const size_t mainIndex = [&] {
    for (size_t i = 0; i < monitors_.size(); ++i) {
      if (monitors_[i].box == windowBox_) return i;
    }
    return size_t{0};
  }();
  if (way_ == LockWay::SessionLock) {
    lock_ = ext_session_lock_manager_v1_lock(lockManager_);
    ext_session_lock_v1_add_listener(lock_, &kLockListener, this);
  } else if (way_ == LockWay::LayerShell) {
    // Another client's inhibitor is a protocol error: the connection goes,
    // and so does this saver, having shown nothing.
    inhibitor_ = zwlr_input_inhibit_manager_v1_get_inhibitor(inhibitManager_);
  }
  if (way_ == LockWay::FullScreen) {
    main_ = makePlane(monitorOutputs_[mainIndex], true, way_);
  } else {
    for (size_t i = 0; i < monitorOutputs_.size(); ++i) {
      Plane* plane = makePlane(monitorOutputs_[i], i == mainIndex, way_);
      if (i == mainIndex) main_ = plane;
    }
  }
  // The saver's pointer is hidden until the module shows one.
  setCursor(nullptr);
  if (!roundtrip()) {
    *error = way_ == LockWay::LayerShell
                 ? "cannot inhibit the input (another client holds it); not locking"
                 : "the Wayland connection failed while locking the screen";
    return false;
  }
  if (way_ == LockWay::SessionLock) {
    dispatchUntil([this] { return locked_ || lockFinished_; }, patienceMs);
    if (!locked_) {
      *error = "the compositor refused the session lock (another locker holds it); not locking";
      return false;
    }
  }
  if (!waitForPlanes(patienceMs)) {
    *error = "the compositor did not show the saver's surfaces; not locking";
    return false;
  }
  return true;
}

void WaylandSide::lockAnswered(bool locked) {
  if (locked) {
    locked_ = true;
    // The surfaces configured meanwhile get their first pictures now.
    for (std::unique_ptr<Plane>& plane : planes_) {
      if (plane->configured) plane->canvas.commitAll(plane->surface);
    }
    return;
  }
  lockFinished_ = true;
  if (locked_) {
    // The compositor let the session go on its own: this saver holds
    // nothing any more, and ends.
    ext_session_lock_v1_unlock_and_destroy(lock_);
    lock_ = nullptr;
    locked_ = false;
    queue({InputKind::Closed});
  }
}

void WaylandSide::unlock() {
  if (lock_ && locked_) {
    // The client given the keyboard next hears no key let go that was
    // pressed for us.
    waitForKeysUp();
    ext_session_lock_v1_unlock_and_destroy(lock_);
    lock_ = nullptr;
    locked_ = false;
    // Seen by the compositor before we go.
    roundtrip();
  }
}

void WaylandSide::makeLockSurface(Plane* plane) {
  plane->lockSurface =
      ext_session_lock_v1_get_lock_surface(lock_, plane->surface, plane->output->output);
  ext_session_lock_surface_v1_add_listener(plane->lockSurface, &kLockSurfaceListener, plane);
}

void WaylandSide::makeLayerSurface(Plane* plane) {
  plane->layerSurface =
      zwlr_layer_shell_v1_get_layer_surface(layerShell_, plane->surface, plane->output->output,
                                            ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "lockscreen");
  zwlr_layer_surface_v1_add_listener(plane->layerSurface, &kLayerListener, plane);
  zwlr_layer_surface_v1_set_anchor(plane->layerSurface, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                                            ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                            ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                            ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  zwlr_layer_surface_v1_set_size(plane->layerSurface, 0, 0);  // the whole output
  // Over panels and their reserved edges too.
  zwlr_layer_surface_v1_set_exclusive_zone(plane->layerSurface, -1);
  zwlr_layer_surface_v1_set_keyboard_interactivity(
      plane->layerSurface, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
  wl_surface_commit(plane->surface);  // asks for the first configure
}

}  // namespace host::wayland
