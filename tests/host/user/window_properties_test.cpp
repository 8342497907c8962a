// What a window knows about itself: words and longs, relations, geometry,
// text through WM_SETTEXT/WM_GETTEXT, class names, showing and enabling.
#include <gtest/gtest.h>

#include "host/user/user_internal.h"
#include "message_recorder.h"
#include "tests/support/virtual_machine.h"

namespace {

// A fixture builds three related windows, a top-level owner, a child inside it and a hidden pop-up
// it owns, and the tests read and change their words, geometry, text and state through the Windows
// calls. The numbers expected in the tests follow from the positions, sizes and styles given in
// SetUp, so a change there must be carried through to them. The handles are shared by SetUp, the
// test and TearDown, and the machine outlives all three steps. The class registration test stands
// apart, with a machine of its own.
class WindowProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    // Six bytes leave room for a word at offsets 0 to 4 and a long at 0 to 2, which the tests of
    // the limits rely on.
    windowClass.cbWndExtra = 6;
    windowClass.hInstance = HINSTANCE(0x1230);
    windowClass.lpszClassName = "WithExtras";
    ASSERT_TRUE(RegisterClass(&windowClass));
    owner = CreateWindowEx(0, "WithExtras", "Owner", WS_POPUP | WS_VISIBLE, 10, 20, 300, 200,
                           HWND(), HMENU(), HINSTANCE(0x1230), nullptr);
    // The position is relative to the owner's client area, and the class name is in lower case to
    // show that case does not matter.
    child = CreateWindowEx(0, "withextras", "Child", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 6, 50,
                           40, owner, HMENU(108), HINSTANCE(0x1230), nullptr);
    // The window given as owner is the child. A child cannot own, so the ownership passes to the
    // top-level window above it.
    owned = CreateWindowEx(0, "WithExtras", "Owned", WS_POPUP | WS_CAPTION, 100, 100, 80, 60, child,
                           HMENU(), HINSTANCE(0x1230), nullptr);
    ASSERT_TRUE(owner && child && owned);
  }
  // A test may have destroyed the owner itself, hence the IsWindow check. Destroying the owner
  // alone must bring the count of windows to zero.
  void TearDown() override {
    if (IsWindow(owner)) DestroyWindow(owner);
    EXPECT_EQ(host::user::liveWindowCount(), 0) << "children and owned windows go with their owner";
  }
  host::testing::VirtualMachine vm;
  HWND owner, child, owned;
};

TEST_F(WindowProperties, WordsAndLongs) {
  struct Row {
    const char* name;
    HWND window;
    int index;
    WORD expected;
  };
  // A word at offset 4 takes bytes 4 and 5, the last two; offset 6 lies outside and reads as 0.
  const Row rows[] = {
      {"instance", child, GWW_HINSTANCE, 0x1230},
      {"a child's parent", child, GWW_HWNDPARENT, owner.value()},
      {"a pop-up's owner is the top-level window of the one given", owned, GWW_HWNDPARENT,
       owner.value()},
      {"a child's id", child, GWW_ID, 108},
      {"extra bytes start at zero", child, 4, 0},
      {"past the extra bytes", child, 6, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(GetWindowWord(row.window, row.index), row.expected);
  }
  // The setter returns the value that was there before, here the initial 0.
  EXPECT_EQ(SetWindowWord(child, 4, 0xBEEF), 0);
  EXPECT_EQ(GetWindowWord(child, 4), 0xBEEF);
  // Offset 5 would need bytes 5 and 6, and only 0 to 5 exist.
  EXPECT_EQ(SetWindowWord(child, 5, 1), 0) << "a word must fit the extra bytes";
  EXPECT_EQ(SetWindowLong(child, 0, 0x12345678), 0);
  EXPECT_EQ(GetWindowLong(child, 0), 0x12345678);
  // A long here would need bytes 4 to 7. The word at 4 holds 0xBEEF by now, so the 0 comes from
  // the refusal and not from empty bytes.
  EXPECT_EQ(GetWindowLong(child, 4), 0) << "a long must fit too";
  EXPECT_EQ(GetWindowLong(child, GWL_STYLE), static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_BORDER));
  EXPECT_TRUE(GetWindowLong(owner, GWL_STYLE) & WS_CLIPSIBLINGS)
      << "top-level windows clip each other";
}

