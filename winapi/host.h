// The Windows operations the module is written against.
//
// On Linux these are provided by our own host (host/); the module sees only
// this header. Handles are 16-bit values (0 = none) of distinct types, so a
// bitmap can never be passed where a window is expected. Messages use the
// 16-bit packing: wParam is 16 bits, lParam 32 bits; the module builds and
// reads packed parameters only through the cracker helpers at the end.
#pragma once

#if defined(_WIN32)
// The Win32 build: the real API, with the module's 16-bit names mapped onto it.
#include "winapi/host_win32.h"
#else

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Basic types
// ---------------------------------------------------------------------------

typedef uint8_t BYTE;
typedef uint16_t WORD;
// Not unsigned long, which has 64 bits on 64-bit Linux: the packed DIB records below count on four
// bytes here.
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint16_t UINT;  // 16 bits, as on the 16-bit platform
// Sixteen bits, so a flag test stored here can lose its answer: style & WS_TABSTOP is 0x00010000,
// which narrows to 0 and reads as FALSE. Compare with != 0 before storing.
typedef int16_t BOOL;
typedef uint16_t ATOM;
typedef uint16_t WPARAM;
// Too narrow for a 64-bit pointer; a record passed in it is found again through LParamToPointer,
// not by a cast.
typedef int32_t LPARAM;
typedef int32_t LRESULT;
// Red is in the low byte, then green, then blue. The top byte is 0 for a plain colour, 1 for
// PALETTEINDEX and 2 for PALETTERGB.
typedef uint32_t COLORREF;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;

#ifndef TRUE
// A BOOL may hold other values than these two: GetMessage gives -1 on an error, which a comparison
// with TRUE would miss.
#define TRUE 1
#define FALSE 0
#endif

#define CALLBACK
#define FAR
#define NEAR
#define PASCAL
#define WINAPI

// A 16-bit handle of one kind. Comparable with NULL, nullptr and 0; testable
// with ! and in conditions; converted between kinds only explicitly.
template <class Kind>
class Handle16 {
 public:
  constexpr Handle16() = default;
  // Implicit, so that nullptr or a literal 0 can be passed or returned as no handle, while other
  // numbers need the explicit constructor below.
  constexpr Handle16(std::nullptr_t) {}
  constexpr explicit Handle16(uint16_t value) : value_(value) {}
  // Carries the number over without checking that it fits the new kind. It is the way back from
  // the HGDIOBJ that SelectObject returns to an HBITMAP or HFONT, and the caller must know which
  // it was.
  template <class Other>
  constexpr explicit Handle16(Handle16<Other> other) : value_(other.value()) {}

  constexpr uint16_t value() const { return value_; }
  // Explicit, or two handles of different kinds could be compared as bools: a window and a bitmap,
  // both nonzero, would come out equal.
  constexpr explicit operator bool() const { return value_ != 0; }
  constexpr bool operator!() const { return value_ == 0; }
  // With C++20 these two comparisons also give != and the reversed form, nullptr == handle.
  friend constexpr bool operator==(Handle16 a, Handle16 b) { return a.value_ == b.value_; }
  friend constexpr bool operator==(Handle16 a, std::nullptr_t) { return a.value_ == 0; }

  // Any GDI object handle converts implicitly to the generic HGDIOBJ.
  template <class Generic>
    requires(Kind::isGdiObject && Generic::isGenericGdiObject)
  constexpr operator Handle16<Generic>() const {
    // A handle of a particular GDI kind thus goes straight into SelectObject, DeleteObject or
    // GetObject, while a window or a DC does not compile there.
    return Handle16<Generic>(value_);
  }

 private:
  uint16_t value_ = 0;
};

