// The Wayland side in this process, as the host side of the presenter
// reaches any display: the host side X uses too (clock, sparse screen,
// changed rectangles, input fed to USER) serves Wayland unchanged.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "host/present/display/display_port.h"
#include "host/present/wayland/wayland_side.h"

namespace host::wayland {

class WaylandPort final : public display::DisplayPort {
 public:
  WaylandPort(std::unique_ptr<WaylandSide> side, bool protectedSaver)
      : side_(std::move(side)), protected_(protectedSaver) {}

  WaylandSide& side() { return *side_; }
  // Why the screen could not be taken; empty when it was, or never asked.
  const std::string& refusal() const { return refusal_; }

  const std::vector<Monitor>& monitors() const override { return side_->monitors(); }
  void pointerPosition(int* x, int* y) override { side_->pointerPosition(x, y); }
  bool pointerKnown() const override { return side_->pointerKnown(); }
  bool makeWindows(const WindowPlan& plan, const std::string& title, std::string* error) override {
    return side_->makeWindows(plan, title, error);
  }
  display::GrabOutcome grabInput(int patienceMs) override {
    if (side_->takeScreen(protected_, patienceMs, &refusal_)) return display::GrabOutcome::Held;
    return display::GrabOutcome::KeyboardRefused;
  }
  void showWindows() override { side_->showWindows(); }
  void placeWindow(const Box& box) override { side_->placeWindow(box); }
  void hideWindow() override { side_->hideWindow(); }
  Box windowBox() const override { return side_->windowBox(); }
  void setSource(const PixelSource& source) override { side_->setSource(source); }
  void show(const Box& windowRect) override { side_->show(windowRect); }
  void setCursor(const CursorPicture* picture) override { side_->setCursor(picture); }
  void warpPointer(int x, int y) override { side_->warpPointer(x, y); }
  void flush() override { side_->flush(); }
  int descriptor() const override { return side_->descriptor(); }
  void takeQueuedEvents(std::vector<InputEvent>* input) override { side_->takeQueuedEvents(input); }
  void readEvents(std::vector<InputEvent>* input) override {
    side_->readEvents(input);
    // What the compositor dropped comes back from the source at once.
    for (const Box& lost : side_->takeExposed()) side_->show(lost);
  }

 private:
  std::unique_ptr<WaylandSide> side_;
  bool protected_;
  std::string refusal_;
};

}  // namespace host::wayland
