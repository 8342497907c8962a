// The system menu: Alt+Space and a press on the system-menu box open it, a
// double click on the box closes the window, the keyboard and the mouse
// choose from it, and greyed items show grey and cannot be chosen.
#include <gtest/gtest.h>

#include <functional>

#include "host/gdi/gdi_internal.h"
#include "host/user/menu_tracking.h"
#include "host/user/user_internal.h"
#include "tests/support/virtual_machine.h"

namespace {

using host::testing::VirtualMachine;

// The WM_SYSCOMMAND codes received, in order; tests look for SC_CLOSE here to tell whether Close
// was really chosen.
std::vector<UINT> commands;

LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The low four bits of wParam are used by the system itself, so they are masked off before the
  // code can be compared with constants such as SC_CLOSE.
  if (message == WM_SYSCOMMAND) commands.push_back(static_cast<UINT>(wParam & 0xFFF0));
  return DefWindowProc(window, message, wParam, lParam);
}

uint32_t rgbOf(COLORREF color) {
  return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// The items of a captioned pop-up: Restore, Move, Size, Minimize, Maximize,
// a separator, Close (6), a separator, Switch To.
constexpr int kMoveItem = 1;
// Indices count the separators too, which is why Close is 6 and not 5.
constexpr int kCloseItem = 6;

class SystemMenuTest : public ::testing::Test {
 public:
  void SetUp() override {
    commands.clear();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = recordingProcedure;
    windowClass.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "WithSystemMenu";
    ASSERT_TRUE(RegisterClass(&windowClass));
    makeWindow();
  }
  // Also called in the middle of a test, after a row has closed the window. The box is fetched
  // again each time, because clickBox relies on it being that of the current window.
  void makeWindow() {
    window = CreateWindowEx(0, "WithSystemMenu", "Caption",
                            WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 100, 100, 300, 200,
                            HWND(), HMENU(), HINSTANCE(), nullptr);
    vm.pump(10);
    box = host::user::systemMenuBox(window);
  }
  void TearDown() override {
    if (IsWindow(window)) DestroyWindow(window);
    // A menu that outlives its window would show up here, and its GDI objects in the count that
    // follows.
    EXPECT_EQ(host::user::trackedMenuWindow(), HWND());
    EXPECT_EQ(host::gdi::liveObjects().total(), 0);
  }
  void clickBox() { vm.click((box.left + box.right) / 2, (box.top + box.bottom) / 2); }
  // Needs the menu to be up, since the rectangle is asked of the menu being tracked. The click
  // goes to the middle of the item.
  void clickItem(int index) {
    RECT r = host::user::trackedMenuItemRect(index);
    vm.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The whole 640 by 480 screen, row by row, so that two pictures can be compared as plain
  // vectors.
  std::vector<uint32_t> screen() const {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) pixels.push_back(vm.pixel(x, y));
    }
    return pixels;
  }

  VirtualMachine vm;
  HWND window;
  RECT box{};
};

// `open` runs first and `then` once the menu has had time to appear; `closed` says whether the
// window must be gone afterwards.
struct Row {
  const char* name;
  std::function<void(SystemMenuTest&)> open;
  std::function<void(SystemMenuTest&)> then;  // with the menu up
  bool closed;
};

