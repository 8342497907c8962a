// The display side as a guardian's child reaches it: over the link to the
// guardian, which holds the connection, the windows and the grabs. What is
// shown goes as bands of pixels in the link's packets (black as no pixels
// at all), so the guardian keeps no copy of the screen and maps none of
// this process's memory; what the server loses the guardian asks for
// again. The windows are the guardian's already, so making them only
// checks they fit, and the grabs are held from before this process started.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "host/present/display/display_port.h"
#include "host/present/guardian/link_messages.h"

namespace host::guardian {

class GuardianPort final : public display::DisplayPort {
 public:
  // `link` stays the caller's; `linkLost` becomes true once the guardian
  // can no longer be heard, and the run ends.
  GuardianPort(int link, bool* linkLost) : link_(link), linkLost_(linkLost) {}

  // Waits for the guardian's first message; false, with a reason, when it
  // does not come.
  bool receiveHello(int timeoutMs, std::string* error);

  const std::vector<Monitor>& monitors() const override { return hello_.monitors; }
  void pointerPosition(int* x, int* y) override;
  bool pointerKnown() const override { return hello_.pointerKnown != 0; }
  bool makeWindows(const display::WindowPlan& plan, const std::string& title,
                   std::string* error) override;
  display::GrabOutcome grabInput(int) override { return display::GrabOutcome::Held; }
  void showWindows() override {}
  void placeWindow(const Box&) override {}
  void hideWindow() override {}
  Box windowBox() const override { return hello_.window; }
  void setSource(const display::PixelSource& source) override { source_ = source; }
  void show(const Box& windowRect) override;
  void setCursor(const CursorPicture* picture) override;
  void warpPointer(int x, int y) override;
  void bell() override { send(BellMessage{}); }
  // Says the child still runs, when it has said nothing for a while.
  void flush() override;
  int descriptor() const override { return link_; }
  int longestSleepMs() const override { return kAliveEveryMs; }
  void takeQueuedEvents(std::vector<InputEvent>*) override {}
  void readEvents(std::vector<InputEvent>* input) override;

 private:
  // Sends, and notes that the child spoke.
  bool send(const LinkMessage& message);

  int link_;
  HelloMessage hello_;
  display::PixelSource source_;
  std::chrono::steady_clock::time_point spoke_ = std::chrono::steady_clock::now();
  std::vector<uint32_t> band_;  // one band on its way
  bool* linkLost_;
};

}  // namespace host::guardian
