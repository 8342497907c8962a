#include "host/present/x11/x_side.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "host/present/display/pixel_bands.h"
#include "host/present/x11/x_cursors.h"
#include "host/present/x11/x_keyboard.h"

namespace host::x11 {

namespace {

// A server busy with other clients may refuse a connection now and then; a
// saver started by a timer should come up all the same.
constexpr int kConnectAttempts = 5;
constexpr auto kConnectRetry = std::chrono::milliseconds(100);

// A key held down longer than this at the end is let go of by its owner.
constexpr int kKeysUpPatienceMs = 1000;

// Waits for the server's answer, one round trip a call. The 0 asks the server to make the atom if
// it does not exist yet; with no reply the result is XCB_ATOM_NONE.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// `count` is in items of `format` bits, not in bytes: a process id is format 32 and count 1, a
// title is format 8 and its length in bytes.
void setProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                 xcb_atom_t type, int format, size_t count, const void* data) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type,
                      static_cast<uint8_t>(format), static_cast<uint32_t>(count), data);
}

}  // namespace

std::unique_ptr<XSide> XSide::connect(std::string* error) {
  const char* display = std::getenv("DISPLAY");
  std::unique_ptr<XSide> side(new XSide());
  int screenNumber = 0;
  for (int attempt = 1;; ++attempt) {
    // xcb_connect gives back an object even when it fails, so success is asked of the object, and
    // a failed one still has to be disconnected to free it.
    side->connection_ = xcb_connect(nullptr, &screenNumber);
    if (!xcb_connection_has_error(side->connection_)) break;
    xcb_disconnect(side->connection_);
    // Cleared so that the destructor, which runs when `side` is dropped on the way out, does not
    // disconnect it a second time.
    side->connection_ = nullptr;
    if (attempt == kConnectAttempts) {
      *error = std::string("cannot open the display ") + (display ? display : "(none)");
      return nullptr;
    }
    std::this_thread::sleep_for(kConnectRetry);
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(side->connection_));
  // The display's name picks the screen by number; the setup only offers a list to be walked.
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  side->screen_ = screens.data;
  if (!side->screen_ || !side->checkVisual(error)) {
    // checkVisual writes its own reason, so an `error` still empty here means there was no screen
    // to check.
    if (error->empty()) *error = "the display has no screen";
    return nullptr;
  }
  side->cursors_ = std::make_unique<XCursors>(side->connection_, side->screen_->root);
  side->protocolsAtom_ = atomNamed(side->connection_, "WM_PROTOCOLS");
  side->deleteAtom_ = atomNamed(side->connection_, "WM_DELETE_WINDOW");
  side->readMonitors();
  return side;
}

XSide::~XSide() {
  if (!connection_) return;
  // Both go while the connection is still open; left to the members' own destruction they would
  // outlive xcb_disconnect below.
  cursors_.reset();
  keyboard_.reset();
  if (!xcb_connection_has_error(connection_)) {
    // This has to come before the ungrab: once the keyboard is released, a key's release goes to
    // whichever client has the focus.
    if (keyboardGrabbed_) waitForKeysUp(kKeysUpPatienceMs);
    // The grabs go with the windows; a clean end says so at once.
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    for (const OurWindow& cover : covers_) xcb_destroy_window(connection_, cover.id);
    // A Foreign window belongs to another client, so it is left standing.
    if (main_.id && role_ != WindowRole::Foreign) xcb_destroy_window(connection_, main_.id);
    xcb_flush(connection_);
  }
  // Also done for a connection that has failed, since it still holds memory and a descriptor.
  xcb_disconnect(connection_);
}

// The screen's pixels must take the host's 0x00RRGGBB words as they are:
// 24-bit true colour in 32-bit pixels, least significant byte first.
bool XSide::checkVisual(std::string* error) {
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  const xcb_visualtype_t* visual = nullptr;
  for (auto depths = xcb_screen_allowed_depths_iterator(screen_); depths.rem && !visual;
       xcb_depth_next(&depths)) {
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
         xcb_visualtype_next(&visuals)) {
      if (visuals.data->visual_id == screen_->root_visual) visual = visuals.data;
    }
  }
  bool thirtyTwoBits = false;
  // A depth does not tell how many bits a pixel takes in an image: depth 24 may be sent as 24 or
  // 32 bits. The format list says which, and putBand counts on 32.
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
       xcb_format_next(&formats)) {
    if (formats.data->depth == screen_->root_depth && formats.data->bits_per_pixel == 32) {
      thirtyTwoBits = true;
    }
  }
  // The masks settle what the depth test lets through: a 30-bit screen passes `< 24`, but its
  // ten-bit red mask is not 0xFF0000, so it is refused.
  if (!visual || !thirtyTwoBits || screen_->root_depth < 24 ||
      setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || visual->red_mask != 0xFF0000 ||
      visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF) {
    *error = "the X screen is not 24-bit true colour in 32-bit pixels";
    return false;
  }
  return true;
}