// The Kind types are empty tags and no object of them is needed. Each makes its handle a type of
// its own, and isGdiObject decides whether that handle turns into HGDIOBJ by itself.
struct WindowKind {
  static constexpr bool isGdiObject = false;
};
struct InstanceKind {
  static constexpr bool isGdiObject = false;
};
// Not a GDI object here, so DeleteObject(dc) is refused by the compiler; a memory DC goes to
// DeleteDC.
struct DcKind {
  static constexpr bool isGdiObject = false;
};
struct BitmapKind {
  static constexpr bool isGdiObject = true;
};
struct PaletteKind {
  static constexpr bool isGdiObject = true;
};
struct BrushKind {
  static constexpr bool isGdiObject = true;
};
struct PenKind {
  static constexpr bool isGdiObject = true;
};
struct FontKind {
  static constexpr bool isGdiObject = true;
};
struct GdiObjectKind {
  static constexpr bool isGdiObject = false;
  // The other kinds have no such member. In the conversion's requires clause a missing member
  // counts as unsatisfied, not as an error, so HGDIOBJ is the one target of the implicit
  // conversion.
  static constexpr bool isGenericGdiObject = true;
};
struct IconKind {
  static constexpr bool isGdiObject = false;
};
struct CursorKind {
  static constexpr bool isGdiObject = false;
};
struct MenuKind {
  static constexpr bool isGdiObject = false;
};
struct ResourceKind {
  static constexpr bool isGdiObject = false;
};
struct GlobalKind {
  static constexpr bool isGdiObject = false;
};
struct LocalKind {
  static constexpr bool isGdiObject = false;
};

typedef Handle16<WindowKind> HWND;
typedef Handle16<InstanceKind> HINSTANCE;
// The same type, not a second kind, so the module's instance can be given to GetProcAddress as it
// is.
typedef HINSTANCE HMODULE;
typedef Handle16<DcKind> HDC;
typedef Handle16<BitmapKind> HBITMAP;
typedef Handle16<PaletteKind> HPALETTE;
typedef Handle16<BrushKind> HBRUSH;
typedef Handle16<PenKind> HPEN;
typedef Handle16<FontKind> HFONT;
typedef Handle16<GdiObjectKind> HGDIOBJ;
typedef Handle16<IconKind> HICON;
typedef Handle16<CursorKind> HCURSOR;
typedef Handle16<MenuKind> HMENU;
typedef Handle16<ResourceKind> HRSRC;
typedef Handle16<GlobalKind> HGLOBAL;
typedef Handle16<LocalKind> HLOCAL;

struct POINT {
  int16_t x;
  int16_t y;
};

// Right and bottom lie just outside the area: {0, 0, 640, 480} covers x from 0 to 639, and the
// width is right - left. The 16-bit fields end at 32767.
struct RECT {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// Unlike a window procedure it does not call DefWindowProc: it returns nonzero for a message it
// handled and FALSE to leave the message to the dialog manager.
typedef BOOL(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT message, UINT id, DWORD time);
// A procedure of any of the kinds above, as procedure instances carry them.
typedef void(CALLBACK* FARPROC)();

// Zero the record before filling it field by field. The handles start as none by themselves, but
// the numbers and pointers of a local variable start with no defined value.
struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// Size and position stand in the reverse of CreateWindowEx's order (cy, cx, y, x), so set or read
// them by name and not by place.
struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int16_t cy;
  int16_t cx;
  int16_t y;
  int16_t x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// BeginPaint fills it and EndPaint needs the same record back. rcPaint bounds the part to be
// redrawn, in client coordinates.
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};

// GetObject fills this for an HBITMAP. Windows pads the rows of such a bitmap to 16 bits, so a
// monochrome row of 17 pixels takes 4 bytes, not 3.
struct BITMAP {
  int16_t bmType;
  int16_t bmWidth;
  int16_t bmHeight;
  int16_t bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  void* bmBits;
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  int16_t lbHatch;
};

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // x is the width; y is not used
  COLORREF lopnColor;
};

#define LF_FACESIZE 32
struct LOGFONT {
  int16_t lfHeight;  // negative: the character height without leading
  int16_t lfWidth;
  int16_t lfEscapement;
  int16_t lfOrientation;
  int16_t lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  // Pitch is in the low bits and family in the high four: VARIABLE_PITCH | FF_SWISS is 0x22.
  BYTE lfPitchAndFamily;
  // The closing zero counts, which leaves 31 characters for the name.
  char lfFaceName[LF_FACESIZE];
};

#pragma pack(push, 1)
// Laid out byte for byte as in a DIB, hence the packing: a pointer to resource data can be read as
// this record. DIB rows are padded to 32 bits, so 5 pixels of 4 bits (20 bits) take 4 bytes.
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  // Positive for rows stored bottom up, the usual DIB order: the first row in memory is then the
  // lowest one of the picture.
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  // With 8 bits a pixel or fewer, 0 means the full colour table, 1 << biBitCount entries: 16 for a
  // 4-bit bitmap. Code that looks for the pixels behind the table must allow for it.
  DWORD biClrUsed;
  DWORD biClrImportant;
};

