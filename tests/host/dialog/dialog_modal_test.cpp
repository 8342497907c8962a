// Modal dialogs: their loop, owners, nesting, the message filter hook,
// and what DialogBox gives back.
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using ModalDialog = DialogFixture;

TEST_F(ModalDialog, AMissingTemplateGivesMinusOneAndLeavesTheOwnerAlone) {
  HWND owner = createPlainWindow(instance);
  EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(999), owner, recordingProcedure), -1);
  // The template id is good here, but there is no module to find it in.
  EXPECT_EQ(DialogBox(HINSTANCE(), MAKEINTRESOURCE(kTestDialog), owner, recordingProcedure), -1);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // Template and instance are both valid in the next call, so its -1 comes from the injected
  // failure.
  host::current().faults.failOperation("DialogBox");
  EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(kTestDialog), owner, recordingProcedure), -1);
  EXPECT_FALSE(probe().dialog) << "no dialog procedure was called";
}

TEST_F(ModalDialog, TheOwnerIsDisabledMeanwhileAndGetsInputAndActivationBack) {
  HWND owner = createPlainWindow(instance);
  // The owner must be active beforehand, or there would be no activation to give back.
  SetActiveWindow(owner);
  // Starts with the value that fails the check below, so a step that never ran is noticed.
  bool ownerEnabledDuring = true;
  HWND activeDuring;
  machine.at(10, [&] {
    ownerEnabledDuring = IsWindowEnabled(owner);
    activeDuring = GetActiveWindow();
    machine.pressKey(VK_RETURN);
  });
  EXPECT_EQ(runDialog(kTestDialog, owner), IDOK);
  EXPECT_FALSE(ownerEnabledDuring);
  // The dialog is gone by now; only the two handle values are compared.
  EXPECT_EQ(activeDuring, probe().dialog);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

// The dialog class saves the screen bits it covers: an owner whose picture
// was drawn outside WM_PAINT (as the saver's board is) gets it back whole.
TEST_F(ModalDialog, ClosingADialogPutsBackWhatItCovered) {
  HWND owner = createPlainWindow(instance);
  MoveWindow(owner, 0, 0, 640, 480, TRUE);
  // Lets the owner's pending paint messages run first, since a later erase would wipe out the
  // stripes.
  machine.pump(10);
  HDC dc = GetDC(owner);
  for (int y = 0; y < 480; y += 8) {
    // Four rows of white in every eight, the rest left as it was. A plain repaint of the owner
    // would not bring this pattern back.
    RECT stripe{0, static_cast<int16_t>(y), 640, static_cast<int16_t>(y + 4)};
    FillRect(dc, &stripe, HBRUSH(GetStockObject(WHITE_BRUSH)));
  }
  ReleaseDC(owner, dc);
  std::vector<uint32_t> before, during, after;
  auto screen = [&] {
    // Row by row from the top, 640 x 480 = 307200 pixels, so equal positions in two pictures are
    // the same pixel.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) pixels.push_back(machine.pixel(x, y));
    }
    return pixels;
  };
  before = screen();
  machine.at(10, [&] {
    during = screen();
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog, owner);
  // Any painting still queued after the close is done before the last picture is taken.
  machine.pump(10);
  after = screen();
  EXPECT_NE(during, before) << "the dialog was on the screen";
  EXPECT_TRUE(after == before) << "what the dialog covered is back";
}

TEST_F(ModalDialog, ADialogIsPlacedRelativeToItsOwnerInDialogUnits) {
  HWND owner = createPlainWindow(instance);
  MoveWindow(owner, 40, 30, 300, 200, TRUE);
  RECT dialogRect{}, client{}, field{};
  POINT clientOrigin{0, 0};
  // Measured inside the initialization, while the windows exist, and ended there, so no key has to
  // be scheduled.
  probe().onInit = [&](HWND dialog) {
    ClientToScreen(dialog, &clientOrigin);
    GetClientRect(dialog, &client);
    GetWindowRect(GetDlgItem(dialog, kNameField), &field);
    GetWindowRect(dialog, &dialogRect);
    EndDialog(dialog, IDOK);
  };
  ASSERT_EQ(runDialog(kTestDialog, owner), IDOK);
  // The same face and size as the template's font, because dialog units are fractions of that
  // font's average width and height. It is deleted again since the fixture demands that no GDI
  // object stays behind.
  HFONT font = host::gdi::createFont("MS Sans Serif", 8, false);
  host::gdi::FontMetrics metrics = host::gdi::fontMetrics(font);
  DeleteObject(font);
  POINT ownerOrigin{0, 0};
  ClientToScreen(owner, &ownerOrigin);
  // Dialog units go to the nearest pixel, as Windows' MulDiv rounds them.
  auto x = [&](int units) { return (units * metrics.averageCharWidth + 2) / 4; };
  // Half the divisor is added before dividing. With a height of 13, 6 units give (78 + 4) / 8 =
  // 10, where plain division would give 9.
  auto y = [&](int units) { return (units * metrics.height + 4) / 8; };
  // Template: at 10, 10, 184 x 100; the name field at 50, 6, 80 x 14.
  EXPECT_EQ(clientOrigin.x, ownerOrigin.x + x(10));
  // The template's position counts from the owner's client area, not from the outer edge of its
  // frame.
  EXPECT_EQ(clientOrigin.y, ownerOrigin.y + y(10));
  // The template's size is that of the client area; caption and border come on top of it. A client
  // rectangle starts at 0, so right and bottom are width and height.
  EXPECT_EQ(client.right, x(184));
  EXPECT_EQ(client.bottom, y(100));
  EXPECT_EQ(field.left - clientOrigin.x, x(50));
  EXPECT_EQ(field.top - clientOrigin.y, y(6));
  EXPECT_EQ(field.right - field.left, x(80));
  EXPECT_EQ(field.bottom - field.top, y(14));
}

// Space on Apply sends its command, and the handler opens the nested dialog from inside it. The
// handler therefore blocks until the Escape scheduled there closes that dialog; the step at 50
// then looks at the outer one.
TEST_F(ModalDialog, ANestedDialogDisablesItsOwnerDialogAndGivesTheFocusBack) {
  int nestedResult = 0;
  bool outerEnabledDuring = true;
  HWND nested;
  probe().onCommand = [&](HWND dialog, int id) {
    if (id != kApplyButton) return;
    // Scheduled before DialogBox, which does not return until the nested dialog has ended.
    machine.at(10, [&, dialog] {
      outerEnabledDuring = IsWindowEnabled(dialog);
      nested = GetActiveWindow();
      machine.pressKey(VK_ESCAPE);
    });
    HWND outer = probe().dialog;
    nestedResult = DialogBox(instance, MAKEINTRESOURCE(kNestedDialog), dialog, recordingProcedure);
    // Both dialogs use the recording procedure and so the same probe. Without putting the outer
    // handle back, item() and the step at 50 would address the destroyed nested dialog.
    probe().dialog = outer;
  };
  int focusAfter = 0;
  bool outerEnabledAfter = false;
  machine.at(10, [&] {
    SendMessage(probe().dialog, WM_NEXTDLGCTL, HandleToWord(item(kApplyButton)), 1);
    machine.pressKey(VK_SPACE);
  });
  machine.at(50, [&] {
    focusAfter = focusId();
    outerEnabledAfter = IsWindowEnabled(probe().dialog);
    machine.pressKey(VK_ESCAPE);
  });
  EXPECT_EQ(runDialog(kTestDialog), IDCANCEL);
  EXPECT_EQ(nestedResult, IDCANCEL);
  EXPECT_FALSE(outerEnabledDuring);
  EXPECT_FALSE(IsWindow(nested));
  EXPECT_TRUE(outerEnabledAfter);
  EXPECT_EQ(focusAfter, kApplyButton);
}

TEST_F(ModalDialog, AnotherWindowsTimerTicksArriveDuringTheLoop) {
  HWND plain = createPlainWindow(instance);
  ASSERT_TRUE(SetTimer(plain, 7, 100, nullptr));
  int ticksWhenClosing = -1;
  // Halfway between two ticks: with a period of 100 the tenth falls at 1000 and the eleventh at
  // 1100, so the count of 10 does not hang on the order of events at one instant.
  machine.at(1050, [&] {
    ticksWhenClosing = plainWindow().ticks;
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog);
  EXPECT_EQ(ticksWhenClosing, 10);
  // The timer belongs to the plain window and outlives the dialog; the fixture checks that none is
  // left.
  EXPECT_TRUE(KillTimer(plain, 7));
}

// What the hook was called with, and the next hook in the chain. It is held outside the tests
// because a hook is a plain function and cannot capture their locals.
struct HookLog {
  std::vector<std::pair<int, UINT>> calls;  // code, message
  HOOKPROC next = nullptr;
};
HookLog& hookLog() {
  static HookLog log;
  return log;
}

// Consumes F1 and the letter Q; passes the rest on.
LRESULT CALLBACK filterHook(int code, WPARAM wParam, LPARAM lParam) {
  MSG* msg = GET_MSGFILTER_MSG(lParam);
  // Logged before the decision, so consumed messages appear as well. A call without a message is
  // logged with message 0.
  hookLog().calls.push_back({code, msg ? msg->message : 0});
  if (code == MSGF_DIALOGBOX && msg && msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_F1 || msg->wParam == 'Q')) {
    // Nonzero tells the dialog loop that the message is dealt with. A key-down stopped here is
    // never translated, so no character message follows.
    return 1;
  }
  return DefHookProc(code, wParam, lParam, &hookLog().next);
}

TEST_F(ModalDialog, TheFilterHookSeesEveryMessageAsDialogBoxAndCanConsumeIt) {
  hookLog() = HookLog{};
  // The return value is the filter installed before, which DefHookProc needs to pass calls on.
  hookLog().next = SetWindowsHook(WH_MSGFILTER, filterHook);
  std::string typed;
  machine.at(10, [&] {
    // Drops what arrived while the dialog was opening, so the log starts with the F1 key.
    hookLog().calls.clear();
    machine.pressKey(VK_F1);
    machine.typeText("aqb");
  });
  machine.at(20, [&] {
    char buffer[21];
    GetDlgItemText(probe().dialog, kNameField, buffer, sizeof buffer);
    typed = buffer;
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog);
  UnhookWindowsHook(WH_MSGFILTER, filterHook);
  EXPECT_EQ(typed, "ab") << "the consumed key-down made no character";
  ASSERT_FALSE(hookLog().calls.empty());
  bool sawF1 = false;
  for (auto [code, message] : hookLog().calls) {
    EXPECT_EQ(code, MSGF_DIALOGBOX);
    if (message == WM_KEYDOWN) sawF1 = true;
  }
  EXPECT_TRUE(sawF1);
}

TEST_F(ModalDialog, AHiddenTemplateIsShownAndFocusSetByTheProcedureStays) {
  // FALSE from the initialization says that the procedure has set the focus itself; with TRUE the
  // dialog would move it to the first tab stop. The Enter below then presses Cancel, which gives
  // the result.
  probe().initResult = FALSE;
  probe().onInit = [](HWND dialog) { SetFocus(GetDlgItem(dialog, IDCANCEL)); };
  bool visible = false;
  int focus = 0;
  machine.at(10, [&] {
    visible = IsWindowVisible(probe().dialog);
    focus = focusId();
    machine.pressKey(VK_RETURN);
  });
  EXPECT_EQ(runDialog(kHiddenDialog), IDCANCEL);
  EXPECT_TRUE(visible);
  EXPECT_EQ(focus, IDCANCEL);
}

TEST_F(ModalDialog, EndDialogDuringInitEndsItBeforeAnyInput) {
  HWND owner = createPlainWindow(instance);
  // 42 is neither OK nor Cancel, so it can only come from this call. No key is scheduled: the
  // dialog must end without any.
  probe().onInit = [](HWND dialog) { EndDialog(dialog, 42); };
  EXPECT_EQ(runDialog(kTestDialog, owner), 42);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ModalDialog, AltF4IsCancelUnlessCloseIsGreyed) {
  struct Row {
    const char* name;
    bool greyClose;
    int result;
  };
  for (Row row : {Row{"Close enabled", false, IDCANCEL}, Row{"Close greyed", true, IDOK}}) {
    SCOPED_TRACE(row.name);
    probe() = Probe{};
    probe().onInit = [&](HWND dialog) {
      if (row.greyClose) {
        // Passing FALSE gives the window's own copy of the system menu, which can be changed.
        // SC_CLOSE is a command id, so the item is not looked up by position.
        EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE,
                       MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
      }
    };
    machine.at(10, [&] { machine.pressKeyWith(VK_MENU, VK_F4); });
    // Reaches the dialog only if Alt+F4 did not close it, so the result tells the cases apart:
    // Cancel from Alt+F4, OK from this Enter.
    machine.at(30, [&] { machine.pressKey(VK_RETURN); });
    EXPECT_EQ(runDialog(kTestDialog), row.result);
  }
}

TEST_F(ModalDialog, DefDlgProcTurnsCloseIntoCancel) {
  // Called directly, past the dialog procedure. The Cancel command it produces does reach that
  // procedure, which ends the dialog.
  machine.at(10, [&] { DefDlgProc(probe().dialog, WM_CLOSE, 0, 0); });
  EXPECT_EQ(runDialog(kTestDialog), IDCANCEL);
  std::vector<Command> commands = probe().buttonCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].id, IDCANCEL);
  EXPECT_EQ(commands[0].code, BN_CLICKED);
}

}  // namespace
}  // namespace dialog_test

