// The shell-wide state of one running copy of the module.
#pragma once

#include "winapi/host.h"

struct ShellStateRecord {
  HINSTANCE instance;
  HWND mainWindow;         // the saver window; none in the configure modes
  int16_t protectionFlag;  // in-memory copy of "PWProtected"
  int16_t passwordStored;  // a password was stored when protectionFlag was read
  int16_t dismissInProgress;
  int16_t mouseSeen;
  POINT mouseReference;   // screen position where the mouse was first seen
  UINT helpMessage;       // registered help message, 0 = none
  FARPROC hookThunk;      // procedure instance of the F1 hook
  HOOKPROC previousHook;  // what SetWindowsHook returned
};

extern ShellStateRecord ShellState;