// Blue comes first here, red first in PALETTEENTRY. Making a palette from a DIB's colour table
// therefore goes field by field; a plain memory copy would swap red and blue.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// bmiColors is declared with one entry but stands for the whole table. A 16-colour DIB needs 40 +
// 16 * 4 = 104 bytes, where sizeof gives 44.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

// Also longer than declared: four bytes and then four for each entry, so 256 colours take 1028
// bytes. palNumEntries must agree with what was allocated.
struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
};
#pragma pack(pop)

// Stops the build when a changed field type or lost packing would move the fields away from their
// places in the DIB data.
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(RGBQUAD) == 4);
static_assert(sizeof(PALETTEENTRY) == 4);

// ---------------------------------------------------------------------------
// Packing helpers and message crackers (16-bit packing)
// ---------------------------------------------------------------------------

#define LOWORD(l) ((WORD)((DWORD)(l) & 0xFFFF))
// Made unsigned before the shift, so a negative LONG brings no sign bits down: 0xFFFE0003 gives
// 0xFFFE here and 3 from LOWORD.
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w) & 0xFF))
// Each half is cut to 16 bits before the two are joined. Without that a negative low half would
// fill the high one; with it MAKELONG(-1, 2) is 0x0002FFFF.
#define MAKELONG(low, high) ((LONG)(((DWORD)(WORD)(low)) | (((DWORD)(WORD)(high)) << 16)))
#define MAKELPARAM(low, high) ((LPARAM)MAKELONG(low, high))
// RGB(255, 128, 0) is 0x000080FF: red is lowest, the opposite of the usual RRGGBB writing.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)((c) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

// Resource names: small integers or texts.
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)(WORD)(i))
// A name whose bits above the low 16 are all zero is a number and must not be read as text:
// MAKEINTRESOURCE(100) is the "address" 100.
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)

// A handle carried in a 16-bit parameter, and back.
template <class Kind>
constexpr WORD HandleToWord(Handle16<Kind> h) {
  return h.value();
}
// The handle type cannot be deduced and is named at the call, as in WordToHandle<HWND>(w). Nothing
// checks that the word came from a handle of that kind.
template <class H>
constexpr H WordToHandle(WORD w) {
  return H(w);
}

// WM_COMMAND: wParam = id; lParam = control window (low), notification (high).
#define GET_WM_COMMAND_ID(wp, lp) ((UINT)(wp))
#define GET_WM_COMMAND_HWND(wp, lp) (HWND(LOWORD(lp)))
#define GET_WM_COMMAND_CMD(wp, lp) ((UINT)HIWORD(lp))
#define GET_WM_COMMAND_WPARAM(id, hwnd, cmd) ((WPARAM)(id))
// EN_CHANGE from control window 0x0012 packs to 0x03000012. The macros take all three values
// though each uses only its own, since Win32 packs them differently and the same call must serve
// there.
#define GET_WM_COMMAND_LPARAM(id, hwnd, cmd) (MAKELPARAM(HandleToWord(hwnd), (cmd)))

// WM_VSCROLL / WM_HSCROLL: wParam = code; lParam = position (low), window (high).
#define GET_WM_VSCROLL_CODE(wp, lp) ((UINT)(wp))
// Signed, so a position sent as -1 travels as 0xFFFF and comes back as -1, not 65535.
#define GET_WM_VSCROLL_POS(wp, lp) ((int16_t)LOWORD(lp))
#define GET_WM_VSCROLL_HWND(wp, lp) (HWND(HIWORD(lp)))
#define GET_WM_VSCROLL_WPARAM(code, pos, hwnd) ((WPARAM)(code))
#define GET_WM_VSCROLL_LPARAM(code, pos, hwnd) (MAKELPARAM((pos), HandleToWord(hwnd)))

// WM_ACTIVATE: wParam = state; lParam = other window (low), minimized (high).
#define GET_WM_ACTIVATE_STATE(wp, lp) ((UINT)(wp))
#define GET_WM_ACTIVATE_HWND(wp, lp) (HWND(LOWORD(lp)))
#define GET_WM_ACTIVATE_FMINIMIZED(wp, lp) ((BOOL)HIWORD(lp))

