// Dialog keyboard behaviour: Tab, Enter, Escape and Space, sent as the
// queued key messages a keyboard would give, each to the control that has
// the focus when its turn comes.
#include "tests/win32/conformance/conformance.h"
#include "tests/win32/conformance/conformance_ids.h"

namespace {

// Messages the dialog posts to itself to pace the script; the offsets stay clear of DM_GETDEFID
// and DM_SETDEFID, which sit at WM_USER and WM_USER + 1.
constexpr UINT kNextKey = WM_USER + 19;
constexpr UINT kProbe = WM_USER + 20;  // records where the focus is
constexpr UINT kFinish = WM_USER + 21;

// One dialog's script and what it found. Only the pointer to the keys is kept, so the array must
// outlive the DialogBox call.
struct Run {
  const UINT* keys;  // virtual keys, 0-terminated, posted to the focus
  int next = 0;
  int focusAfter = 0;
  int checkState = 0;
  int commandSeen = 0;
  RECT editRect{};
  RECT unitRect{};  // 4 x 8 units: one base unit each way
};
// The way for KeysDialog to reach the Run, since DialogBox passes it no data. Set only while
// RunKeys is in its DialogBox call.
Run* current = nullptr;

// Posts rather than sends, so the keys pass through the dialog's own message loop, where Tab,
// Enter and Escape get their meaning. The key-up's lParam has bits 30 and 31 set (was down, now
// released) and a repeat count of 1.
void PostKey(HWND target, UINT key) {
  PostMessage(target, WM_KEYDOWN, key, 1);
  PostMessage(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

BOOL CALLBACK KeysDialog(HWND dialog, UINT message, WPARAM wParam, [[maybe_unused]] LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      GetWindowRect(GetDlgItem(dialog, IDC_CONFORM_EDIT), &current->editRect);
      GetWindowRect(GetDlgItem(dialog, IDC_CONFORM_UNIT), &current->unitRect);
      // Posted, so the first key waits until this message has returned and the focus has been set.
      PostMessage(dialog, kNextKey, 0, 0);
      return 1;  // the focus goes to the first tab stop, the edit
    }
    case kNextKey: {
      UINT key = current->keys[current->next];
      if (!key) {
        PostMessage(dialog, kProbe, 0, 0);
        return 1;
      }
      // The index moves on before the key is posted, so the next kNextKey reads the following
      // entry.
      ++current->next;
      HWND focus = GetFocus();
      PostKey(focus ? focus : dialog, key);
      // Queued behind the key just posted, so the focus is read again only after that key has
      // acted. With Tab, Space: Tab goes to the edit and moves the focus, then Space goes to the
      // check box.
      PostMessage(dialog, kNextKey, 0, 0);
      return 1;
    }
    case kProbe: {
      HWND focus = GetFocus();
      current->focusAfter = focus ? static_cast<int>(GetWindowWord(focus, GWW_ID)) : 0;
      current->checkState = static_cast<int>(IsDlgButtonChecked(dialog, IDC_CONFORM_CHECK));
      PostMessage(dialog, kFinish, 0, 0);
      return 1;
    }
    case kFinish:
      // 99 differs from IDOK (1) and IDCANCEL (2), so the result tells a script that ran to its
      // end from one whose key closed the dialog.
      EndDialog(dialog, 99);
      return 1;
    case WM_COMMAND: {
      UINT id = GET_WM_COMMAND_ID(wParam, lParam);
      // Other commands, such as the check box's click or the edit's notifications, fall through to
      // the 0 below and leave the dialog open.
      if (id == IDOK || id == IDCANCEL) {
        current->commandSeen = static_cast<int>(id);
        EndDialog(dialog, static_cast<int>(id));
        return 1;
      }
      return 0;
    }
  }
  return 0;
}

// Plays one script in a modal dialog and returns its EndDialog value. DialogBox returns only once
// the dialog has ended, so the thunk can be freed and the pointer to the caller's Run dropped
// right after it.
int RunKeys(const ConformanceContext& context, Run& run) {
  current = &run;
  FARPROC thunk = MakeProcInstance(reinterpret_cast<FARPROC>(KeysDialog), context.instance);
  int result = static_cast<int>(DialogBox(context.instance, MAKEINTRESOURCE(IDD_CONFORM_KEYS),
                                          nullptr, reinterpret_cast<DLGPROC>(thunk)));
  FreeProcInstance(thunk);
  current = nullptr;
  return result;
}

}  // namespace

