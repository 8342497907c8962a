// A Wayland compositor just large enough to hold a session lock, for the
// saver's side of ext-session-lock-v1 (no compositor Debian ships offers
// it): wl_compositor, wl_shm, two wl_outputs, a wl_seat with a keyboard
// and a pointer (compositor_seat.cpp) and ext_session_lock_manager_v1. It
// says what it sees, one line at a time on standard output, and names every
// breach of the protocol as "breach: ...": a buffer on a lock surface
// before its configure was acknowledged, or of another size; two lock
// surfaces for one output; an unlock while not locked. Options:
//   --refuse   answer the lock with `finished` (another locker holds it)
//   --key      once the first output's surface shows something not black,
//              press and release a key on it (an unprotected saver ends)
//   --script   read input to send from standard input, one command a line
//              (compositor_seat.cpp)
// It ends when its client does, or on SIGTERM.
#include <unistd.h>
#include <wayland-server.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "compositor_seat.h"
#include "ext-session-lock-v1-server.h"

namespace {

// Runs a single-threaded event loop in which client requests arrive through callback tables such
// as kManager and kSurface and work on one shared `state`. A surface begins as a plain Surface
// record; getLockSurface ties it to an output and sends its size, lockSurfaceAck marks the answer,
// and surfaceCommit then checks each buffer against both. Pictures and key presses are handed to
// the seat. The loop stops when the last client leaves or SIGTERM arrives, and main then destroys
// the clients before the display.
struct OutputInfo {
  const char* name;
  int width;
  int height;
  int x;
};
// The second output starts at x 1024, the width of the first, so the two lie side by side without
// overlap.
constexpr OutputInfo kOutputs[] = {{"FIRST", 1024, 768, 0}, {"SECOND", 800, 600, 1024}};
constexpr int kOutputCount = 2;

struct Surface;

struct State {
  wl_display* display = nullptr;
  wl_global* outputs[kOutputCount] = {};
  // One entry for each bind, since a client may bind the same output more than once; outputGone
  // takes it out again.
  std::vector<wl_resource*> outputResources[kOutputCount];
  bool refuse = false;
  bool pressKey = false;
  bool locked = false;
  // Stays set once a lock surface was asked for, even after that surface is gone, so that
  // clientGone can count the outputs covered during the run.
  bool lockSurfaceFor[kOutputCount] = {};
  int clients = 0;
  // Goes up by one for each configure: the first lock surface gets 1, the next 2.
  uint32_t serial = 1;
  std::vector<Surface*> surfaces;
};
State state;

// Made in createSurface and owned by the wl_surface's resource, whose destructor surfaceGone frees
// it. A lock surface's resource points to the same record without owning it.
struct Surface {
  wl_resource* resource = nullptr;
  wl_resource* pending = nullptr;  // the buffer attached, until commit
  // Tells a commit after attaching a null buffer, where `pending` is null too, from a commit with
  // no attach at all.
  bool attached = false;
  int output = -1;  // a lock surface's output
  uint32_t configureSerial = 0;
  bool acknowledged = false;
  bool shown = false;  // committed with a buffer
  bool drawn = false;  // shows something not black
};

using seat::say;

// A client names an output by its own resource, so the index is found by searching both lists; -1
// means the resource is in neither.
int outputOf(wl_resource* output) {
  for (int i = 0; i < kOutputCount; ++i) {
    for (wl_resource* r : state.outputResources[i]) {
      if (r == output) return i;
    }
  }
  return -1;
}

// ---- wl_surface
void surfaceDestroy(wl_client*, wl_resource* resource) {
  // Runs surfaceGone, the same clean-up that a client's disconnect brings.
  wl_resource_destroy(resource);
}
void surfaceAttach(wl_client*, wl_resource* resource, wl_resource* buffer, int32_t, int32_t) {
  auto* s = static_cast<Surface*>(wl_resource_get_user_data(resource));
  s->pending = buffer;
  s->attached = true;
}
void surfaceIgnoreRect(wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {}
// Answered at once with time 0, without waiting for a commit or a refresh, so nothing here paces
// the client's drawing.
void surfaceFrame(wl_client* client, wl_resource*, uint32_t id) {
  wl_resource* callback = wl_resource_create(client, &wl_callback_interface, 1, id);
  wl_callback_send_done(callback, 0);
  wl_resource_destroy(callback);
}
void surfaceRegion(wl_client*, wl_resource*, wl_resource*) {}
void surfaceCommit(wl_client*, wl_resource* resource) {
  auto* s = static_cast<Surface*>(wl_resource_get_user_data(resource));
  // Without a new attach there is no buffer to check or to release.
  if (!s->attached) return;
  s->attached = false;
  wl_resource* buffer = s->pending;
  if (!buffer) return;
  wl_shm_buffer* shm = wl_shm_buffer_get(buffer);
  if (s->output >= 0) {
    // A breach is only printed; no protocol error is posted, so the client lives on and the commit
    // is handled to its end.
    if (!s->acknowledged) say("breach: a buffer on a lock surface before its configure");
    const OutputInfo& out = kOutputs[s->output];
    // A buffer that is not shared memory gives a null `shm`, which must be tested first; it is
    // reported as a wrong size as well.
    if (!shm || wl_shm_buffer_get_width(shm) != out.width ||
        wl_shm_buffer_get_height(shm) != out.height) {
      say("breach: a lock surface's buffer is not its output's size");
    }
    if (!s->shown) say(std::string("shown on ") + out.name);
    s->shown = true;
  } else {
    say("a buffer on a surface that is no lock surface");
  }
  // Before the release below, after which the client may draw into the same memory again.
  seat::notePicture(resource, shm);
  if (shm && !s->drawn) {
    // Between begin and end, libwayland catches the fault that reading would raise if the client
    // had shrunk the file behind its pool.
    wl_shm_buffer_begin_access(shm);
    const auto* pixels = static_cast<const uint32_t*>(wl_shm_buffer_get_data(shm));
    // The stride is in bytes and the index below counts pixels of four bytes: 4096 bytes make 1024
    // pixels a row.
    const int stride = wl_shm_buffer_get_stride(shm) / 4;
    // The break below leaves the inner loop alone, so `drawn` is tested here to end the scan as
    // well.
    for (int y = 0; y < wl_shm_buffer_get_height(shm) && !s->drawn; ++y) {
      for (int x = 0; x < wl_shm_buffer_get_width(shm); ++x) {
        // The top byte is masked off, so opaque black, 0xFF000000, still counts as black while
        // 0xFF000001 does not.
        if ((pixels[y * stride + x] & 0xFFFFFF) != 0) {
          s->drawn = true;
          break;
        }
      }
    }
    wl_shm_buffer_end_access(shm);
    if (s->drawn) {
      // And when, in the calendar's milliseconds, for a timer of the first board.
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      say(std::string("drawn on ") + (s->output >= 0 ? kOutputs[s->output].name : "?"));
      say("drawn at " + std::to_string(now.tv_sec * 1000LL + now.tv_nsec / 1000000));
    }
  }
  wl_buffer_send_release(buffer);
  // Reached again at every later commit with a buffer, so it relies on the seat to press the key
  // just once.
  if (s->drawn && s->output == 0 && state.pressKey) seat::pressKeyOnce(s->resource);
}
void surfaceTransform(wl_client*, wl_resource*, int32_t) {}
void surfaceOffset(wl_client*, wl_resource*, int32_t, int32_t) {}
// The entries must keep the protocol's order. Damage and damage_buffer share one stub, as do the
// opaque and input regions, and the transform and scale. The last, offset, came with version 5,
// above the version 4 that main offers.
const struct wl_surface_interface kSurface = {
    surfaceDestroy,   surfaceAttach,     surfaceIgnoreRect, surfaceFrame,
    surfaceRegion,    surfaceRegion,     surfaceCommit,     surfaceTransform,
    surfaceTransform, surfaceIgnoreRect, surfaceOffset};

void surfaceGone(wl_resource* resource) {
  auto* s = static_cast<Surface*>(wl_resource_get_user_data(resource));
  // The list and the seat must both let go of the surface before its record is deleted.
  std::erase(state.surfaces, s);
  seat::surfaceGone(resource);
  delete s;
}

// ---- wl_region
void regionDestroy(wl_client*, wl_resource* resource) {
  wl_resource_destroy(resource);
}
void regionRect(wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {}
const struct wl_region_interface kRegion = {regionDestroy, regionRect, regionRect};

// ---- wl_compositor
void createSurface(wl_client* client, wl_resource* resource, uint32_t id) {
  wl_resource* surface =
      wl_resource_create(client, &wl_surface_interface, wl_resource_get_version(resource), id);
  auto* s = new Surface;
  s->resource = surface;
  state.surfaces.push_back(s);
  wl_resource_set_implementation(surface, &kSurface, s, surfaceGone);
}
void createRegion(wl_client* client, wl_resource*, uint32_t id) {
  wl_resource* region = wl_resource_create(client, &wl_region_interface, 1, id);
  wl_resource_set_implementation(region, &kRegion, nullptr, nullptr);
}
const struct wl_compositor_interface kCompositor = {createSurface, createRegion};
void bindCompositor(wl_client* client, void*, uint32_t version, uint32_t id) {
  wl_resource* r = wl_resource_create(client, &wl_compositor_interface, version, id);
  wl_resource_set_implementation(r, &kCompositor, nullptr, nullptr);
}

// ---- wl_output
void outputRelease(wl_client*, wl_resource* resource) {
  wl_resource_destroy(resource);
}
const struct wl_output_interface kOutput = {outputRelease};
void outputGone(wl_resource* resource) {
  // The resource carries no index, so both outputs' lists are searched.
  for (auto& list : state.outputResources) std::erase(list, resource);
}
void bindOutput(wl_client* client, void* data, uint32_t version, uint32_t id) {
  // main packed the output's index into the data pointer itself; it is not an address to follow.
  const int index = static_cast<int>(reinterpret_cast<intptr_t>(data));
  const OutputInfo& out = kOutputs[index];
  wl_resource* r = wl_resource_create(client, &wl_output_interface, version, id);
  wl_resource_set_implementation(r, &kOutput, nullptr, outputGone);
  state.outputResources[index].push_back(r);
  wl_output_send_geometry(r, out.x, 0, 300, 200, WL_OUTPUT_SUBPIXEL_UNKNOWN, "keldoran", out.name,
                          WL_OUTPUT_TRANSFORM_NORMAL);
  wl_output_send_mode(r, WL_OUTPUT_MODE_CURRENT, out.width, out.height, 60000);
  // Scale and done exist from version 2 on; an older client must not be sent them.
  if (version >= 2) {
    wl_output_send_scale(r, 1);
    wl_output_send_done(r);
  }
}

// ---- ext_session_lock_surface_v1
void lockSurfaceDestroy(wl_client*, wl_resource* resource) {
  wl_resource_destroy(resource);
}
void lockSurfaceAck(wl_client*, wl_resource* resource, uint32_t serial) {
  auto* s = static_cast<Surface*>(wl_resource_get_user_data(resource));
  if (serial != s->configureSerial) say("breach: a configure acknowledged that was never sent");
  // Set even for a wrong serial, so surfaceCommit does not report the same mistake a second time.
  s->acknowledged = true;
}
const struct ext_session_lock_surface_v1_interface kLockSurface = {lockSurfaceDestroy,
                                                                   lockSurfaceAck};

// ---- ext_session_lock_v1
void lockDestroy(wl_client*, wl_resource* resource) {
  // After a refusal `locked` is false, and this plain destroy is then the proper end of the lock.
  if (state.locked) say("breach: the lock destroyed while locked");
  wl_resource_destroy(resource);
}
void getLockSurface(wl_client* client, wl_resource* resource, uint32_t id, wl_resource* surface,
                    wl_resource* output) {
  auto* s = static_cast<Surface*>(wl_resource_get_user_data(surface));
  const int index = outputOf(output);
  if (index < 0) return;
  if (state.lockSurfaceFor[index]) say("breach: two lock surfaces for one output");
  state.lockSurfaceFor[index] = true;
  // From here on surfaceCommit holds the surface to the rules for lock surfaces.
  s->output = index;
  seat::setOutputSurface(index, surface);
  wl_resource* lockSurface = wl_resource_create(client, &ext_session_lock_surface_v1_interface,
                                                wl_resource_get_version(resource), id);
  wl_resource_set_implementation(lockSurface, &kLockSurface, s, nullptr);
  s->configureSerial = state.serial++;
  ext_session_lock_surface_v1_send_configure(lockSurface, s->configureSerial, kOutputs[index].width,
                                             kOutputs[index].height);
  say(std::string("lock surface for ") + kOutputs[index].name);
}
void unlockAndDestroy(wl_client*, wl_resource* resource) {
  if (!state.locked) say("breach: unlocked while not locked");
  state.locked = false;
  say("unlocked");
  wl_resource_destroy(resource);
}
const struct ext_session_lock_v1_interface kLock = {lockDestroy, getLockSurface, unlockAndDestroy};

// ---- ext_session_lock_manager_v1
void managerDestroy(wl_client*, wl_resource* resource) {
  wl_resource_destroy(resource);
}
void lock(wl_client* client, wl_resource* resource, uint32_t id) {
  wl_resource* lock = wl_resource_create(client, &ext_session_lock_v1_interface,
                                         wl_resource_get_version(resource), id);
  // With no destructor, a client that dies leaves `locked` as it was, which clientGone reports.
  wl_resource_set_implementation(lock, &kLock, nullptr, nullptr);
  if (state.refuse) {
    ext_session_lock_v1_send_finished(lock);
    say("refused");
    return;
  }
  state.locked = true;
  // Sent at once, without waiting for lock surfaces to be shown.
  ext_session_lock_v1_send_locked(lock);
  say("locked");
}
const struct ext_session_lock_manager_v1_interface kManager = {managerDestroy, lock};
void bindManager(wl_client* client, void*, uint32_t version, uint32_t id) {
  wl_resource* r = wl_resource_create(client, &ext_session_lock_manager_v1_interface, version, id);
  wl_resource_set_implementation(r, &kManager, nullptr, nullptr);
}

void clientGone(wl_listener* listener, void*) {
  // The listener must leave libwayland's list before it is freed, or the list would keep a
  // dangling link.
  wl_list_remove(&listener->link);
  delete listener;
  // With several clients connected, the report and the end wait for the last one.
  if (--state.clients > 0) return;
  int covered = 0;
  for (bool has : state.lockSurfaceFor) covered += has ? 1 : 0;
  say("lock surfaces for " + std::to_string(covered) + " of " + std::to_string(kOutputCount) +
      " outputs");
  say(state.locked ? "client gone, the session still locked" : "client gone");
  wl_display_terminate(state.display);
}
void clientCreated(wl_listener*, void* data) {
  ++state.clients;
  // A fresh listener for each: the guardian's is the one client here.
  auto* listener = new wl_listener{{}, clientGone};
  wl_client_add_destroy_listener(static_cast<wl_client*>(data), listener);
}
wl_listener clientCreatedListener{{}, clientCreated};

// Called from the event loop and not inside a signal handler, so ordinary library calls are
// allowed here.
int onTerm(int, void*) {
  wl_display_terminate(state.display);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool script = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--refuse") {
      state.refuse = true;
    } else if (argument == "--key") {
      state.pressKey = true;
    } else if (argument == "--script") {
      script = true;
    } else {
      std::fprintf(stderr, "usage: %s [--refuse] [--key] [--script]\n", argv[0]);
      return 2;
    }
  }
  state.display = wl_display_create();
  const char* socket = wl_display_add_socket_auto(state.display);
  if (!socket) {
    std::fprintf(stderr, "lock_compositor: no socket (is XDG_RUNTIME_DIR set?)\n");
    return 1;
  }
  wl_display_init_shm(state.display);
  wl_global_create(state.display, &wl_compositor_interface, 4, nullptr, bindCompositor);
  for (int i = 0; i < kOutputCount; ++i) {
    state.outputs[i] =
        wl_global_create(state.display, &wl_output_interface, 3,
                         reinterpret_cast<void*>(static_cast<intptr_t>(i)), bindOutput);
  }
  seat::create(state.display);
  if (script) seat::readScript(state.display, STDIN_FILENO);
  wl_global_create(state.display, &ext_session_lock_manager_v1_interface, 1, nullptr, bindManager);
  // Added before the loop runs, so no client escapes the count that decides when to stop.
  wl_display_add_client_created_listener(state.display, &clientCreatedListener);
  wl_event_loop* loop = wl_display_get_event_loop(state.display);
  wl_event_source* term = wl_event_loop_add_signal(loop, SIGTERM, onTerm, nullptr);
  // Said after the globals are in place, so a test that waits for this line finds them all.
  say(std::string("socket ") + socket);
  wl_display_run(state.display);
  wl_event_source_remove(term);
  // After SIGTERM a client may still be connected; destroying it here runs clientGone, so its
  // report is printed all the same.
  wl_display_destroy_clients(state.display);
  wl_display_destroy(state.display);
  return 0;
}