// WM_NEXTDLGCTL with a control handle: wParam = the control, lParam = 1.
#define GET_WM_NEXTDLGCTL_HWND_WPARAM(hwnd) ((WPARAM)HandleToWord(hwnd))
// The 1 says that wParam is a control's handle; with 0 it would be read as a next-or-previous
// flag.
#define GET_WM_NEXTDLGCTL_HWND_LPARAM(hwnd) ((LPARAM)1)

// STM_SETICON: wParam = the icon.
#define GET_STM_SETICON_WPARAM(hicon) ((WPARAM)HandleToWord(hicon))

// Mouse messages: lParam = x (low), y (high), client coordinates.
#define GET_X_LPARAM(lp) ((int16_t)LOWORD(lp))
// Signed because a window holding the capture also hears of the mouse outside itself: three pixels
// above the client area arrives as 0xFFFD and must read as -3.
#define GET_Y_LPARAM(lp) ((int16_t)HIWORD(lp))

// GetMessagePos: x in the low word, y in the high word.
#define GET_MESSAGEPOS_X(pos) ((int16_t)LOWORD(pos))
#define GET_MESSAGEPOS_Y(pos) ((int16_t)HIWORD(pos))

// A 32-bit far pointer (lParam) to a record the host lends for the call.
// The message-filter hook receives the MSG being filtered this way.
void* LParamToPointer(LPARAM lParam);
// The MSG belongs to the host and is lent for the call, so a hook that needs it later must copy
// it.
#define GET_MSGFILTER_MSG(lp) (static_cast<MSG*>(LParamToPointer(lp)))

// ---------------------------------------------------------------------------
// Constants (Windows values)
// ---------------------------------------------------------------------------

// Window messages
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
// One message for all kinds of control, as on 16-bit Windows; Win32 has a separate message for
// each kind.
#define WM_CTLCOLOR 0x0019
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_USER 0x0400

// Control messages (16-bit numbering)
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// These numbers mean something only to the right class of window: WM_USER + 0 is DM_GETDEFID to a
// dialog, BM_GETCHECK to a button, STM_SETICON to a static and EM_GETSEL to an edit. Win32 numbers
// the control messages differently, so use the names.
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)
#define STM_SETICON (WM_USER + 0)
#define STM_GETICON (WM_USER + 1)
#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_LIMITTEXT (WM_USER + 21)
// The high word of DM_GETDEFID's answer when there is a default button, whose id is the low word:
// 0x534B0001 for IDOK.
#define DC_HASDEFID 0x534B

// Notifications
#define BN_CLICKED 0
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

// System commands
#define SC_SIZE 0xF000
// Windows uses the low four bits of a WM_SYSCOMMAND code itself. Mask with 0xFFF0 before
// comparing: 0xF012 is still SC_MOVE.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_SCREENSAVE 0xF140
#define SC_HOTKEY 0xF150

// Window styles
#define WS_OVERLAPPED 0x00000000L
// The top bit: kept in a LONG, as in CREATESTRUCT, a popup's style is a negative number. Test it
// with &, not by its size.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Two bits, WS_BORDER | WS_DLGFRAME. A window with a plain border has one of them, so a test for a
// caption must compare the masked style with WS_CAPTION itself.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_TOPMOST 0x00000008L

// Class styles
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_SAVEBITS 0x0800

// Dialog styles
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

// Button styles
#define BS_PUSHBUTTON 0x00L
// The button kinds are numbers in the low four bits, not flags. BS_AUTOCHECKBOX (3) contains the
// bits of BS_DEFPUSHBUTTON and BS_CHECKBOX, so mask with 0x0F and compare.
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L

// Edit styles
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOHSCROLL 0x0080L

// Static styles
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_NOPREFIX 0x80L

// Dialog codes (WM_GETDLGCODE)
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// The same bit as DLGC_WANTALLKEYS under a second name.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Dialog and message-box results
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Message boxes
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
// The masks take a box's type apart again: MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x0124,
// which gives 4, 0x20 and 0x100.
#define MB_TYPEMASK 0x000F
#define MB_ICONMASK 0x00F0
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_DEFMASK 0x0F00
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000