CONFORMANCE_CASE(DialogKeys) {
  struct Row {
    const char* name;
    UINT keys[4];
    int result;
    int focusAfter;  // checked when the dialog ran to the probe
    int checkState;
  };
  const Row rows[] = {
      {"Escape cancels", {VK_ESCAPE, 0}, IDCANCEL, 0, 0},
      {"Enter presses the default button", {VK_RETURN, 0}, IDOK, 0, 0},
      {"Tab moves to the check box", {VK_TAB, 0}, 99, IDC_CONFORM_CHECK, 0},
      {"Tab twice reaches OK", {VK_TAB, VK_TAB, 0}, 99, IDOK, 0},
      {"Space ticks the focused check box", {VK_TAB, VK_SPACE, 0}, 99, IDC_CONFORM_CHECK, 1},
  };
  for (const Row& row : rows) {
    Run run;
    run.keys = row.keys;
    int result = RunKeys(context, run);
    checks.expectEqual(result, row.result, std::string(row.name) + ": DialogBox's result");
    // Only a dialog that reached the probe has filled in the focus and check state; one closed by
    // a key is judged by its command instead.
    if (row.result == 99) {
      checks.expectEqual(run.focusAfter, row.focusAfter, std::string(row.name) + ": focus");
      checks.expectEqual(run.checkState, row.checkState, std::string(row.name) + ": check box");
    } else {
      checks.expectEqual(run.commandSeen, row.result, std::string(row.name) + ": command");
    }
  }
}

CONFORMANCE_CASE(DialogUnitsRoundToPixels) {
  Run run;
  const UINT none[] = {0};
  // An empty script goes straight to the probe, as the rectangles are already taken in
  // WM_INITDIALOG.
  run.keys = none;
  RunKeys(context, run);
  // The base units come from the dialog font, which differs between hosts
  // (shown, not judged); the conversion rounds to the nearest pixel.
  int baseX = run.unitRect.right - run.unitRect.left;
  int baseY = run.unitRect.bottom - run.unitRect.top;
  int width = run.editRect.right - run.editRect.left;
  int height = run.editRect.bottom - run.editRect.top;
  checks.note("base units " + std::to_string(baseX) + " x " + std::to_string(baseY) +
              "; an 80 x 14 unit edit is " + std::to_string(width) + " x " +
              std::to_string(height) + " pixels");
  checks.expect(baseX > 0 && baseY > 0, "a control of 4 x 8 units has the base units' size");
  checks.expectEqual(width, (80 * baseX + 2) / 4, "80 units wide, rounded");
  // Adding half the divisor rounds to nearest: with a base height of 13, 14 * 13 + 4 = 186, and
  // 186 / 8 gives 23, where cutting 182 / 8 would give 22.
  checks.expectEqual(height, (14 * baseY + 4) / 8, "14 units high, rounded");
}

namespace {

HOOKPROC previousFilter = nullptr;
int filteredF1 = 0;

// Counts key-downs only, so one press of F1, posted as a down and an up, adds one. Each call is
// passed on through DefHookProc, which needs the address of the previous hook.
LRESULT CALLBACK CountF1(int code, WPARAM wParam, LPARAM lParam) {
  if (code == MSGF_DIALOGBOX) {
    const MSG* msg = GET_MSGFILTER_MSG(lParam);
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1) ++filteredF1;
  }
  return DefHookProc(code, wParam, lParam, &previousFilter);
}

}  // namespace

CONFORMANCE_CASE(MessageFilterHookSeesDialogKeys) {
  FARPROC thunk = MakeProcInstance(reinterpret_cast<FARPROC>(CountF1), context.instance);
  previousFilter = SetWindowsHook(WH_MSGFILTER, reinterpret_cast<HOOKPROC>(thunk));
  const UINT f1[] = {VK_F1, 0};
  Run run;
  run.keys = f1;
  checks.expectEqual(RunKeys(context, run), 99, "the dialog runs with the hook installed");
  checks.expectEqual(filteredF1, 1, "the hook saw the F1 of the dialog's loop");
  checks.expect(UnhookWindowsHook(WH_MSGFILTER, reinterpret_cast<HOOKPROC>(thunk)),
                "the hook is removed");
  // Freed only after the hook is removed, since until then the system calls CountF1 through this
  // thunk.
  FreeProcInstance(thunk);
  Run again;
  again.keys = f1;
  RunKeys(context, again);
  // The count is not reset between the two runs, so a total still at 1 means that the second F1
  // did not reach the hook.
  checks.expectEqual(filteredF1, 1, "no call once it is removed");
}
