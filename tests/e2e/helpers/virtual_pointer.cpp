// A pointer of the compositor's seat that the test moves (sway gives a
// headless seat none of its own), through wlroots' virtual pointer. One
// command a line on standard input, each answered "did COMMAND" once the
// compositor has had it:
//   to X Y WIDTH HEIGHT   to X Y of a layout WIDTH x HEIGHT large
//   by DX DY              a move by DX DY
// It ends at the end of its input.
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace {

wl_seat* seat = nullptr;
zwlr_virtual_pointer_manager_v1* manager = nullptr;

void onGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (!seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
    seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}
void onGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistry = {onGlobal, onGlobalRemove};

uint32_t nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

bool run(zwlr_virtual_pointer_v1* pointer, const char* line) {
  unsigned x = 0, y = 0, width = 0, height = 0;
  int dx = 0, dy = 0;
  if (std::sscanf(line, "to %u %u %u %u", &x, &y, &width, &height) == 4 && width && height) {
    zwlr_virtual_pointer_v1_motion_absolute(pointer, nowMs(), x, y, width, height);
  } else if (std::sscanf(line, "by %d %d", &dx, &dy) == 2) {
    zwlr_virtual_pointer_v1_motion(pointer, nowMs(), wl_fixed_from_int(dx), wl_fixed_from_int(dy));
  } else {
    return false;
  }
  zwlr_virtual_pointer_v1_frame(pointer);
  return true;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "virtual_pointer: no Wayland display\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistry, nullptr);
  wl_display_roundtrip(display);
  if (!seat || !manager) {
    std::fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointer\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
  wl_display_roundtrip(display);
  std::printf("ready\n");
  std::fflush(stdout);
  char line[256];
  while (std::fgets(line, sizeof line, stdin)) {
    line[std::strcspn(line, "\n")] = 0;
    if (!line[0]) continue;
    const bool done = run(pointer, line) && wl_display_roundtrip(display) >= 0;
    std::printf("%s %s\n", done ? "did" : "bad", line);
    std::fflush(stdout);
  }
  zwlr_virtual_pointer_v1_destroy(pointer);
  zwlr_virtual_pointer_manager_v1_destroy(manager);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