// Menus
#define MF_BYCOMMAND 0x0000
// MF_BYCOMMAND and MF_ENABLED are 0 and cannot be tested with &; they hold when the opposite bits
// are clear.
#define MF_BYPOSITION 0x0400
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002

// ShowWindow
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWNA 8
#define SW_RESTORE 9

// Activation states
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// Window words and longs
#define GWL_WNDPROC (-4)
// Negative indexes name the system's own fields; from 0 up they are offsets into the extra bytes
// asked for with cbWndExtra.
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)

// System metrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_MOUSEPRESENT 19
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_PENWINDOWS 41
// The number of metrics, not one of them: one more than the last index.
#define SM_CMETRICS 42

// System colours
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20

// Stock objects
#define WHITE_BRUSH 0
// Stock objects belong to the system and need no DeleteObject.
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

// Fonts
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_SWISS 0x20
#define FF_MODERN 0x30

// Brush styles
#define BS_SOLID 0
// These share the BS_ prefix with the button styles but belong in LOGBRUSH: BS_NULL and
// BS_DEFPUSHBUTTON are both 1.
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

// Pens
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Raster operations
#define SRCCOPY 0x00CC0020UL
#define SRCPAINT 0x00EE0086UL
// With SRCPAINT it draws a picture with holes: first AND a mask that is black where the picture
// goes and white elsewhere, then OR the picture, black outside its shape.
#define SRCAND 0x008800C6UL
#define SRCINVERT 0x00660046UL
#define NOTSRCCOPY 0x00330008UL
#define PATCOPY 0x00F00021UL
#define PATINVERT 0x005A0049UL
#define DSTINVERT 0x00550009UL
#define BLACKNESS 0x00000042UL
#define WHITENESS 0x00FF0062UL

// Colours
#define CLR_INVALID 0xFFFFFFFFUL
// PALETTEINDEX(5) is 0x01000005, entry 5 of the DC's palette. PALETTERGB(255, 0, 0) is 0x020000FF
// and asks for the entry nearest to that red.
#define PALETTEINDEX(i) ((COLORREF)(0x01000000UL | (DWORD)(WORD)(i)))
#define PALETTERGB(r, g, b) (0x02000000UL | RGB(r, g, b))

// Mapping modes
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// Background modes
#define TRANSPARENT 1
#define OPAQUE 2

// DIBs
#define BI_RGB 0L
// Given as CreateDIBitmap's init, it has the bits put into the new bitmap; with 0 the pixels are
// left unset.
#define CBM_INIT 0x04L
#define DIB_RGB_COLORS 0
// The colour table then holds 16-bit palette indexes and not RGBQUADs: 32 bytes for 16 colours,
// not 64.
#define DIB_PAL_COLORS 1
#define GDI_ERROR (0xFFFFFFFFL)

// Resource types
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
// A group lists the sizes of one picture, and its type is the single image's plus 11: 1 becomes 12
// for cursors, 3 becomes 14 for icons.
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// Stock icons and cursors
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
// The IDC_ names reuse the IDI_ numbers (32512 is also IDI_APPLICATION); LoadCursor or LoadIcon
// decides which is meant.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)

// Memory
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
// Even a fixed block is reached through GlobalLock here, as a 16-bit handle cannot be its address.
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)

// Hooks
#define WH_MSGFILTER (-1)
// The MSGF_ values reach the hook procedure as its code and tell whose message loop is asking.
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2
#define HC_ACTION 0

// Help
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_HELPONHELP 0x0004

// Mouse key flags
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// Hit-test codes
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3

// Scroll codes
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
// The two thumb codes carry a position: THUMBTRACK while the thumb is dragged, THUMBPOSITION when
// it is let go.
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8

// Virtual keys
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
// The Alt key. Letters and digits have no names here, since their codes are the characters
// themselves: 'A' is 0x41.
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
// The other keypad digits follow in order: VK_NUMPAD0 + 7 is the 7, and 0x69 the last before
// VK_MULTIPLY.
#define VK_NUMPAD0 0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91

// ---------------------------------------------------------------------------
// KERNEL: resources, memory, procedure instances, modules, time
// ---------------------------------------------------------------------------

HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
// The steps go in order: FindResource, LoadResource with what it found, LockResource for the
// bytes, and FreeResource when the bytes are no longer read.
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
void* LockResource(HGLOBAL resource);
BOOL FreeResource(HGLOBAL resource);
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int capacity);

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// The pointer holds until the matching GlobalUnlock; a moveable block may lie elsewhere at the
// next lock, so keep the handle and not the pointer.
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // 0 on success, the block on failure
DWORD GlobalSize(HGLOBAL block);

