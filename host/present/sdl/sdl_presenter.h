// The Wayland presenter: one SDL window whose own surface shows the emulated
// screen, the real clock, and real keyboard and mouse input fed to USER.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/present/common/presenter_settings.h"
#include "host/present/common/screen_layout.h"
#include "host/present/sdl/cursor_pictures.h"
#include "host/present/sdl/surface_copy.h"
#include "host/present/sdl/surface_sharing.h"
#include "host/seam/presenter.h"
#include "winapi/host.h"

namespace host::sdl {

class SdlPresenter final : public Presenter {
 public:
  // Opens the window; null, with a one-line reason, when there is no display.
  static std::unique_ptr<SdlPresenter> open(const PresenterSettings& settings, std::string* error);
  ~SdlPresenter() override;
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;

  // The emulated screen this window shows.
  Size screenSize() const { return layout_.screen; }
  // Where the real pointer is, in screen coordinates: where the host's
  // cursor starts, so the saver's first sighting of the mouse is true.
  POINT pointerPosition() const;

  uint32_t nowMs() override;
  int64_t calendarSeconds() override;
  bool waitForEvents(std::optional<uint32_t> deadline) override;
  std::optional<ScreenMemory> screenMemory(int width, int height) override;
  void present() override;
  void setCursorVisible(bool visible) override;
  void setCursorShape(const CursorShape* shape) override;
  void warpCursor(int x, int y) override;
  void setInputGrabbed(bool grabbed) override;

 private:
  SdlPresenter() = default;
  // Hack mode's window: the foreign one, the screen at least 640x480.
  bool openForeign(const PresenterSettings& settings, std::string* error);
  bool attachSurface();
  // GDI draws in the window's surface itself (nothing to copy).
  bool drawsInSurface() const;
  void lendSurface();
  // GDI's screen moves back into its own buffer before the surface goes.
  void takeSurfaceBack();
  void refreshView();
  // Configure mode: the window moves to, and takes the size of, the part
  // of the screen the host's windows cover.
  void followWindows();
  void redrawAll();
  // Feeds one event to USER; true when it was input.
  bool handle(const SDL_Event& event);
  bool handleWindowEvent(const SDL_WindowEvent& event);
  void feedMouseAt(int surfaceX, int surfaceY);
  void flushPendingKey();
  void feedText(const char* utf8);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  ScreenLayout layout_;
  ScreenView view_;
  SurfaceCopier copier_;
  CursorPictures cursors_;
  std::vector<SDL_Rect> updated_;
  Uint64 startTicks_ = 0;
  bool closed_ = false;
  bool focused_ = true;
  bool grabbed_ = false;
  bool hack_ = false;
  bool foreignWindowGone_ = false;
  // A key press waits for the text SDL sends right after it, so the key and
  // its character (in the user's real layout) reach USER together.
  int pendingKey_ = 0;
};

}  // namespace host::sdl
