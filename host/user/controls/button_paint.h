// The Windows 3.1 faces of buttons: push buttons with a black rounded
// border, a white highlight and a grey shadow (the default one with a thick
// border), check boxes with their cross, and group boxes.
#pragma once

#include <string_view>

#include "winapi/host.h"

namespace host::controls {

struct ButtonLook {
  std::string_view label;
  HFONT font;
  bool enabled = true;
  bool focused = false;
  bool pushed = false;
  bool isDefault = false;
  uint16_t check = 0;
};

void paintPushButton(HDC dc, const RECT& client, const ButtonLook& look);
void paintCheckBox(HDC dc, const RECT& client, const ButtonLook& look);
void paintGroupBox(HDC dc, const RECT& client, const ButtonLook& look);

}  // namespace host::controls