// The module's local heap (its data segment); its size is limited.
HLOCAL LocalAlloc(UINT flags, UINT bytes);
// LocalAlloc's size is a 16-bit UINT: 65552 bytes would arrive as 16. Larger blocks need
// GlobalAlloc, which takes a DWORD.
void* LocalLock(HLOCAL block);
BOOL LocalUnlock(HLOCAL block);
HLOCAL LocalFree(HLOCAL block);  // 0 on success, the block on failure

// Cast the result back to the procedure's own type before use, and free it with FreeProcInstance
// once no more calls can come through it.
FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE instance);
void FreeProcInstance(FARPROC procedureInstance);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

int GetSystemMetrics(int index);

// The current calendar time in seconds (the C run-time's time()).
LONG GetCalendarTime();

// ---------------------------------------------------------------------------
// KERNEL: profile files
// ---------------------------------------------------------------------------

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
// Copies the default when the key is missing. The capacity includes the closing zero, and the
// returned length does not.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            int capacity, LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// ---------------------------------------------------------------------------
// Text (Windows character set)
// ---------------------------------------------------------------------------

int lstrcmpi(LPCSTR a, LPCSTR b);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
LPSTR AnsiUpper(LPSTR text);
// It is not told the buffer's size, and the arguments are not checked against the format; the
// caller answers for both.
int wsprintf(LPSTR buffer, LPCSTR format, ...);

// ---------------------------------------------------------------------------
// USER: windows and messages
// ---------------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
// The class must be registered first. WM_NCCREATE and WM_CREATE reach the window procedure before
// this returns, so the procedure cannot yet rely on a variable the caller sets from the result.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* createParam);
BOOL DestroyWindow(HWND window);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// -1 on an error (nothing is taken from the queue), 0 for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
// Returns when a message comes that was not waiting at the call.
BOOL WaitMessage();
BOOL TranslateMessage(const MSG* msg);
LONG DispatchMessage(const MSG* msg);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the window procedure and returns its answer, while PostMessage queues the message and
// returns at once. A pointer to a local variable may be sent but not posted.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// The same name gives the same number to all who ask. It is known only at run time, so it is
// compared with if and cannot be a case label.
UINT RegisterWindowMessage(LPCSTR name);
DWORD GetMessagePos();

HWND SetFocus(HWND window);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
// A handle comes back as a plain number and is made a handle again with WordToHandle, as in
// WordToHandle<HINSTANCE>.
WORD GetWindowWord(HWND window, int index);
LONG GetWindowLong(HWND window, int index);
HWND GetParent(HWND window);
BOOL IsWindow(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL ShowWindow(HWND window, int command);
void UpdateWindow(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
void SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, LPSTR buffer, int capacity);
void MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
void GetWindowRect(HWND window, RECT* rect);
// Left and top are 0, so right and bottom are the client area's size. GetWindowRect answers in
// screen coordinates instead.
void GetClientRect(HWND window, RECT* rect);
void ScreenToClient(HWND window, POINT* point);
void ClientToScreen(HWND window, POINT* point);
// Marks the area for a later WM_PAINT and draws nothing itself; a null rect means the whole client
// area.
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
void ValidateRect(HWND window, const RECT* rect);
// For WM_PAINT only. It also marks the area as drawn: a handler that leaves it out is sent
// WM_PAINT again and again.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);

// ---------------------------------------------------------------------------
// USER: timers and input
// ---------------------------------------------------------------------------

UINT SetTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC callback);
BOOL KillTimer(HWND window, UINT id);
void GetCursorPos(POINT* point);
void SetCursorPos(int x, int y);
// Returns the cursor shown before, to be put back after a wait cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HWND SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();

// ---------------------------------------------------------------------------
// USER: hooks and help
// ---------------------------------------------------------------------------

// Returns the hook that was installed before (the chain's next hook), or null.
HOOKPROC SetWindowsHook(int hookId, HOOKPROC procedure);
BOOL UnhookWindowsHook(int hookId, HOOKPROC procedure);
// nextHook is the address of the variable that keeps what SetWindowsHook returned; through it the
// call goes on to the earlier hook.
LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* nextHook);
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data);