void XSide::pointerOnDesktop(int* x, int* y) {
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, screen_->root), nullptr);
  *x = reply ? reply->root_x : screen_->width_in_pixels / 2;
  *y = reply ? reply->root_y : screen_->height_in_pixels / 2;
  std::free(reply);
}

// The server does the conversion to the window's coordinates, so this holds even if the window was
// moved by someone else. Needs main_.id; with no reply it gives the window's middle.
void XSide::pointerPosition(int* x, int* y) {
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, main_.id), nullptr);
  *x = reply ? reply->win_x : windowBox_.width / 2;
  *y = reply ? reply->win_y : windowBox_.height / 2;
  std::free(reply);
}

xcb_window_t XSide::makeWindow(const Box& box, bool overrideRedirect, uint32_t eventMask) {
  xcb_window_t window = xcb_generate_id(connection_);
  // Black is the server's to paint: untouched parts of the screen are never sent.
  const uint32_t values[] = {screen_->black_pixel, overrideRedirect ? 1u : 0u, eventMask};
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, parentWindow(),
                    static_cast<int16_t>(box.x), static_cast<int16_t>(box.y),
                    static_cast<uint16_t>(std::max(box.width, 1)),
                    static_cast<uint16_t>(std::max(box.height, 1)), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  return window;
}

