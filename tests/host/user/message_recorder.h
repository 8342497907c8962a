// A window class whose procedure records what it receives, for comparing
// message sequences with what Windows sends.
#pragma once

#include <string>
#include <vector>

#include "winapi/host.h"

namespace user_test {

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Everything the recording windows received, in order.
std::vector<Received>& received();

// Registers "Recorder" (and "DoubleClicker" with CS_DBLCLKS); the procedure
// passes every message on to DefWindowProc after recording it.
void registerRecorderClasses(HINSTANCE instance = HINSTANCE());
HWND createRecorder(DWORD style, int x, int y, int width, int height, HWND parent = HWND(),
                    DWORD exStyle = 0, const char* className = "Recorder");

// An expected message: which window (index into the list given), the
// message and its wParam.
struct Expected {
  int window;
  UINT message;
  WPARAM wParam = 0;
};

// The received messages among `interesting`, as readable text, and the
// expected ones the same way, for EXPECT_EQ with a clear difference.
std::string describeReceived(const std::vector<HWND>& windows,
                             const std::vector<UINT>& interesting);
std::string describeExpected(const std::vector<Expected>& expected);
std::string messageName(UINT message);

}  // namespace user_test
