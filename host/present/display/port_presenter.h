// The host side of a display's presenter, X's or Wayland's: the real clock,
// the emulated screen in sparse memory, what changed on it handed to the
// display side as rectangles, and the display side's input fed to USER. It
// reaches the display only through a DisplayPort and the records of
// display_link.h.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/present/common/presenter_settings.h"
#include "host/present/common/screen_layout.h"
#include "host/present/display/display_port.h"
#include "host/present/display/scaled_copy.h"
#include "host/present/display/sparse_pixels.h"
#include "host/seam/presenter.h"
#include "winapi/host.h"

namespace host::display {

class PortPresenter final : public Presenter {
 public:
  // Makes the windows on a display side already reached (in another
  // process, perhaps), none shown before the module's window is; null, with
  // a one-line reason, when they cannot be had.
  static std::unique_ptr<PortPresenter> open(const PresenterSettings& settings,
                                             std::unique_ptr<DisplayPort> port, std::string* error);
  // Hack mode: shows the module in the port's window, which someone else
  // made, as that window's size asks, with no grab, no input and no cursor
  // of ours.
  static std::unique_ptr<PortPresenter> openInWindow(const PresenterSettings& settings,
                                                     std::unique_ptr<DisplayPort> port);
  ~PortPresenter() override;
  PortPresenter(const PortPresenter&) = delete;
  PortPresenter& operator=(const PortPresenter&) = delete;

  Size screenSize() const { return layout_.screen; }
  // Where the real pointer is, in screen coordinates.
  POINT pointerPosition();
  bool pointerKnown() const { return port_->pointerKnown(); }
  // Held unless the saver ended because a grab could not be had.
  GrabOutcome grab() const { return grab_; }

  uint32_t nowMs() override;
  int64_t calendarSeconds() override;
  bool waitForEvents(std::optional<uint32_t> deadline) override;
  std::optional<ScreenMemory> screenMemory(int width, int height) override;
  void present() override;
  void setCursorVisible(bool visible) override;
  void setCursorShape(const CursorShape* shape) override;
  void warpCursor(int x, int y) override;
  void bell() override { port_->bell(); }

 private:
  PortPresenter() = default;
  // Saver: both grabs, then the windows; false when a grab is refused.
  bool takeTheScreen();
  void followWindows();
  // The picture the window shows: the screen itself when unscaled, else a
  // scaled copy of the window's size.
  void refreshView(Size window);
  // Saver and windowed: the display side shows the screen, or its scaled copy.
  void updateSource();
  void showChanged(const std::vector<RECT>& changed);
  void showCursor();
  // True when it was input for USER.
  bool feed(const InputEvent& event);
  void screenPoint(int rootX, int rootY, int* x, int* y) const;

  std::unique_ptr<DisplayPort> port_;
  ScreenLayout layout_;
  ScreenView view_;
  SparsePixels screen_;  // lent to GDI
  SparsePixels scaled_;  // the window's picture when the view scales
  int magnify_ = 1;      // each screen pixel a square this wide, as it goes out
  ScaledCopy copier_;
  std::vector<InputEvent> input_;
  std::chrono::steady_clock::time_point start_;
  bool saver_ = false;
  bool shown_ = false;
  bool shed_ = false;  // the start-up pages let go of
  bool closed_ = false;
  bool focused_ = true;
  GrabOutcome grab_ = GrabOutcome::Held;
  const CursorShape* cursorShape_ = nullptr;
  bool cursorVisible_ = true;
};

}  // namespace host::display
