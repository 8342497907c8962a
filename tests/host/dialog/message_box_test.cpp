// Message boxes: what they show, what they answer, and their owner.
#include "dialog_fixture.h"
#include "tests/support/point_text.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace dialog_test {
namespace {

using MessageBoxTest = DialogFixture;

// The children of a top-level window, by class.
std::vector<HWND> childrenOf(HWND window, const char* className) {
  std::vector<HWND> found;
  // Direct children only, in window order; controls nested deeper are not found.
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[32] = {};
    GetClassName(child, name, sizeof name);
    if (lstrcmpi(name, className) == 0) found.push_back(child);
  }
  return found;
}

TEST_F(MessageBoxTest, ShowsCaptionTextAndIconAndDisablesItsOwner) {
  HWND owner = createPlainWindow(instance);
  std::string caption, text;
  // Starts as the value the check below rejects, so a callback that never ran cannot pass for a
  // disabled owner.
  bool ownerEnabled = true;
  size_t icons = 0, buttons = 0;
  // MessageBox does not return until it is answered, so the look at the open box is scheduled
  // beforehand. The callback stores what it sees in the locals and then presses Enter, which lets
  // the call below return.
  machine.at(10, [&] {
    HWND box = GetActiveWindow();
    caption = textOf(box);
    ownerEnabled = IsWindowEnabled(owner);
    for (HWND label : childrenOf(box, "Static")) {
      if (GetWindowLong(label, GWL_STYLE) & SS_ICON) {
        ++icons;
      } else {
        text = textOf(label);
      }
    }
    buttons = childrenOf(box, "Button").size();
    machine.pressKey(VK_RETURN);
  });
  EXPECT_EQ(MessageBox(owner, "First line.\n\nThird & last line.", "Caption", MB_ICONHAND), IDOK);
  EXPECT_EQ(caption, "Caption");
  // The blank line and the single ampersand must both reach the label unchanged.
  EXPECT_EQ(text, "First line.\n\nThird & last line.");
  EXPECT_EQ(icons, 1u);
  EXPECT_EQ(buttons, 1u);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxTest, AnswersByTheButtonChosen) {
  struct Row {
    const char* name;
    UINT type;
    std::function<void(host::testing::VirtualMachine&)> keys;
    int result;
  };
  const Row rows[] = {
      {"OK: Enter", MB_OK, [](auto& m) { m.pressKey(VK_RETURN); }, IDOK},
      {"OK: Escape still answers OK", MB_OK, [](auto& m) { m.pressKey(VK_ESCAPE); }, IDOK},
      {"OK: Space on the button", MB_OK, [](auto& m) { m.pressKey(VK_SPACE); }, IDOK},
      {"OK and Cancel: Enter is OK", MB_OKCANCEL, [](auto& m) { m.pressKey(VK_RETURN); }, IDOK},
      {"OK and Cancel: Escape", MB_OKCANCEL, [](auto& m) { m.pressKey(VK_ESCAPE); }, IDCANCEL},
      {"OK and Cancel: Tab, Enter", MB_OKCANCEL,
       [](auto& m) {
         // Tab moves the focus from OK to Cancel, and Enter then answers with the focused button,
         // not with the box's first default.
         m.pressKey(VK_TAB);
         m.pressKey(VK_RETURN);
       },
       IDCANCEL},
      {"OK and Cancel: Alt+F4", MB_OKCANCEL | MB_ICONHAND,
       [](auto& m) { m.pressKeyWith(VK_MENU, VK_F4); }, IDCANCEL},
      {"Yes and No: Enter is Yes", MB_YESNO, [](auto& m) { m.pressKey(VK_RETURN); }, IDYES},
      {"Yes and No, second default: Enter is No", MB_YESNO | MB_DEFBUTTON2,
       [](auto& m) { m.pressKey(VK_RETURN); }, IDNO},
      {"Yes and No: Escape does nothing, N is No", MB_YESNO,
       [](auto& m) {
         // Escape comes first because the box must survive it: the answer has to come from the N,
         // pressed without Alt.
         m.pressKey(VK_ESCAPE);
         m.pressKey('N');
       },
       IDNO},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The reference to row stays good because the box below is answered by this very callback,
    // within the same turn of the loop.
    machine.at(10, [&] { row.keys(machine); });
    EXPECT_EQ(MessageBox(HWND(), "Text", "Caption", row.type), row.result);
  }
}

TEST_F(MessageBoxTest, AClickOnOKAnswersOK) {
  // at(0) throws if the box has no button, where an index would read past the end.
  machine.at(10, [&] { clickOn(childrenOf(GetActiveWindow(), "Button").at(0)); });
  EXPECT_EQ(MessageBox(HWND(), "Text", nullptr, MB_OK), IDOK);
}