TEST_F(WindowProperties, RelationsAndGeometry) {
  EXPECT_EQ(GetParent(child), owner);
  EXPECT_EQ(GetParent(owned), owner) << "a pop-up's parent is its owner";
  EXPECT_EQ(GetParent(owner), HWND());
  EXPECT_TRUE(IsChild(owner, child));
  // GetParent gives the owner for an owned pop-up, but IsChild counts only windows that lie inside
  // the other.
  EXPECT_FALSE(IsChild(owner, owned));
  EXPECT_EQ(GetWindow(owner, GW_CHILD), child);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);

  RECT rect;
  // Screen coordinates: 10 + 5 = 15, 20 + 6 = 26 and 15 + 50 = 65.
  GetWindowRect(child, &rect);
  EXPECT_EQ(rect.left, 15);
  EXPECT_EQ(rect.top, 26);
  EXPECT_EQ(rect.right, 65);
  // The border takes one pixel on each side: 50 - 2 = 48 and 40 - 2 = 38.
  GetClientRect(child, &rect);
  EXPECT_EQ(rect.right, 48) << "inside a one-pixel border";
  EXPECT_EQ(rect.bottom, 38);
  POINT p{0, 0};
  // The client area starts inside the border, at 15 + 1 and 26 + 1. The owner has no border, so
  // going back subtracts just 10 and 20, which gives 6 and 7.
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 16);
  EXPECT_EQ(p.y, 27);
  ScreenToClient(owner, &p);
  EXPECT_EQ(p.x, 6);
  EXPECT_EQ(p.y, 7);
  // The child covers 15 to 65 across and 26 to 66 down. The next point lies in the owner, left of
  // and above it.
  EXPECT_EQ(WindowFromPoint(POINT{20, 30}), child);
  EXPECT_EQ(WindowFromPoint(POINT{12, 22}), owner);
  EXPECT_EQ(WindowFromPoint(POINT{600, 400}), HWND()) << "the bare desktop";

  // Still relative to the owner: left is 10 + 100, bottom is 20 + 50 + 30.
  MoveWindow(child, 100, 50, 30, 30, TRUE);
  GetWindowRect(child, &rect);
  EXPECT_EQ(rect.left, 110);
  EXPECT_EQ(rect.bottom, 100);
}

TEST_F(WindowProperties, TextGoesThroughTheWindowsOwnMessages) {
  // Eight bytes hold seven characters and the terminator.
  char buffer[8];
  EXPECT_EQ(GetWindowText(child, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "Child");
  SetWindowText(child, "A longer text");
  EXPECT_EQ(GetWindowTextLength(child), 13);
  EXPECT_EQ(GetWindowText(child, buffer, sizeof buffer), 7) << "cut to the buffer";
  EXPECT_STREQ(buffer, "A longe");
  // The name comes back as the class was registered, not in the lower case the child was created
  // with.
  EXPECT_EQ(GetClassName(child, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "WithExt");
}

TEST_F(WindowProperties, ShowingEnablingAndDestroying) {
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_FALSE(IsWindowVisible(owned));
  // ShowWindow returns whether the window was visible before, not whether the call worked.
  EXPECT_FALSE(ShowWindow(owned, SW_SHOW)) << "it was hidden";
  EXPECT_TRUE(IsWindowVisible(owned));
  EXPECT_EQ(GetActiveWindow(), owned);
  EXPECT_TRUE(ShowWindow(owned, SW_HIDE));
  EXPECT_EQ(GetActiveWindow(), owner) << "the owner takes the activation back";
  ShowWindow(owner, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child)) << "a child of a hidden window is not visible";
  // The child keeps its own style bit; IsWindowVisible also asks the windows above it.
  EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_VISIBLE);

  // EnableWindow returns whether the window was disabled before, so the same call gives first
  // FALSE, then TRUE.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_TRUE(EnableWindow(child, FALSE)) << "it was disabled already";
  EXPECT_FALSE(IsWindowEnabled(child));

  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(owned));
  EXPECT_FALSE(DestroyWindow(owner));
}

TEST(WindowClasses, RegistrationIsByNameIgnoringCase) {
  host::testing::VirtualMachine vm;
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "cpArrow";
  EXPECT_TRUE(RegisterClass(&windowClass));
  windowClass.lpszClassName = "CPARROW";
  EXPECT_FALSE(RegisterClass(&windowClass)) << "one class per name";
  // The name is changed as well, so that the refusal can come only from the missing procedure and
  // not from a name already taken.
  windowClass.lpfnWndProc = nullptr;
  windowClass.lpszClassName = "NoProcedure";
  EXPECT_FALSE(RegisterClass(&windowClass));
  EXPECT_FALSE(CreateWindowEx(0, "Unknown", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(),
                              nullptr));
  EXPECT_FALSE(
      CreateWindowEx(0, "cparrow", "", WS_CHILD, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr))
      << "a child needs a parent";
  HWND w =
      CreateWindowEx(0, "cparrow", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr);
  // The window made just above holds the class; once it is destroyed the same call succeeds.
  EXPECT_FALSE(UnregisterClass("cpArrow", HINSTANCE())) << "still in use";
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClass("cpArrow", HINSTANCE()));
}

}  // namespace
