// Plays the screen-saver settings page under Wine: it makes the window that
// keldoran.scr is handed on its command line and checks from outside what
// the saver does with it. Prints what it finds; exits 0 when all held.
//   keldoran_settings_page preview SCR
//     a 152×112 client area gets the running display within 3 s (the
//     board's wood colours and black), which goes on changing; a second preview of the same window
//     ends at once with 0; destroying the window ends the preview within
//     2 s with 0.
//   keldoran_settings_page preview-child SCR
//     the same with a child window of the page (its little monitor) as the
//     window handed to the saver.
//   keldoran_settings_page configure SCR BOX BUTTON
//     "/c:HWND" opens the configure dialog owned by the window, modal to it
//     and over it, with the check box in state BOX (0 or 1); BUTTON (1 OK,
//     2 Cancel) closes it, and the saver ends with 1.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char kTitle[] = "Vantrell Keldoran";
constexpr int kProtectedBox = 108;

int failures = 0;

void Check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  std::fflush(stdout);
  if (!ok) ++failures;
}

// Keeps this thread's windows answering while it waits.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

template <class Done>
bool PumpUntil(DWORD limitMs, Done done) {
  DWORD start = GetTickCount();
  for (;;) {
    Pump();
    if (done()) return true;
    if (GetTickCount() - start >= limitMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

void PumpFor(DWORD ms) {
  PumpUntil(ms, [] { return false; });
}

HWND MakePage(int x, int y, int clientWidth, int clientHeight) {
  WNDCLASSA page = {};
  page.lpfnWndProc = DefWindowProcA;
  page.hInstance = GetModuleHandleA(nullptr);
  page.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  page.hCursor = LoadCursor(nullptr, IDC_ARROW);
  page.lpszClassName = "KeldoranSettingsPage";
  RegisterClassA(&page);
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND window = CreateWindowExA(0, page.lpszClassName, "Settings page", WS_OVERLAPPEDWINDOW, x, y,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, page.hInstance, nullptr);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  SetForegroundWindow(window);
  PumpFor(300);
  return window;
}

struct Saver {
  PROCESS_INFORMATION process{};
  bool started = false;

  Saver(const char* scr, const std::string& switches) {
    std::string line = std::string("\"") + scr + "\" " + switches;
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    started = CreateProcessA(scr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                             &process);
    if (!started) std::printf("cannot start %s (error %lu)\n", line.c_str(), GetLastError());
  }
  ~Saver() {
    if (!started) return;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process.hProcess, 99);
    }
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  bool ended() const {
    return started && WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
  }
  // The exit code once it has ended within the time, else -1.
  long endsWithin(DWORD ms) const {
    if (!started || !PumpUntil(ms, [this] { return ended(); })) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    return static_cast<long>(code);
  }
};

std::string WindowNumber(HWND window) {
  return std::to_string(reinterpret_cast<UINT_PTR>(window));
}

// What the screen shows in the window's client area.
struct Colours {
  int wood = 0;
  int black = 0;
  int total = 0;
  unsigned long long signature = 1469598103934665603ull;  // of every pixel
};

bool IsWood(BYTE r, BYTE g, BYTE b) {
  // The board's frame: its six wood tones, give or take the averaging of
  // the shrink.
  static const BYTE kWood[][3] = {{62, 33, 16},   {96, 56, 27},   {126, 78, 39},
                                  {154, 100, 54}, {182, 128, 74}, {212, 162, 104}};
  for (const BYTE* w : kWood) {
    if (std::abs(r - w[0]) <= 20 && std::abs(g - w[1]) <= 20 && std::abs(b - w[2]) <= 20) {
      return true;
    }
  }
  return false;
}

Colours ReadClientColours(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(memory, copy);
  HDC screen = GetDC(nullptr);
  BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
  ReleaseDC(nullptr, screen);
  GdiFlush();
  Colours found;
  const BYTE* pixel = static_cast<const BYTE*>(bits);
  for (int i = 0; i < client.right * client.bottom; ++i, pixel += 4) {
    BYTE b = pixel[0], g = pixel[1], r = pixel[2];
    found.wood += IsWood(r, g, b);
    found.black += r < 8 && g < 8 && b < 8;
    ++found.total;
    found.signature = (found.signature ^ (r | g << 8 | b << 16)) * 1099511628211ull;
  }
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(copy);
  return found;
}

// The settings page's little monitor as Windows builds it: a child window
// of the page, which is what the saver is handed.
HWND MakeMonitorPicture(HWND page, int width, int height) {
  WNDCLASSA picture = {};
  picture.lpfnWndProc = DefWindowProcA;
  picture.hInstance = GetModuleHandleA(nullptr);
  picture.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  picture.lpszClassName = "KeldoranMonitorPicture";
  RegisterClassA(&picture);
  HWND window = CreateWindowExA(0, picture.lpszClassName, "", WS_CHILD | WS_VISIBLE, 24, 16, width,
                                height, page, nullptr, picture.hInstance, nullptr);
  UpdateWindow(window);
  PumpFor(200);
  return window;
}

int Preview(const char* scr, bool inChild) {
  HWND top = inChild ? MakePage(40, 40, 200, 150) : MakePage(40, 40, 152, 112);
  HWND page = inChild ? MakeMonitorPicture(top, 152, 112) : top;
  std::string number = WindowNumber(page);
  Saver preview(scr, "/p " + number);
  Check(preview.started, "the preview started");
  PumpFor(3000);
  Check(!preview.ended(), "the preview runs");
  HWND child = GetWindow(page, GW_CHILD);
  RECT childArea{};
  GetClientRect(child, &childArea);
  Check(child && IsWindowVisible(child) && childArea.right == 152 && childArea.bottom == 112,
        "a visible child fills the client area");
  Colours seen = ReadClientColours(page);
  std::printf("client area: %d pixels, %d wood, %d black\n", seen.total, seen.wood, seen.black);
  Check(seen.total == 152 * 112, "the client area is 152x112");
  Check(seen.wood * 20 >= seen.total, "the board's wood shows (at least 5%)");
  Check(seen.black * 10 >= seen.total, "black shows (at least 10%)");
  // The display never stands still for longer than the finished board's
  // five seconds and the bare board's one.
  bool moved =
      PumpUntil(10000, [&] { return ReadClientColours(page).signature != seen.signature; });
  Check(moved, "the display goes on: the client area changes");

  Saver second(scr, "/p " + number);
  Check(second.endsWithin(10000) == 0, "a second preview of the window ends at once with 0");
  Check(!preview.ended(), "the first preview goes on");

  DestroyWindow(top);
  long code = preview.endsWithin(2000);
  std::printf("preview ended with %ld\n", code);
  Check(code == 0, "destroying the window ends the preview within 2 s with 0");
  return failures;
}

struct DialogSearch {
  DWORD process;
  HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<DialogSearch*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char title[64] = "";
  GetWindowTextA(window, title, sizeof title);
  if (process == search->process && IsWindowVisible(window) && std::string(title) == kTitle) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

int Configure(const char* scr, int box, int button) {
  HWND page = MakePage(120, 100, 480, 320);
  Saver configure(scr, "/c:" + WindowNumber(page));
  Check(configure.started, "the configure dialog started");
  DialogSearch search{configure.process.dwProcessId, nullptr};
  PumpUntil(40000, [&] {
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  Check(search.found != nullptr, "the configure dialog shows");
  if (!search.found) return failures;
  HWND dialog = search.found;
  Check(GetWindow(dialog, GW_OWNER) == page, "the dialog's owner is the page's window");
  Check(!IsWindowEnabled(page), "the page's window is disabled while the dialog runs");
  RECT pageRect;
  RECT dialogRect;
  GetWindowRect(page, &pageRect);
  GetWindowRect(dialog, &dialogRect);
  std::printf("page at %ld,%ld-%ld,%ld; dialog at %ld,%ld-%ld,%ld\n", pageRect.left, pageRect.top,
              pageRect.right, pageRect.bottom, dialogRect.left, dialogRect.top, dialogRect.right,
              dialogRect.bottom);
  POINT corner{dialogRect.left, dialogRect.top};
  Check(PtInRect(&pageRect, corner), "the dialog is placed over the page's window");
  LRESULT state = SendMessageA(GetDlgItem(dialog, kProtectedBox), BM_GETCHECK, 0, 0);
  std::printf("the check box is %ld, expected %d\n", static_cast<long>(state), box);
  Check(state == box, "the check box shows the stored setting");

  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
  Check(configure.endsWithin(20000) == 1, "the dialog's button ends it with 1");
  PumpFor(200);
  Check(IsWindowEnabled(page), "the page's window is enabled again");
  DestroyWindow(page);
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "preview") {
    return Preview(argv[2], false);
  }
  if (argc == 3 && std::string(argv[1]) == "preview-child") {
    return Preview(argv[2], true);
  }
  if (argc == 5 && std::string(argv[1]) == "configure") {
    return Configure(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  }
  std::fprintf(stderr, "usage: %s preview|preview-child SCR | configure SCR BOX BUTTON\n", argv[0]);
  return 2;
}