TEST_F(SystemMenuTest, OpensFromTheKeyboardAndTheMouseAndChooses) {
  auto altSpace = [](SystemMenuTest& t) { t.vm.pressKeyWith(VK_MENU, VK_SPACE); };
  auto click = [](SystemMenuTest& t) { t.clickBox(); };
  const Row rows[] = {
      {"Alt+Space, Escape", altSpace, [](auto& t) { t.vm.pressKey(VK_ESCAPE); }, false},
      {"Alt+Space, arrows to Close, Enter", altSpace,
       [](auto& t) {
         // Starting from Restore, five steps down pass Move, Size, Minimize and Maximize and reach
         // Close, because the separator is skipped. The up and down that follow cross that
         // separator both ways and end on Close again.
         for (int i = 0; i < 5; ++i) t.vm.pressKey(VK_DOWN);  // Move, Size, ... Close
         t.vm.pressKey(VK_UP);
         t.vm.pressKey(VK_DOWN);
         t.vm.pressKey(VK_RETURN);
       },
       true},
      {"Alt+Space, up round to Close, Enter", altSpace,
       [](auto& t) {
         // Going up from the first item wraps round to the last; the second step skips the
         // separator between Switch To and Close.
         t.vm.pressKey(VK_UP);  // Switch To, the last
         t.vm.pressKey(VK_UP);  // Close
         t.vm.pressKey(VK_RETURN);
       },
       true},
      {"Alt+Space, the mnemonic C", altSpace, [](auto& t) { t.vm.typeText("c"); }, true},
      {"a click, then a click on Close", click, [](auto& t) { t.clickItem(kCloseItem); }, true},
      {"a click, then a click elsewhere", click, [](auto& t) { t.vm.click(400, 400); }, false},
      {"a click, then Escape", click, [](auto& t) { t.vm.pressKey(VK_ESCAPE); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Rows that choose Close destroy the window, so the next row needs a new one.
    if (!IsWindow(window)) makeWindow();
    commands.clear();
    HWND upDuring;
    // Both steps are only scheduled here and run inside the pump below. The gap from 10 to 200 ms
    // lets the menu open before the second step looks at it.
    vm.at(10, [&] { row.open(*this); });
    vm.at(200, [&] {
      upDuring = host::user::trackedMenuWindow();
      row.then(*this);
    });
    vm.pump(400);
    EXPECT_TRUE(upDuring) << "the menu was up";
    EXPECT_EQ(host::user::trackedMenuWindow(), HWND()) << "and is gone";
    EXPECT_EQ(!IsWindow(window), row.closed);
    // Checked besides the window itself, to show that it closed through WM_SYSCOMMAND and that the
    // other rows sent no SC_CLOSE at all.
    bool sawClose = std::find(commands.begin(), commands.end(), SC_CLOSE) != commands.end();
    EXPECT_EQ(sawClose, row.closed);
  }
}

TEST_F(SystemMenuTest, ADoubleClickOnTheBoxClosesTheWindowUnlessCloseIsGreyed) {
  // The greyed pass has to come first: it leaves the window standing, while the enabled pass
  // destroys it.
  for (bool grayed : {true, false}) {
    SCOPED_TRACE(grayed ? "Close greyed" : "Close enabled");
    // The change stays in this window's own menu, so the second pass must enable Close explicitly.
    EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE,
                   MF_BYCOMMAND | (grayed ? MF_GRAYED : MF_ENABLED));
    // Both clicks are made in one step, with no wait between them, so that they count as a double
    // click.
    vm.at(10, [&] {
      clickBox();
      clickBox();
    });
    vm.pump(300);
    EXPECT_EQ(host::user::trackedMenuWindow(), HWND());
    EXPECT_EQ(IsWindow(window), grayed ? TRUE : FALSE);
  }
}

TEST_F(SystemMenuTest, AGreyedItemShowsGreyAndIsRefused) {
  EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  int grey = 0, black = 0, blackInMove = 0;
  bool upAfterTries = false;
  RECT menuRect{};
  vm.at(10, [&] { vm.pressKeyWith(VK_MENU, VK_SPACE); });
  vm.at(100, [&] {
    GetWindowRect(host::user::trackedMenuWindow(), &menuRect);
    RECT close = host::user::trackedMenuItemRect(kCloseItem);
    // Counts the pixels of the item in the two colours of interest; right and bottom are
    // exclusive. Black is 0 in the 0xRRGGBB form.
    for (int y = close.top; y < close.bottom; ++y) {
      for (int x = close.left; x < close.right; ++x) {
        uint32_t pixel = vm.pixel(x, y);
        if (pixel == rgbOf(GetSysColor(COLOR_GRAYTEXT))) ++grey;
        if (pixel == 0) ++black;
      }
    }
    RECT move = host::user::trackedMenuItemRect(kMoveItem);
    for (int y = move.top; y < move.bottom; ++y) {
      // The comparison adds 1 for each black pixel. Move is not greyed, so it shows that ordinary
      // lettering is black and that finding none in Close means something.
      for (int x = move.left; x < move.right; ++x) blackInMove += vm.pixel(x, y) == 0;
    }
    vm.typeText("c");  // its mnemonic
    // Two steps up reach Close only if the selection is still on the first item, so the refused
    // mnemonic must not have moved it.
    vm.pressKey(VK_UP);
    vm.pressKey(VK_UP);  // onto Close
    vm.pressKey(VK_RETURN);
  });
  // Looks again later, when a menu that had accepted the choice would be gone, and then closes it
  // with Escape so that nothing is left for TearDown to find.
  vm.at(200, [&] {
    upAfterTries = host::user::trackedMenuWindow() != HWND();
    vm.pressKey(VK_ESCAPE);
  });
  vm.pump(300);
  EXPECT_GT(grey, 20) << "Close is lettered grey";
  EXPECT_EQ(black, 0) << "and not black";
  EXPECT_GT(blackInMove, 20) << "Move is lettered black";
  EXPECT_TRUE(upAfterTries) << "neither the mnemonic nor Enter chose it";
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(std::find(commands.begin(), commands.end(), SC_CLOSE) == commands.end());
  EXPECT_GT(menuRect.right - menuRect.left, 0);
  // The box and the window rectangle are both in screen coordinates, so they can be compared
  // directly.
  EXPECT_EQ(menuRect.left, box.left) << "dropped down below the box";
  EXPECT_EQ(menuRect.top, box.bottom);
}

TEST_F(SystemMenuTest, TheMenuTakesNothingWithItWhenItGoes) {
  std::vector<uint32_t> before = screen(), during, after;
  vm.at(10, [&] { vm.pressKeyWith(VK_MENU, VK_SPACE); });
  vm.at(100, [&] {
    during = screen();
    vm.pressKey(VK_ESCAPE);
  });
  vm.pump(200);
  after = screen();
  // Proves that the menu was visible in the second picture; otherwise equal pictures before and
  // after would say nothing.
  EXPECT_NE(during, before);
  EXPECT_TRUE(after == before);
  EXPECT_EQ(GetActiveWindow(), window) << "the menu never took the activation";
}

}  // namespace
