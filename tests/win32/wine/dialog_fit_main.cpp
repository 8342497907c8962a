// Checks from outside that a dialog of keldoran.scr shows every control's
// text whole at this Wine prefix's density: each label, check box, button
// and group box text, laid out in the dialog's font at that density, fits
// its control. The font is the template's (FACE, POINTS), made as the
// dialog manager makes it; that it is the one the dialog was built with is
// checked first, from the dialog's own size in dialog units.
//   keldoran_dialog_fit TITLE FACE POINTS WIDTH_DU HEIGHT_DU
// Prints each control and what it needs; exits 0 when all fit.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Search {
  const char* title;
  HWND found = nullptr;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  char title[128] = "";
  GetWindowTextA(window, title, sizeof title);
  char className[16] = "";
  GetClassNameA(window, className, sizeof className);
  // The dialog class, not another window of the same title.
  if (IsWindowVisible(window) && std::strcmp(title, search->title) == 0 &&
      std::strcmp(className, "#32770") == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK ListChild(HWND window, LPARAM lParam) {
  reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
  return TRUE;
}

int failures = 0;

void Report(bool fits, const char* what, const std::string& text, SIZE need, SIZE have) {
  std::printf("%s: %s \"%s\" needs %ldx%ld, has %ldx%ld\n", fits ? "ok" : "CLIPPED", what,
              text.c_str(), need.cx, need.cy, have.cx, have.cy);
  if (!fits) ++failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s TITLE FACE POINTS WIDTH_DU HEIGHT_DU\n", argv[0]);
    return 2;
  }
  SetProcessDPIAware();
  Search search{argv[1]};
  EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
  if (!search.found) {
    std::printf("FAILED: no dialog titled \"%s\"\n", argv[1]);
    return 1;
  }
  HWND dialog = search.found;
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  LOGFONTA face = {};
  face.lfHeight = -MulDiv(std::atoi(argv[3]), dpi, 72);
  face.lfWeight = FW_NORMAL;
  face.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(face.lfFaceName, argv[2], LF_FACESIZE);
  HFONT font = CreateFontIndirectA(&face);
  HGDIOBJ previous = SelectObject(dc, font);

  // Dialog base units as Windows reckons them from the font.
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  SIZE letters;
  const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  GetTextExtentPoint32A(dc, kLetters, 52, &letters);
  const int baseX = (letters.cx / 26 + 1) / 2;
  const int baseY = metrics.tmHeight;
  RECT client;
  GetClientRect(dialog, &client);
  const int wantWidth = MulDiv(std::atoi(argv[4]), baseX, 4);
  const int wantHeight = MulDiv(std::atoi(argv[5]), baseY, 8);
  std::printf("density %d dpi; base units %dx%d; dialog client %ldx%ld, from the font %dx%d\n", dpi,
              baseX, baseY, client.right, client.bottom, wantWidth, wantHeight);
  if (std::abs(client.right - wantWidth) > 2 || std::abs(client.bottom - wantHeight) > 2) {
    std::printf("FAILED: the dialog was not built with this font at this density\n");
    return 1;
  }

  std::vector<HWND> controls;
  EnumChildWindows(dialog, ListChild, reinterpret_cast<LPARAM>(&controls));
  const int checkWidth = GetSystemMetrics(SM_CXMENUCHECK) + MulDiv(4, dpi, 96);
  const int edge = MulDiv(2, dpi, 96);
  for (HWND control : controls) {
    char className[32] = "";
    GetClassNameA(control, className, sizeof className);
    char text[256] = "";
    GetWindowTextA(control, text, sizeof text);
    if (!*text) continue;
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    // What shows of the control: its client area within the dialog's.
    RECT area;
    GetClientRect(control, &area);
    MapWindowPoints(control, dialog, reinterpret_cast<POINT*>(&area), 2);
    IntersectRect(&area, &area, &client);
    SIZE have{area.right - area.left, area.bottom - area.top};
    RECT need{0, 0, have.cx, 0};
    UINT flags = DT_CALCRECT | DT_LEFT;
    const char* what = className;
    if (lstrcmpiA(className, "Static") == 0) {
      // Labels wrap: the words must fit the control's height as well.
      DrawTextA(dc, text, -1, &need, flags | DT_WORDBREAK);
      what = "label";
      Report(need.right <= have.cx && need.bottom <= have.cy, what, text,
             SIZE{need.right, need.bottom}, have);
      continue;
    }
    DrawTextA(dc, text, -1, &need, flags | DT_SINGLELINE);
    const LONG kind = style & BS_TYPEMASK;
    if (kind == BS_GROUPBOX) {
      what = "group box";
      Report(need.right + 2 * edge + metrics.tmAveCharWidth <= have.cx, what, text,
             SIZE{need.right, need.bottom}, have);
    } else if (kind == BS_AUTOCHECKBOX || kind == BS_CHECKBOX) {
      what = "check box";
      Report(need.right + checkWidth <= have.cx && need.bottom <= have.cy, what, text,
             SIZE{need.right + checkWidth, need.bottom}, have);
    } else {
      what = "button";
      Report(need.right + 4 * edge <= have.cx && need.bottom + 2 * edge <= have.cy, what, text,
             SIZE{need.right + 4 * edge, need.bottom + 2 * edge}, have);
    }
  }
  SelectObject(dc, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return failures == 0 ? 0 : 1;
}
