// Another X client, as the end-to-end tests need one beside the saver:
//   x_peer grab-keyboard | grab-pointer   holds that grab until killed
//   x_peer window X Y W H                 maps an override-redirect white
//                                         window there (above all) until killed
//   x_peer saver-state                    prints the X server's own saver
//                                         state: off, on, cycle or disabled
// "ready" on stdout says the grab or window is in place.
#include <unistd.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: x_peer grab-keyboard | grab-pointer | window X Y W H | saver-state\n");
  return 2;
}

void ready() {
  std::printf("ready\n");
  std::fflush(stdout);
}

// Until killed or the server goes (then nothing is left to hold).
void holdOn(xcb_connection_t* connection) {
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) std::free(event);
}

int holdGrab(xcb_connection_t* connection, xcb_window_t root, bool keyboard) {
  bool held = false;
  if (keyboard) {
    xcb_grab_keyboard_reply_t* reply =
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr);
    held = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
  } else {
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 0, root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    held = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
  }
  if (!held) {
    std::fprintf(stderr, "x_peer: the grab was refused\n");
    return 1;
  }
  ready();
  holdOn(connection);
  return 0;
}

int mapWindow(xcb_connection_t* connection, const xcb_screen_t* screen, char** box) {
  xcb_window_t window = xcb_generate_id(connection);
  const uint32_t values[] = {screen->white_pixel, 1};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root,
                    static_cast<int16_t>(std::atoi(box[0])),
                    static_cast<int16_t>(std::atoi(box[1])),
                    static_cast<uint16_t>(std::atoi(box[2])),
                    static_cast<uint16_t>(std::atoi(box[3])), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  xcb_map_window(connection, window);
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  xcb_get_input_focus_reply_t* sync =
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
  std::free(sync);
  ready();
  holdOn(connection);
  return 0;
}

int printSaverState(xcb_connection_t* connection, xcb_window_t root) {
  xcb_screensaver_query_info_reply_t* info = xcb_screensaver_query_info_reply(
      connection, xcb_screensaver_query_info(connection, root), nullptr);
  if (!info) {
    std::fprintf(stderr, "x_peer: no MIT-SCREEN-SAVER extension\n");
    return 1;
  }
  const char* names[] = {"off", "on", "cycle", "disabled"};
  std::printf("%s\n", info->state < 4 ? names[info->state] : "unknown");
  std::free(info);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "x_peer: cannot open the display\n");
    return 1;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  const xcb_screen_t* screen = screens.data;
  // Killed by the test: the server lets go of the grab or window itself.
  std::signal(SIGTERM, [](int) { _exit(0); });
  if (command == "grab-keyboard" || command == "grab-pointer") {
    return holdGrab(connection, screen->root, command == "grab-keyboard");
  }
  if (command == "window" && argc == 6) return mapWindow(connection, screen, argv + 2);
  if (command == "saver-state") return printSaverState(connection, screen->root);
  return usage();
}
