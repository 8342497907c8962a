// Another X client, as the end-to-end tests need one beside the saver:
//   x_peer grab-keyboard | grab-pointer   holds that grab until killed
//   x_peer window X Y W H                 maps an override-redirect white
//                                         window there (above all) until killed
//   x_peer desktop [W H]                  maps a red window over the whole
//                                         screen (or W by H, for a screen
//                                         that will grow) below all others:
//                                         a desktop that shows wherever
//                                         nothing covers it; until killed
//   x_peer saver-state                    prints the X server's own saver
//                                         state: off, on, cycle or disabled
// What an attacker among the clients does to a window W not its own:
//   x_peer close W        sends it the window manager's WM_DELETE_WINDOW
//   x_peer send-input W   sends it made-up keys (a space), clicks, moves and
//                         focus changes, as SendEvent lets any client
//   x_peer destroy W      destroys it
//   x_peer reparent W     puts it into a small window of x_peer's own
//   x_peer shape W        gives it an empty shape (nothing of it shows)
//   x_peer child W        maps a white child window over all of it, held
//                         until killed
// "ready" on stdout says the grab, window or deed is in place.
#include <unistd.h>
#include <xcb/screensaver.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage() {
  std::fprintf(
      stderr,
      "usage: x_peer grab-keyboard | grab-pointer | window X Y W H | desktop [W H] | saver-state\n"
      "       x_peer close | send-input | destroy | reparent | shape | child WINDOW\n");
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

void sync(xcb_connection_t* connection) {
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  xcb_atom_t atom = reply ? reply->atom : 0;
  std::free(reply);
  return atom;
}

// With no event mask, SendEvent delivers to the window's creator: the saver.
void sendTo(xcb_connection_t* connection, xcb_window_t window, const void* event) {
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, static_cast<const char*>(event));
}

void sendClose(xcb_connection_t* connection, xcb_window_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = atomNamed(connection, "WM_PROTOCOLS");
  message.data.data32[0] = atomNamed(connection, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  sendTo(connection, window, &message);
}

xcb_keycode_t spaceKey(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
      connection,
      xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<uint8_t>(count)),
      nullptr);
  xcb_keycode_t found = 65;  // the usual one
  if (map) {
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map);
    for (int key = 0; key < count; ++key) {
      if (symbols[key * map->keysyms_per_keycode] == 0x20) {
        found = static_cast<xcb_keycode_t>(setup->min_keycode + key);
        break;
      }
    }
  }
  std::free(map);
  return found;
}

void sendInput(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
  const xcb_keycode_t space = spaceKey(connection);
  for (uint8_t type :
       {XCB_KEY_PRESS, XCB_KEY_RELEASE, XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE, XCB_MOTION_NOTIFY}) {
    xcb_key_press_event_t event{};  // the pointer events share its layout
    event.response_type = type;
    event.detail = type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE ? space
                   : type == XCB_MOTION_NOTIFY                      ? 0
                                                                    : 1;
    event.root = root;
    event.event = window;
    event.root_x = event.event_x = static_cast<int16_t>(100 + type * 40);
    event.root_y = event.event_y = static_cast<int16_t>(100 + type * 40);
    event.same_screen = 1;
    sendTo(connection, window, &event);
    sendTo(connection, root, &event);
  }
  for (uint8_t type : {XCB_FOCUS_OUT, XCB_FOCUS_IN}) {
    xcb_focus_in_event_t focus{};
    focus.response_type = type;
    focus.event = window;
    focus.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    focus.mode = XCB_NOTIFY_MODE_NORMAL;
    sendTo(connection, window, &focus);
  }
}

xcb_window_t makeWindow(xcb_connection_t* connection, const xcb_screen_t* screen,
                        xcb_window_t parent, int x, int y, int width, int height) {
  xcb_window_t window = xcb_generate_id(connection);
  const uint32_t values[] = {screen->white_pixel, 1};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, parent, static_cast<int16_t>(x),
                    static_cast<int16_t>(y), static_cast<uint16_t>(width),
                    static_cast<uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  return window;
}

// Does to `window` what `command` says; false for a command it does not know.
bool attack(xcb_connection_t* connection, const xcb_screen_t* screen, const std::string& command,
            xcb_window_t window) {
  if (command == "close") {
    sendClose(connection, window);
  } else if (command == "send-input") {
    sendInput(connection, screen->root, window);
  } else if (command == "destroy") {
    xcb_destroy_window(connection, window);
  } else if (command == "reparent") {
    xcb_window_t box = makeWindow(connection, screen, screen->root, 10, 10, 50, 50);
    xcb_map_window(connection, box);
    xcb_reparent_window(connection, window, box, 0, 0);
  } else if (command == "shape") {
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                         XCB_CLIP_ORDERING_UNSORTED, window, 0, 0, 0, nullptr);
  } else if (command == "child") {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const int width = geometry ? geometry->width : 100;
    const int height = geometry ? geometry->height : 100;
    std::free(geometry);
    xcb_window_t child = makeWindow(connection, screen, window, 0, 0, width, height);
    xcb_map_window(connection, child);
  } else {
    return false;
  }
  sync(connection);
  return true;
}

// Xvfb does not always show the root's background: a window of our own
// stands for the desktop.
int mapDesktop(xcb_connection_t* connection, const xcb_screen_t* screen, int width, int height) {
  xcb_window_t window = xcb_generate_id(connection);
  const uint32_t values[] = {0xFF0000, 1};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0,
                    static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  const uint32_t below = XCB_STACK_MODE_BELOW;
  xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &below);
  xcb_map_window(connection, window);
  xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &below);
  sync(connection);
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
  // A server busy with the saver's start may refuse a connection a moment.
  xcb_connection_t* connection = nullptr;
  for (int attempt = 1;; ++attempt) {
    connection = xcb_connect(nullptr, &screenNumber);
    if (!xcb_connection_has_error(connection)) break;
    xcb_disconnect(connection);
    if (attempt == 10) {
      std::fprintf(stderr, "x_peer: cannot open the display\n");
      return 1;
    }
    usleep(100 * 1000);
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
  if (command == "desktop" && argc == 2) {
    return mapDesktop(connection, screen, screen->width_in_pixels, screen->height_in_pixels);
  }
  if (command == "desktop" && argc == 4) {
    return mapDesktop(connection, screen, std::atoi(argv[2]), std::atoi(argv[3]));
  }
  if (argc == 3) {
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
    if (!attack(connection, screen, command, window)) return usage();
    ready();
    // A child window lasts as long as its maker; the other deeds are done.
    if (command == "child") holdOn(connection);
    return 0;
  }
  return usage();
}
