// The X side of the presenter: the connection, the monitors, our windows
// (the saver's window and black covers kept above everything, or a window
// on the desktop), the grabs, the cursor, and pixels from a PixelSource put
// on the window. It knows nothing of the host or the module; everything it
// takes and gives is a record of display_link.h. It is the host side's port in
// this process, and the guardian's display side once the windows and the
// grabs are held.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/present/display/display_link.h"
#include "host/present/display/display_port.h"
#include "host/present/guardian/display_side.h"

namespace host::x11 {

using display::CursorPicture;
using display::DisplayPort;
using display::GrabOutcome;
using display::InputEvent;
using display::InputKind;
using display::Monitor;
using display::PixelSource;
using display::WindowPlan;
using display::WindowRole;

// How often the saver checks it still holds both grabs, and how soon it
// tries again to take one back.
inline constexpr auto kGrabCheckEvery = std::chrono::milliseconds(1000);
inline constexpr auto kGrabRetry = std::chrono::milliseconds(50);

class XKeyboard;
class XCursors;

class XSide final : public DisplayPort, public guardian::DisplaySide {
 public:
  // Connects to $DISPLAY; null with a one-line reason when it cannot.
  static std::unique_ptr<XSide> connect(std::string* error);
  ~XSide() override;
  XSide(const XSide&) = delete;
  XSide& operator=(const XSide&) = delete;

  const std::vector<Monitor>& monitors() const override { return monitors_; }
  Box rootBox() const;
  // Where the pointer is, in the window's coordinates.
  void pointerPosition(int* x, int* y) override;
  // And in the root's (the desktop's), with or without a window of ours.
  void pointerOnDesktop(int* x, int* y) override;

  // Makes the windows of the plan, none shown yet; with the Saver role a
  // cover for every monitor the window leaves open.
  bool makeWindows(const WindowPlan& plan, const std::string& title, std::string* error) override;
  // Foreign role: draws in window `window` (0: the screen's root window)
  // instead of making any, watching its size and its end and none of its
  // input; false with a reason when it cannot be drawn in.
  bool adoptWindow(uint32_t window, std::string* error);
  // Takes the keyboard and the pointer for ourselves, trying again until
  // they are free or `patienceMs` have passed (another client's menu or
  // locker may hold them a moment). Only for the Saver role.
  GrabOutcome grabInput(int patienceMs) override;
  // Maps the windows (Saver role: covers and the saver's window, on top).
  void showWindows() override;
  // FollowWindows role: the window moves to `box` (root coordinates) and
  // shows, or goes until placed again.
  void placeWindow(const Box& box) override;
  void hideWindow() override;
  Box windowBox() const override { return windowBox_; }

  void setSource(const PixelSource& source) override { source_ = source; }
  // Puts the rectangle of the window (window coordinates) on the screen
  // from the source; black parts are left to the window's black background.
  void show(const Box& windowRect) override;
  // Puts one band of the window (inside it, at most kBandPixels, rows
  // `band.width` pixels long) on the screen as it is; null pixels: black.
  void putBand(const Box& band, const uint32_t* pixels) override;
  // Parts of the window the server lost while there was no source to
  // repaint them from: the caller repaints them.
  std::vector<Box> takeExposed() override { return std::exchange(exposed_, {}); }
  // One line of white text in the server's own font, across the middle of
  // the window (for when nothing else can be shown).
  void showNotice(const std::string& text) override;
  // Null hides the pointer.
  void setCursor(const CursorPicture* picture) override;
  // To a point in the window's coordinates.
  void warpPointer(int x, int y) override;
  // The server's bell, at the keyboard's own volume.
  void bell() override;
  void flush() override;

  // The connection's descriptor, for poll.
  int descriptor() const override;
  // Saver role: until the grabs are next checked.
  int longestSleepMs() const override;
  // Takes the events read so far (none are read from the connection here).
  void takeQueuedEvents(std::vector<InputEvent>* input) override;
  // Reads the connection once, keeps our windows where they belong and
  // repaints what was exposed; the input found is appended.
  void readEvents(std::vector<InputEvent>* input) override;

