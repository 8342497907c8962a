// The module's Windows operations on the real Win32 API (MinGW build).
//
// winapi/host.h includes this instead of our host's declarations. The types,
// structures and constants are Win32's own from <windows.h>; what follows
// maps the module's 16-bit habits onto their Win32 successors: the message
// crackers use Win32's packing, window words that held handles keep whole
// handles, and the 16-bit-only calls become the calls that replaced them.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef STRICT
#define STRICT
#endif
#include <windows.h>

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Message crackers (Win32 packing)
// ---------------------------------------------------------------------------

// WM_COMMAND: wParam = id (low), notification (high); lParam = control.
#define GET_WM_COMMAND_ID(wp, lp) ((UINT)LOWORD(wp))
#define GET_WM_COMMAND_HWND(wp, lp) ((HWND)(lp))
#define GET_WM_COMMAND_CMD(wp, lp) ((UINT)HIWORD(wp))
#define GET_WM_COMMAND_WPARAM(id, hwnd, cmd) ((WPARAM)MAKELONG((id), (cmd)))
#define GET_WM_COMMAND_LPARAM(id, hwnd, cmd) ((LPARAM)(hwnd))

// WM_VSCROLL / WM_HSCROLL: wParam = code (low), position (high); lParam = window.
#define GET_WM_VSCROLL_CODE(wp, lp) ((UINT)LOWORD(wp))
#define GET_WM_VSCROLL_POS(wp, lp) ((int16_t)HIWORD(wp))
#define GET_WM_VSCROLL_HWND(wp, lp) ((HWND)(lp))
#define GET_WM_VSCROLL_WPARAM(code, pos, hwnd) ((WPARAM)MAKELONG((code), (pos)))
#define GET_WM_VSCROLL_LPARAM(code, pos, hwnd) ((LPARAM)(hwnd))

// WM_ACTIVATE: wParam = state (low), minimized (high); lParam = other window.
#define GET_WM_ACTIVATE_STATE(wp, lp) ((UINT)LOWORD(wp))
#define GET_WM_ACTIVATE_HWND(wp, lp) ((HWND)(lp))
#define GET_WM_ACTIVATE_FMINIMIZED(wp, lp) ((BOOL)HIWORD(wp))

// WM_NEXTDLGCTL with a control handle: wParam = the control, lParam = 1.
#define GET_WM_NEXTDLGCTL_HWND_WPARAM(hwnd) ((WPARAM)(hwnd))
#define GET_WM_NEXTDLGCTL_HWND_LPARAM(hwnd) ((LPARAM)1)

// STM_SETICON: wParam = the icon.
#define GET_STM_SETICON_WPARAM(hicon) ((WPARAM)(hicon))

// Mouse messages and GetMessagePos: signed x (low) and y (high).
#ifndef GET_X_LPARAM
#define GET_X_LPARAM(lp) ((int16_t)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int16_t)HIWORD(lp))
#endif
#define GET_MESSAGEPOS_X(pos) ((int16_t)LOWORD(pos))
#define GET_MESSAGEPOS_Y(pos) ((int16_t)HIWORD(pos))

// The message-filter hook's lParam is the MSG itself.
inline void* LParamToPointer(LPARAM lParam) {
  return reinterpret_cast<void*>(lParam);
}
#define GET_MSGFILTER_MSG(lp) (static_cast<MSG*>(LParamToPointer(lp)))

// A handle in a message parameter, and back. The 16-bit platform carried
// handles in a 16-bit wParam; Win32 carries the whole handle in WPARAM.
template <class H>
inline WPARAM HandleToWord(H h) {
  return reinterpret_cast<WPARAM>(h);
}
template <class H>
inline H WordToHandle(WPARAM w) {
  return reinterpret_cast<H>(w);
}

// ---------------------------------------------------------------------------
// Window words
// ---------------------------------------------------------------------------

#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)

// What GetWindowWord gave on the 16-bit platform: a number, or a handle
// that the caller converts to its kind. Here it keeps the whole handle.
class WindowWord {
 public:
  constexpr explicit WindowWord(LONG_PTR value) : value_(value) {}
  constexpr operator WORD() const { return static_cast<WORD>(value_); }
  constexpr explicit operator bool() const { return value_ != 0; }
  operator HWND() const { return reinterpret_cast<HWND>(value_); }
  operator HINSTANCE() const { return reinterpret_cast<HINSTANCE>(value_); }

 private:
  LONG_PTR value_;
};

