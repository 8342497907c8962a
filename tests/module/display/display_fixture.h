// What every display test stands on: a fresh machine, the module's display
// records back at their start values, and a module image made for the case.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "module/display/display_cycle.h"
#include "module/display/display_handles.h"
#include "module/display/fact_list.h"
#include "module/display/glyph_table.h"
#include "module/display/random_generator.h"
#include "module/shell/shell_state.h"
#include "resource_image.h"
#include "resources/resource_ids.h"
#include "tests/support/virtual_machine.h"
#include "winapi/host.h"

namespace display_testing {

// The module's records as they are when the module starts.
void ResetDisplayRecords();

// A glyph table whose glyph widths are `width`, except for the characters
// listed; the 96th word is 0, as shipped.
std::vector<uint8_t> GlyphTableResource(int width, const std::map<char, int>& exceptions = {});
// Sets GlyphTable itself the same way.
void SetGlyphWidths(int width, const std::map<char, int>& exceptions = {});

// A board picture of the shipped size, 4 bits: a frame of FrameColour
// around a black writing surface at columns 49-438, rows 48-306.
constexpr uint32_t FrameColour = 0x8B5A2B;
std::vector<uint8_t> BoardDib(int width = 490, int height = 370);

// A monochrome strip, every bit set, as wide as the current GlyphTable says.
HBITMAP CreateSolidStrip();

// A plain top-level window covering (0, 0, width, height); its procedure is
// DefWindowProc. Destroyed with the object.
class PlainWindow {
 public:
  PlainWindow(HINSTANCE instance, int width, int height);
  ~PlainWindow();
  HWND handle() const { return window_; }

 private:
  HWND window_;
};

class DisplayTest : public ::testing::Test {
 protected:
  explicit DisplayTest(int width = 640, int height = 480);
  ~DisplayTest() override;

  // The test program's own module (no resources), which owns test windows.
  HINSTANCE instance() const { return testInstance_; }

  // A new machine and fresh records, for a table row of its own.
  void restartMachine();

  // Registers the image as the module and makes it ShellState.instance.
  HINSTANCE useModule(const ResourceImage& image);

  // The number of live GDI objects (stock objects not counted).
  static int liveGdiObjects();

  std::unique_ptr<host::testing::VirtualMachine> machine;

 private:
  void loadTestModule();

  int width_;
  int height_;
  HINSTANCE testInstance_;
  std::vector<std::unique_ptr<ResourceImage>> images_;
};

}  // namespace display_testing
