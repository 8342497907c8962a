// State of the dialog manager, its controls, message boxes, icons and help:
// its record in the machine. Windows are keyed by their handle value;
// each record goes when its window is destroyed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/user/wiped_text.h"
#include "winapi/host.h"

namespace host {

// One dialog window (made by DialogBox or MessageBox).
struct DialogRecord {
  DLGPROC procedure = nullptr;
  bool moduleProcedure = true;  // false for the host's own (message boxes)
  HFONT font;                   // made for this dialog, deleted with it
  std::vector<HWND> controls;   // template order, which is the tab order
  int defaultId = 0;            // DM_SETDEFID; 0 = none
  HWND savedFocus;              // the control to give the focus back to
  HWND owner;
  bool ownerDisabled = false;  // we disabled the owner and must enable it again
  bool ended = false;
  int result = 0;
};

// A single-line edit control.
struct EditRecord {
  host::user::WipedText text;  // may be a password: wiped when replaced or freed
  int caret = 0;
  int anchor = 0;  // the other end of the selection (== caret: none)
  int limit = 30000;
  int scrollX = 0;  // pixels of text scrolled out on the left
  bool tracking = false;
  bool caretShown = false;  // the system caret is shown for this field
  HFONT font;
};

// A push button, check box or group box.
struct ButtonRecord {
  uint16_t check = 0;
  bool pushed = false;    // drawn pressed
  bool tracking = false;  // mouse captured after a press
  bool spaceDown = false;
  HFONT font;
};

// Static text or icon.
struct StaticRecord {
  HICON icon;
  HFONT font;
};

// A stock or module icon handed out by LoadIcon; icons are shared, as on
// Windows, and live until the machine is reset.
struct LoadedIcon {
  uint16_t instance = 0;
  std::string name;  // "#id" for numeric names
  HICON icon;
};

struct HelpWindowRecord {
  HWND window;
  std::string file;
  uint32_t topic = 0;
};

struct DialogState {
  bool classesRegistered = false;
  std::map<uint16_t, DialogRecord> dialogs;
  std::map<uint16_t, EditRecord> edits;
  std::map<uint16_t, ButtonRecord> buttons;
  std::map<uint16_t, StaticRecord> statics;
  std::vector<LoadedIcon> icons;
  HelpWindowRecord help;
};

// The dialog manager's record in the current machine.
DialogState& dialogState();

}  // namespace host