// ---------------------------------------------------------------------------
// USER: dialogs, controls, menus, message boxes, icons
// ---------------------------------------------------------------------------

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure);
// The result becomes DialogBox's return value; DialogBox does not return to its caller before
// this.
void EndDialog(HWND dialog, int result);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int capacity);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// With revert FALSE it gives the window a menu of its own to change, whose items are found by
// their SC_ codes; with TRUE it restores the standard one.
HMENU GetSystemMenu(HWND window, BOOL revert);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);

// ---------------------------------------------------------------------------
// GDI
// ---------------------------------------------------------------------------

HDC GetDC(HWND window);  // none: the whole screen
// Pairs with GetDC for the same window; a DC from CreateCompatibleDC goes to DeleteDC instead.
int ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ GetStockObject(int index);
// Returns the object it replaces. Select that one back before deleting your own, as an object in
// use by a DC must not be deleted.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, void* buffer);
HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
HPALETTE CreatePalette(const LOGPALETTE* palette);
// Palettes go in here and not through SelectObject, although an HPALETTE would compile there;
// RealizePalette must follow before the colours take effect.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC dc, const RECT* rect);
DWORD MoveTo(HDC dc, int x, int y);
// The end point is not drawn: from (0, 0) to (10, 0) the pixels 0 to 9 are set.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polygon(HDC dc, const POINT* points, int count);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetMapMode(HDC dc, int mode);
DWORD SetViewportOrg(HDC dc, int x, int y);
DWORD SetViewportExt(HDC dc, int x, int y);
DWORD SetWindowOrg(HDC dc, int x, int y);
// In the scaled modes a point maps as (x - window origin) * viewport extent / window extent +
// viewport origin. With extents 100 and 640 and both origins 0, x = 25 lands on 160.
DWORD SetWindowExt(HDC dc, int x, int y);
COLORREF GetSysColor(int index);

// Rectangles
void SetRect(RECT* rect, int left, int top, int right, int bottom);
void CopyRect(RECT* destination, const RECT* source);
// Left and top count as inside, right and bottom as outside: (10, 5) is not in {0, 0, 10, 10}.
BOOL PtInRect(const RECT* rect, POINT point);
void OffsetRect(RECT* rect, int dx, int dy);

// ---------------------------------------------------------------------------
// The module's entry point, called by the host with the task's arguments.
// ---------------------------------------------------------------------------

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                   int showCommand);

// ---------------------------------------------------------------------------
// Further operations the host's own controls and dialogs use (the module
// does not call these)
// ---------------------------------------------------------------------------

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// Nonzero for WM_QUIT too, unlike GetMessage, so a loop built on it must look for that message
// itself.
BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
BOOL CallMsgFilter(MSG* msg, int code);
HWND GetWindow(HWND window, UINT relation);
BOOL IsChild(HWND parent, HWND window);
LONG SetWindowLong(HWND window, int index, LONG value);
WORD SetWindowWord(HWND window, int index, WORD value);
int GetWindowTextLength(HWND window);
int GetClassName(HWND window, LPSTR buffer, int capacity);
// The top bit means the key is down, which makes the signed result negative; the lowest bit is the
// toggle of keys such as Caps Lock.
int16_t GetKeyState(int virtualKey);
void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
HWND WindowFromPoint(POINT point);
// When nonzero, the message has been dealt with and must not be translated or dispatched again.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Has no source DC, so it takes the operations that need none, such as PATCOPY, DSTINVERT and
// BLACKNESS.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
void DrawFocusRect(HDC dc, const RECT* rect);
int SetBkMode(HDC dc, int mode);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// Further USER constants the host's own windows and tests use
#define HTBORDER 18
// The cast through int16_t makes it -32768, the value a 16-bit x or cx field gives back; plain
// 0x8000 would be 32768 and compare unequal.
#define CW_USEDEFAULT ((int)(int16_t)0x8000)
// Each is its client-area message less 0x160 (0x0200 becomes 0x00A0). wParam holds the hit-test
// code, and the position is in screen coordinates.
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_NCMBUTTONDBLCLK 0x00A9
#define MA_ACTIVATE 1
// The window is activated but the click itself is dropped.
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define SIZE_RESTORED 0
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)

#endif  // defined(_WIN32)