TEST_F(MessageBoxTest, ItsLoopShowsTheHookAMessageBoxCode) {
  // The hook must convert to a plain function pointer, so its lambda can capture nothing; codes
  // and next are static for that reason, and codes is cleared in case the test runs more than once
  // in a process.
  static std::vector<int> codes;
  codes.clear();
  static HOOKPROC next = nullptr;
  HOOKPROC hook = [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    codes.push_back(code);
    return DefHookProc(code, wParam, lParam, &next);
  };
  next = SetWindowsHook(WH_MSGFILTER, hook);
  machine.at(10, [&] { machine.pressKey(VK_RETURN); });
  MessageBox(HWND(), "Text", "Caption", MB_OK);
  // Unhooked before the checks, since a failing ASSERT leaves the test at once and would leave the
  // hook installed.
  UnhookWindowsHook(WH_MSGFILTER, hook);
  ASSERT_FALSE(codes.empty());
  for (int code : codes) EXPECT_EQ(code, MSGF_MESSAGEBOX);
}

std::vector<uint32_t> pixelsOf(const host::testing::VirtualMachine& machine, const RECT& rect) {
  std::vector<uint32_t> pixels;
  // Row by row from the top left, with right and bottom excluded; firstDifference relies on this
  // order to turn an index back into a point.
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) pixels.push_back(machine.pixel(x, y));
  }
  return pixels;
}

// The first pixel that differs, as "(x, y)", or "" when none does.
std::string firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                            const RECT& rect) {
  int width = rect.right - rect.left;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) {
      // With a width of 100, index 250 is the point 50 to the right of rect.left and 2 below
      // rect.top. An empty rectangle has no pixels, so the division by a zero width is never
      // reached.
      return host::testing::pointText(rect.left + int(i) % width, rect.top + int(i) / width);
    }
  }
  return a.size() == b.size() ? "" : "sizes differ";
}

// The change-password dialog under a box that covers its fields: once the box
// is gone, every pixel of the dialog is as it was, the fields' borders too.
TEST_F(MessageBoxTest, ADialogUncoveredByAClosedBoxLooksAsBefore) {
  HINSTANCE module = machine.loadModule("KELDORAN", keldoranResources, keldoranResourcesSize);
  // By the Windows convention, FALSE from WM_INITDIALOG keeps the focus that the procedure has set
  // itself, here the one onInit gives to the Cancel button.
  probe().initResult = FALSE;
  probe().onInit = [](HWND dialog) {
    // Centred, as the box will be, so the box stands over the fields.
    RECT rect;
    GetWindowRect(dialog, &rect);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Centres the dialog on 640 by 480: one of 200 by 100 would go to (220, 190).
    MoveWindow(dialog, (640 - width) / 2, (480 - height) / 2, width, height, FALSE);
    // The focus on a button, where no caret blinks.
    SendMessage(dialog, WM_NEXTDLGCTL, HandleToWord(GetDlgItem(dialog, IDCANCEL)), TRUE);
  };
  RECT rect{};
  std::vector<uint32_t> before, after;
  bool covered = false;
  // DialogBox blocks, so the whole course is laid out before it starts. This callback takes the
  // first picture and opens the box from inside the dialog's loop; the nested one runs while the
  // box is up, checks the overlap and closes it. The fields are then emptied, and the callback set
  // for 40 takes the second picture and ends the dialog.
  machine.at(10, [&] {
    HWND dialog = probe().dialog;
    rect = screenRectOf(dialog);
    before = pixelsOf(machine, rect);
    machine.at(20, [&] {
      RECT box = screenRectOf(GetActiveWindow());
      // The box must be a window other than the dialog, and the two rectangles must share some
      // area; edges that merely touch do not count.
      covered = GetActiveWindow() != dialog && box.left < rect.right && rect.left < box.right &&
                box.top < rect.bottom && rect.top < box.bottom;
      machine.pressKey(VK_RETURN);
    });
    MessageBox(dialog,
               "The values for New Password and Retype New Password do not match.\n\nTry again.",
               "Change Password", MB_ICONHAND);
    // What the dialog then does: the fields are emptied at once, each
    // painting itself before the dialog has painted its own background.
    SetDlgItemText(dialog, 105, "");
    SetDlgItemText(dialog, 106, "");
  });
  machine.at(40, [&] {
    // Uses the rectangle stored with the first picture, so both cover the same pixels in the same
    // order.
    after = pixelsOf(machine, rect);
    machine.pressKey(VK_ESCAPE);
  });
  DialogBox(module, MAKEINTRESOURCE(2000), HWND(), recordingProcedure);
  EXPECT_TRUE(covered) << "the box must stand over the dialog";
  // Two empty pictures would compare as equal, so an empty first one has to stop the test here.
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(firstDifference(before, after, rect), "");
}

TEST_F(MessageBoxTest, FailingGivesZeroAndShowsNothing) {
  // No key press is scheduled, as no box should open to need one; zero is none of the button
  // answers, so it can only mean failure.
  host::current().faults.failOperation("MessageBox");
  EXPECT_EQ(MessageBox(HWND(), "Text", "Caption", MB_OK), 0);
}

}  // namespace
}  // namespace dialog_test
