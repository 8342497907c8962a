// LoadIcon: the system's icons and the module's, shared once loaded, and
// icons in dialogs.
#include "dialog_fixture.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace dialog_test {
namespace {

using LoadIconTest = DialogFixture;

// Asking twice must give the same handle, as the icon is loaded once and shared, while different
// names give different handles. A number that neither the system nor the module has gives a null
// handle.
TEST_F(LoadIconTest, SystemIconsAreSharedAndUnknownOnesMissing) {
  for (LPCSTR name : {IDI_APPLICATION, IDI_HAND, IDI_EXCLAMATION, IDI_QUESTION, IDI_ASTERISK}) {
    SCOPED_TRACE(reinterpret_cast<uintptr_t>(name));
    HICON icon = LoadIcon(HINSTANCE(), name);
    ASSERT_TRUE(icon);
    EXPECT_EQ(LoadIcon(HINSTANCE(), name), icon);
  }
  EXPECT_NE(LoadIcon(HINSTANCE(), IDI_HAND), LoadIcon(HINSTANCE(), IDI_EXCLAMATION));
  EXPECT_FALSE(LoadIcon(HINSTANCE(), MAKEINTRESOURCE(1)));
  EXPECT_FALSE(LoadIcon(instance, MAKEINTRESOURCE(999)));
  // Comes last, so the lookups above run undisturbed. IDI_HAND was loaded before, yet the call
  // must still report failure.
  host::current().faults.failOperation("LoadIcon");
  EXPECT_FALSE(LoadIcon(HINSTANCE(), IDI_HAND));
}

TEST_F(LoadIconTest, AnIconStaticShowsTheModulesIconAtItsOwnSize) {
  HICON expected = LoadIcon(instance, MAKEINTRESOURCE(600));
  ASSERT_TRUE(expected);
  struct Seen {
    HICON icon;
    RECT rect;
    uint32_t corner, centre, square;
  };
  std::vector<Seen> seen;
  // Runs while a dialog is open: it notes the control's icon, place and three pixels, then closes
  // the dialog with Escape so that runDialog returns.
  auto look = [&](int id) {
    HWND control = item(id);
    RECT rect = screenRectOf(control);
    seen.push_back(
        {HICON(SendMessage(control, STM_GETICON, 0, 0)), rect, machine.pixel(rect.left, rect.top),
         machine.pixel(rect.left + 15, rect.top + 15), machine.pixel(rect.left + 5, rect.top + 5)});
    machine.pressKey(VK_ESCAPE);
  };
  // By number in the test dialog, by "#600" in the other.
  machine.at(10, [&] { look(kIcon); });
  runDialog(kTestDialog);
  machine.at(10, [&] { look(kIcon); });
  runDialog(kIconByName);
  // Both dialogs must have been looked at, or the loop below would check too little.
  ASSERT_EQ(seen.size(), 2u);
  for (const Seen& s : seen) {
    // Loading is shared, so the dialog's control holds the very handle that LoadIcon gave above.
    EXPECT_EQ(s.icon, expected);
    EXPECT_EQ(s.rect.right - s.rect.left, 32);
    EXPECT_EQ(s.rect.bottom - s.rect.top, 32);
    EXPECT_EQ(s.corner, GetSysColor(COLOR_BTNFACE) & 0xFFFFFF) << "clear where the mask says so";
    // The pixel 15 in and 15 down lies in the green centre, the one at 5 and 5 in the red square
    // around it.
    EXPECT_EQ(s.centre, 0x00FF00u);
    EXPECT_EQ(s.square, 0xFF0000u);
  }
}

TEST_F(LoadIconTest, TheModulesOwnIconLoads) {
  HINSTANCE module = machine.loadModule("KELDORAN", keldoranResources, keldoranResourcesSize);
  // The numbers 108 and 600 belong to different modules, so the two handles must differ.
  HICON icon = LoadIcon(module, MAKEINTRESOURCE(108));
  EXPECT_TRUE(icon);
  EXPECT_NE(icon, LoadIcon(instance, MAKEINTRESOURCE(600)));
}

TEST_F(LoadIconTest, SetIconReplacesTheIconAndGivesTheOldOneBack) {
  HICON hand = LoadIcon(HINSTANCE(), IDI_HAND);
  HICON previous, now;
  machine.at(10, [&] {
    // STM_SETICON answers with the icon it replaces, and STM_GETICON then confirms the new one.
    previous = HICON(SendDlgItemMessage(probe().dialog, kIcon, STM_SETICON, HandleToWord(hand), 0));
    now = HICON(SendDlgItemMessage(probe().dialog, kIcon, STM_GETICON, 0, 0));
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog);
  // Loading the module's icon again gives the shared handle, which is what makes this comparison
  // possible.
  EXPECT_EQ(previous, LoadIcon(instance, MAKEINTRESOURCE(600)));
  EXPECT_EQ(now, hand);
}

}  // namespace
}  // namespace dialog_test