// GWW_HINSTANCE: the window's instance; GWW_HWNDPARENT: the parent of a
// child, the owner of any other window; GWW_ID: the control id; other
// indexes: the window's extra bytes.
WindowWord KeldoranGetWindowWord(HWND window, int index);
#define GetWindowWord KeldoranGetWindowWord

// ---------------------------------------------------------------------------
// Hooks: the 16-bit chain calls on top of the thread hooks of Win32
// ---------------------------------------------------------------------------

// Installs `procedure` as this thread's hook; the value returned (kept by
// the caller where the 16-bit platform kept the previous hook) is the
// HHOOK, which DefHookProc hands to CallNextHookEx.
HOOKPROC KeldoranSetWindowsHook(int hookId, HOOKPROC procedure);
BOOL KeldoranUnhookWindowsHook(int hookId, HOOKPROC procedure);
LRESULT KeldoranDefHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* hook);
#undef SetWindowsHook
#undef DefHookProc
#define SetWindowsHook KeldoranSetWindowsHook
#define UnhookWindowsHook KeldoranUnhookWindowsHook
#define DefHookProc KeldoranDefHookProc

// ---------------------------------------------------------------------------
// KERNEL and text
// ---------------------------------------------------------------------------

// Procedure instances are the procedures themselves on Win32.
#undef MakeProcInstance
#undef FreeProcInstance
inline FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE) {
  return procedure;
}
inline void FreeProcInstance(FARPROC) {}

// The current calendar time in seconds (the C run-time's time()).
LONG GetCalendarTime();

// AnsiUpper is CharUpperA (<windows.h> already says so); lstrcmpi,
// lstrlen, lstrcpy and wsprintf are Win32's own.

// Profile calls: a file named "control.ini" with no path is the user's own
// %APPDATA%\Keldoran\control.ini (the Windows directory is not the user's
// to write); every other file is Win32's (win32/user_profile.cpp).
UINT KeldoranGetPrivateProfileInt(LPCSTR section, LPCSTR key, INT fallback, LPCSTR file);
DWORD KeldoranGetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR text,
                                      DWORD capacity, LPCSTR file);
BOOL KeldoranWritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR text, LPCSTR file);
#undef GetPrivateProfileInt
#undef GetPrivateProfileString
#undef WritePrivateProfileString
#define GetPrivateProfileInt KeldoranGetPrivateProfileInt
#define GetPrivateProfileString KeldoranGetPrivateProfileString
#define WritePrivateProfileString KeldoranWritePrivateProfileString

// ---------------------------------------------------------------------------
// USER: the active window at start-up, and windows drawn off the screen
// ---------------------------------------------------------------------------

// The active window; while this process has none, the window that the
// settings page named on the command line ("/c:HWND"), which Win32 keeps
// as another process's active window (win32/start_up_owner.cpp).
HWND KeldoranGetActiveWindow();
#define GetActiveWindow KeldoranGetActiveWindow

// A window's DC, or the memory DC that stands in for a window drawn off the
// screen (the preview's and the magnified saver's, win32/surface_dc.cpp).
HDC KeldoranGetDC(HWND window);
int KeldoranReleaseDC(HWND window, HDC dc);
#define GetDC KeldoranGetDC
#define ReleaseDC KeldoranReleaseDC
// Such a window's client area is its memory bitmap's size (the module's
// screen when the saver is magnified on a high-density monitor).
BOOL KeldoranGetClientRect(HWND window, LPRECT rect);
#define GetClientRect KeldoranGetClientRect

// Help: today's Windows has neither WinHelp nor control.hlp; the topics
// open in a window of ours, with the texts our host shows
// (win32/help_window.cpp). HELP_CONTEXT and HELP_INDEX give FALSE for a
// topic we have no text for; HELP_QUIT closes the window.
BOOL KeldoranWinHelp(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data);
#undef WinHelp
#define WinHelp KeldoranWinHelp

// ---------------------------------------------------------------------------
// GDI: the 16-bit calls that returned the previous point packed in a DWORD
// ---------------------------------------------------------------------------

DWORD MoveTo(HDC dc, int x, int y);
DWORD SetViewportOrg(HDC dc, int x, int y);
DWORD SetViewportExt(HDC dc, int x, int y);
DWORD SetWindowOrg(HDC dc, int x, int y);
DWORD SetWindowExt(HDC dc, int x, int y);

// ---------------------------------------------------------------------------
// The module's entry point. The real WinMain (win32/entry.cpp) applies
// today's command-line conventions and the single-copy check first.
// ---------------------------------------------------------------------------

#define WinMain KeldoranWinMain
int PASCAL KeldoranWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                           int showCommand);
