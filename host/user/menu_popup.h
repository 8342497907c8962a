// The pop-up menu window class ("#32768"): where its items lie and how they
// are drawn. It shows state().menu; the tracking loop changes the selection.
#pragma once

#include <vector>

#include "winapi/host.h"

namespace host {
struct SystemMenuItem;
}

namespace host::user {

constexpr const char* kMenuClass = "#32768";
void registerMenuClass();

// Item rectangles in the menu's client coordinates, and the client size.
struct MenuLayout {
  std::vector<RECT> items;
  int width = 0;
  int height = 0;
};
MenuLayout layoutMenu(const std::vector<host::SystemMenuItem>& items);

}  // namespace host::user