void XSide::nameWindow(xcb_window_t window, const std::string& title, int processId, bool bare) {
  setProperty(connection_, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, title.size(),
              title.data());
  setProperty(connection_, window, atomNamed(connection_, "_NET_WM_NAME"),
              atomNamed(connection_, "UTF8_STRING"), 8, title.size(), title.data());
  static const char kClass[] = "keldoran\0Keldoran";
  // The property is two strings, each with its own null. sizeof counts both nulls; strlen would
  // stop after the first name.
  setProperty(connection_, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass, kClass);
  const uint32_t pid = static_cast<uint32_t>(processId);
  setProperty(connection_, window, atomNamed(connection_, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
              &pid);
  // Announces that the window understands a close message; without it a window manager may simply
  // cut the connection.
  setProperty(connection_, window, protocolsAtom_, XCB_ATOM_ATOM, 32, 1, &deleteAtom_);
  if (bare) {
    // Motif hints: no decorations (the host's dialogs draw their own frames).
    const uint32_t motif[5] = {2, 0, 0, 0, 0};
    // The first word, 2, marks only the decorations field as valid, and that field, the third, is
    // 0. The property's type is the same atom as its name.
    xcb_atom_t hints = atomNamed(connection_, "_MOTIF_WM_HINTS");
    setProperty(connection_, window, hints, hints, 32, 5, motif);
  }
}

bool XSide::makeWindows(const WindowPlan& plan, const std::string& title, std::string* error) {
  // Only windows of ours take keys; the keymap is read once they are asked
  // for (a guardian greets its child first).
  if (!keyboard_) keyboard_ = XKeyboard::open(connection_);
  if (!keyboard_) {
    *error = "the X server has no usable XKB keyboard";
    return false;
  }
  role_ = plan.role;
  windowBox_ = plan.window;
  const bool saver = role_ == WindowRole::Saver;
  title_ = title;
  processId_ = plan.processId;
  uint32_t mask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  if (saver) {
    takeOverlay();
    mask = kSaverWindowEvents;
  } else {
    // Without a grab the input comes to the window itself.
    mask |= XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
            XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
            XCB_EVENT_MASK_FOCUS_CHANGE;
  }
  main_.id = makeWindow(plan.window, saver, mask);
  main_.box = plan.window;
  nameWindow(main_.id, title, plan.processId, role_ == WindowRole::FollowWindows);
  if (!saver) {
    // Where the host puts it, not where a window manager would.
    uint32_t sizeHints[18] = {};
    sizeHints[0] = 1 | 2;  // USPosition, USSize
    sizeHints[1] = static_cast<uint32_t>(plan.window.x);
    sizeHints[2] = static_cast<uint32_t>(plan.window.y);
    sizeHints[3] = static_cast<uint32_t>(plan.window.width);
    sizeHints[4] = static_cast<uint32_t>(plan.window.height);
    setProperty(connection_, main_.id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                sizeHints);
  }
  if (saver) {
    for (const Monitor& monitor : monitors_) {
      if (monitor.box == plan.window) continue;
      OurWindow cover;
      cover.box = monitor.box;
      cover.id = makeWindow(monitor.box, true, kCoverEvents);
      nameWindow(cover.id, title, plan.processId, false);
      covers_.push_back(cover);
    }
    watchOurWindows();
    // Every window anyone maps, raises or moves, the ends of grabs, and
    // the screen's changes.
    watchScreen();
  }
  gc_ = xcb_generate_id(connection_);
  const uint32_t noExposures = 0;
  xcb_create_gc(connection_, gc_, main_.id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  // The saver's pointer is hidden until the module shows one; a window on
  // the desktop has the desktop's until the module picks its own.
  if (saver) setCursor(nullptr);
  if (xcb_connection_has_error(connection_)) {
    *error = "the X connection failed while making the windows";
    return false;
  }
  return true;
}

void XSide::showWindows() {
  // Covers first, the main window after them, so that it comes up on top. A FollowWindows window
  // waits for placeWindow.
  for (const OurWindow& cover : covers_) xcb_map_window(connection_, cover.id);
  if (role_ != WindowRole::FollowWindows) xcb_map_window(connection_, main_.id);
  if (role_ == WindowRole::Saver) raiseOurs();
  xcb_flush(connection_);
}

void XSide::hideWindow() {
  if (main_.mapped) xcb_unmap_window(connection_, main_.id);
  main_.mapped = false;
}

void XSide::placeWindow(const Box& box) {
  const uint32_t geometry[] = {static_cast<uint32_t>(box.x), static_cast<uint32_t>(box.y),
                               static_cast<uint32_t>(std::max(box.width, 1)),
                               static_cast<uint32_t>(std::max(box.height, 1)),
                               XCB_STACK_MODE_ABOVE};
  xcb_configure_window(connection_, main_.id,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                       geometry);
  windowBox_ = box;
  main_.box = box;
  if (!main_.mapped) xcb_map_window(connection_, main_.id);
  main_.mapped = true;
}

void XSide::show(const Box& windowRect) {
  if (!main_.id) return;
  display::forEachBand(source_, windowRect, windowBox_.width, windowBox_.height, &band_,
                       [this](const Box& band, const uint32_t* pixels) { putBand(band, pixels); });
}

void XSide::putBand(const Box& band, const uint32_t* pixels) {
  // Black until both grabs are back; then the whole window is asked for.
  if (role_ == WindowRole::Saver && !grabsHeld()) return;
  if (!pixels && role_ == WindowRole::Foreign) {
    fillBlack(band);
    return;
  }
  if (!pixels) {
    // A cycle's wipe of the saver's screen clears the old board, not the
    // whole screen: elsewhere the window's background shows already.
    Box clear = band;
    if (role_ == WindowRole::Saver) {
      clear = overlap(band, drawn_);
      if (clear.empty()) return;
      if (clear == drawn_) drawn_ = {};
    }
    xcb_clear_area(connection_, 0, main_.id, static_cast<int16_t>(clear.x),
                   static_cast<int16_t>(clear.y), static_cast<uint16_t>(clear.width),
                   static_cast<uint16_t>(clear.height));
    return;
  }
  if (role_ == WindowRole::Saver) drawn_ = bounds(drawn_, band);
  xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, main_.id, gc_,
                static_cast<uint16_t>(band.width), static_cast<uint16_t>(band.height),
                static_cast<int16_t>(band.x), static_cast<int16_t>(band.y), 0, screen_->root_depth,
                static_cast<uint32_t>(band.width * band.height * sizeof(uint32_t)),
                reinterpret_cast<const uint8_t*>(pixels));
}

void XSide::setCursor(const CursorPicture* picture) {
  if (role_ == WindowRole::Foreign) return;  // the owner's pointer stays as it is
  cursor_ = picture ? cursors_->cursorFor(*picture) : cursors_->invisible();
  xcb_change_window_attributes(connection_, main_.id, XCB_CW_CURSOR, &cursor_);
  for (const OurWindow& cover : covers_) {
    xcb_change_window_attributes(connection_, cover.id, XCB_CW_CURSOR, &cursor_);
  }
  // While a grab is active its own cursor is shown, whatever the windows say, so the grab is
  // changed too. That request also replaces the grab's event mask, which is why the whole mask is
  // given again.
  if (pointerGrabbed_) {
    xcb_change_active_pointer_grab(connection_, cursor_, XCB_CURRENT_TIME,
                                   XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                       XCB_EVENT_MASK_POINTER_MOTION);
  }
}

void XSide::warpPointer(int x, int y) {
  if (role_ == WindowRole::Foreign) return;
  // No source window is named, so the pointer moves from wherever it is.
  xcb_warp_pointer(connection_, XCB_NONE, main_.id, 0, 0, 0, 0, static_cast<int16_t>(x),
                   static_cast<int16_t>(y));
}

void XSide::bell() {
  if (role_ == WindowRole::Foreign) return;  // the owner's screen, the owner's sounds
  xcb_bell(connection_, 0);
}

// show, placeWindow, setCursor and warpPointer only queue their requests; this sends them.
void XSide::flush() {
  xcb_flush(connection_);
}

// Waiting for a reply can read events into xcb's own queue, and the descriptor then stays quiet
// about them; takeQueuedEvents is there to fetch those before a poll.
int XSide::descriptor() const {
  return xcb_get_file_descriptor(connection_);
}

}  // namespace host::x11
