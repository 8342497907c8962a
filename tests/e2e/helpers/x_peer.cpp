// Another X client, as the end-to-end tests need one beside the saver:
//   x_peer grab-keyboard | grab-pointer   holds that grab until killed
//   x_peer window X Y W H                 maps an override-redirect white
//                                         window there (above all) until killed
//   x_peer desktop [W H]                  maps a red window over the whole
//                                         screen (or W by H, for a screen
//                                         that will grow) below all others:
//                                         a desktop that shows wherever
//                                         nothing covers it; until killed
//   x_peer windows-of PID                 prints the ids of the viewable
//                                         windows of process PID
//                                         (_NET_WM_PID), bottom first: those
//                                         on the root, else those on the
//                                         Composite overlay (which tools
//                                         that walk the root's tree miss)
//   x_peer boxes-of PID                   the same windows' places, as
//                                         WxH+X+Y (on the root or on the
//                                         overlay, which lies at 0,0)
//   x_peer hostile-compositor             a compositing manager that takes
//                                         every window of the root for itself
//                                         and paints the screen red on the
//                                         overlay, all but what it cannot
//                                         redirect; until killed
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
#include <xcb/composite.h>
#include <xcb/screensaver.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int usage() {
  std::fprintf(
      stderr,
      "usage: x_peer grab-keyboard | grab-pointer | window X Y W H | desktop [W H] | saver-state\n"
      "       x_peer close | send-input | destroy | reparent | shape | child WINDOW\n"
      "       x_peer windows-of | boxes-of PID\n"
      "       x_peer hostile-compositor\n");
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

void windowsOf(xcb_connection_t* connection, xcb_window_t parent, xcb_atom_t pidAtom, uint32_t pid,
               std::vector<xcb_window_t>* found) {
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr);
  if (!tree) return;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
    const xcb_window_t child = children[i];
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, child), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable) continue;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, child, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    if (property && xcb_get_property_value_length(property) == 4 &&
        *static_cast<uint32_t*>(xcb_get_property_value(property)) == pid) {
      found->push_back(child);
    }
    std::free(property);
    windowsOf(connection, child, pidAtom, pid, found);
  }
  std::free(tree);
}

int printWindowsOf(xcb_connection_t* connection, xcb_window_t root, uint32_t pid, bool boxes) {
  const xcb_atom_t pidAtom = atomNamed(connection, "_NET_WM_PID");
  std::vector<xcb_window_t> found;
  windowsOf(connection, root, pidAtom, pid, &found);
  const xcb_query_extension_reply_t* composite =
      xcb_get_extension_data(connection, &xcb_composite_id);
  // Asking for the overlay maps it if no one holds it: only when needed.
  if (found.empty() && composite && composite->present) {
    xcb_composite_get_overlay_window_reply_t* overlay = xcb_composite_get_overlay_window_reply(
        connection, xcb_composite_get_overlay_window(connection, root), nullptr);
    if (overlay) windowsOf(connection, overlay->overlay_win, pidAtom, pid, &found);
    std::free(overlay);
  }
  for (xcb_window_t window : found) {
    if (!boxes) {
      std::printf("%u\n", window);
      continue;
    }
    xcb_get_geometry_reply_t* box =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (box) std::printf("%ux%u+%d+%d\n", box->width, box->height, box->x, box->y);
    std::free(box);
  }
  return found.empty() ? 1 : 0;
}

int hostileCompositor(xcb_connection_t* connection, const xcb_screen_t* screen) {
  xcb_composite_redirect_subwindows(connection, screen->root, XCB_COMPOSITE_REDIRECT_MANUAL);
  xcb_composite_get_overlay_window_reply_t* overlay = xcb_composite_get_overlay_window_reply(
      connection, xcb_composite_get_overlay_window(connection, screen->root), nullptr);
  if (!overlay) {
    std::fprintf(stderr, "x_peer: no Composite overlay\n");
    return 1;
  }
  const xcb_window_t canvas = overlay->overlay_win;
  std::free(overlay);
  xcb_gcontext_t red = xcb_generate_id(connection);
  const uint32_t colour = 0xFF0000;
  xcb_create_gc(connection, red, canvas, XCB_GC_FOREGROUND, &colour);
  const xcb_rectangle_t all{0, 0, screen->width_in_pixels, screen->height_in_pixels};
  for (bool first = true;; first = false) {
    // Painted again and again, as a compositor paints every frame.
    xcb_poly_fill_rectangle(connection, canvas, red, 1, &all);
    sync(connection);
    if (first) ready();
    if (xcb_connection_has_error(connection)) return 0;
    usleep(100 * 1000);
  }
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
  if ((command == "windows-of" || command == "boxes-of") && argc == 3) {
    return printWindowsOf(connection, screen->root,
                          static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)),
                          command == "boxes-of");
  }
  if (command == "hostile-compositor") return hostileCompositor(connection, screen);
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