namespace dialog_test {
namespace {

using ModalDialogEnd = DialogFixture;

TEST_F(ModalDialogEnd, AQuitMessageEndsTheDialogAndReachesTheTasksOwnLoop) {
  machine.at(10, [] { PostQuitMessage(3); });
  // The dialog loop takes the quit message, gives 0 and leaves the message for the next loop. The
  // pump below must therefore still stop, with the exit code 3.
  EXPECT_EQ(runDialog(kTestDialog), 0);
  int exitCode = -1;
  EXPECT_FALSE(machine.pump(10, &exitCode));
  EXPECT_EQ(exitCode, 3);
}

TEST_F(ModalDialogEnd, ArrowKeysWalkTheGroupAndWrapWithinIt) {
  // OK starts the last group: OK, Cancel, Apply (the icon takes no focus).
  const struct {
    int key;
    int focusAfter;
  } rows[] = {{VK_RIGHT, IDCANCEL},
              {VK_DOWN, kApplyButton},
              {VK_RIGHT, IDOK},
              {VK_LEFT, kApplyButton},
              {VK_UP, IDCANCEL}};
  std::vector<int> seen;
  // Placed at 5, before the first arrow key at 10, so that the walk begins on OK.
  machine.at(5, [&] { SendMessage(probe().dialog, WM_NEXTDLGCTL, HandleToWord(item(IDOK)), 1); });
  int at = 10;
  for (const auto& row : rows) {
    // Each key starts from where the one before it ended: the second Right wraps from Apply to OK,
    // and the Left after it wraps back.
    machine.at(at, [&] { machine.pressKey(row.key); });
    machine.at(at + 5, [&] { seen.push_back(focusId()); });
    at += 10;
  }
  machine.at(at, [&] { machine.pressKey(VK_ESCAPE); });
  runDialog(kTestDialog);
  ASSERT_EQ(seen.size(), std::size(rows));
  for (size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], rows[i].focusAfter) << "key number " << i + 1;
}

TEST_F(ModalDialogEnd, TheTraceShowsTheDialogProcedureButNeverTheTextsSetInFields) {
  std::string path = machine.profileDirectory() + "/trace.jsonl";
  ASSERT_TRUE(host::current().trace.open(path));
  probe().onInit = [](HWND dialog) { SetDlgItemText(dialog, kSecretField, "hunter2"); };
  machine.at(10, [&] { machine.pressKey(VK_ESCAPE); });
  runDialog(kTestDialog);
  // Closed before reading, so that everything written has reached the file.
  host::current().trace.close();
  FILE* file = std::fopen(path.c_str(), "r");
  ASSERT_TRUE(file);
  std::string trace;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) trace.append(chunk, n);
  std::fclose(file);
  // These three show that the calls were traced at all; without them an empty trace would pass the
  // check for the secret text.
  EXPECT_NE(trace.find("\"call\":\"DialogBox\""), std::string::npos);
  EXPECT_NE(trace.find("\"call\":\"SetDlgItemText\""), std::string::npos);
  EXPECT_NE(trace.find("\"dispatch\":\"dialog\""), std::string::npos);
  EXPECT_EQ(trace.find("hunter2"), std::string::npos);
}

}  // namespace
}  // namespace dialog_test
