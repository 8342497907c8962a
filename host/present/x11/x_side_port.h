// The X side in this process: the port passes everything straight to XSide.
#pragma once

#include <memory>
#include <utility>

#include "host/present/x11/x_port.h"
#include "host/present/x11/x_side.h"

namespace host::x11 {

// XSide does not derive from XPort, so this adapter gives it that interface without adding state
// or checks. Two members stay as XPort has them: showAll, which comes back through windowBox and
// show here, and longestSleepMs, whose -1 sets no limit on the host's sleep.
class XSidePort final : public XPort {
 public:
  // `side` must not be null: each method uses it unchecked.
  explicit XSidePort(std::unique_ptr<XSide> side) : side_(std::move(side)) {}

  // The list lives in the XSide, so the reference is good only as long as this port.
  const std::vector<XMonitor>& monitors() const override { return side_->monitors(); }
  void pointerPosition(int* x, int* y) override { side_->pointerPosition(x, y); }
  bool makeWindows(const WindowPlan& plan, const std::string& title, std::string* error) override {
    return side_->makeWindows(plan, title, error);
  }
  GrabOutcome grabInput(int patienceMs) override { return side_->grabInput(patienceMs); }
  void showWindows() override { side_->showWindows(); }
  void placeWindow(const XRect& box, bool visible) override { side_->placeWindow(box, visible); }
  XRect windowBox() const override { return side_->windowBox(); }
  void setSource(const PixelSource& source) override { side_->setSource(source); }
  void show(const XRect& windowRect) override { side_->show(windowRect); }
  void setCursor(const CursorPicture* picture) override { side_->setCursor(picture); }
  void warpPointer(int x, int y) override { side_->warpPointer(x, y); }
  void flush() override { side_->flush(); }
  int descriptor() const override { return side_->descriptor(); }
  void takeQueuedEvents(std::vector<InputEvent>* input) override { side_->takeQueuedEvents(input); }
  void readEvents(std::vector<InputEvent>* input) override { side_->readEvents(input); }

 private:
  // Sole owner: destroying the port ends the grabs and closes the connection.
  std::unique_ptr<XSide> side_;
};

}  // namespace host::x11