 private:
  XSide() = default;
  bool checkVisual(std::string* error);
  void readMonitors();
  xcb_window_t makeWindow(const Box& box, bool overrideRedirect, uint32_t eventMask);
  void nameWindow(xcb_window_t window, const std::string& title, int processId, bool bare);
  void handle(xcb_generic_event_t* event, std::vector<InputEvent>* input);
  void handleForeign(xcb_generic_event_t* event, std::vector<InputEvent>* input);
  InputEvent inWindow(InputKind kind, xcb_window_t window, int x, int y, int button = 0) const;
  // Saver role: another window rose, appeared or ours moved: all ours go
  // back where they were, above everything.
  void keepOnTop(xcb_generic_event_t* event);
  void raiseOurs();
  // Before the keyboard goes back: the keys still held are let go here, so
  // not even the release of the key that ended the saver reaches another
  // client.
  void waitForKeysUp(int patienceMs);
  // The background of a window not ours is not black: black is drawn.
  void fillBlack(const Box& box);
  // One try at each grab; true when it is ours (again).
  bool grabKeyboardOnce();
  bool grabPointerOnce();
  // Saver role: a grab can be taken from us (a grab-breaking key, XKB's
  // XF86Ungrab); both are checked at least once a second, and at once when
  // the server says a grab ended or the focus moved under it. While one is
  // not ours the screen is black and no input reaches the module.
  bool grabsHeld() const { return keyboardGrabbed_ && pointerGrabbed_; }
  void checkGrabs();
  void grabsLost();
  // Saver role: a focus event on the root says whose grab ended.
  void watchFocus(const xcb_focus_in_event_t* focus);
  // Saver role: our windows are ours. Another client that destroys,
  // reparents or reshapes one, or maps a window into one, finds it made
  // whole again at once (black until the module's picture is back).
  static constexpr uint32_t kSaverWindowEvents =
      XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
      XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_VISIBILITY_CHANGE;
  static constexpr uint32_t kCoverEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                           XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY |
                                           XCB_EVENT_MASK_VISIBILITY_CHANGE;
  void watchOurWindows();
  // True when the event was about one of our windows being taken over.
  bool defendOurs(xcb_generic_event_t* event);
  void remake(bool isMain, size_t cover);
  // The saver's window lost what it showed: black now, all of it asked for.
  void redrawAll();
  // Saver role: the root's size and RandR's monitors, watched; on a change
  // every monitor is covered again at once.
  void watchScreen();
  // Saver role: our windows go on the Composite overlay window, if any.
  void takeOverlay();
  xcb_window_t parentWindow() const { return parent_ ? parent_ : screen_->root; }
  bool followScreen(xcb_generic_event_t* event);
  void coverScreen();

  struct OurWindow {
    xcb_window_t id = 0;
    Box box;
    bool mapped = false;
  };

  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  std::vector<Monitor> monitors_;
  WindowRole role_ = WindowRole::Windowed;
  OurWindow main_;
  std::vector<OurWindow> covers_;
  Box windowBox_;
  // Saver role: where anything but the window's black background may show
  // (what was put since it was last cleared); a clear outside it is none.
  Box drawn_;
  xcb_gcontext_t gc_ = 0;
  xcb_atom_t protocolsAtom_ = 0;
  xcb_atom_t deleteAtom_ = 0;
  bool pointerGrabbed_ = false;
  bool keyboardGrabbed_ = false;
  std::chrono::steady_clock::time_point nextGrabCheck_;
  std::string title_;
  int processId_ = 0;
  uint8_t shapeEvents_ = 0;  // the SHAPE extension's first event; 0: none
  uint8_t randrEvents_ = 0;  // RandR's
  xcb_window_t parent_ = 0;  // of our windows; 0: the root
  int rootWidth_ = 0;        // the root's size since it changed; 0: as at the start
  int rootHeight_ = 0;
  bool focusGiven_ = false;
  PixelSource source_;
  std::vector<uint32_t> band_;  // one band of rows on its way to the server
  std::vector<Box> exposed_;
  std::unique_ptr<XKeyboard> keyboard_;
  std::unique_ptr<XCursors> cursors_;
  xcb_cursor_t cursor_ = 0;
};

}  // namespace host::x11
