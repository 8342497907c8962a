/*
 * Runs dialogs on a test machine and records what their procedure receives. The probe and the
 * plain window record are shared statics, which the fixture's constructor sets back to their
 * defaults before each test. While runDialog waits in DialogBox, recordingProcedure fills the
 * probe and calls the test's hooks. The destructor then compares the live GDI objects with the
 * constructor's count and checks that no dialog is left.
 */
#include "dialog_fixture.h"

namespace dialog_test {

namespace {

constexpr uint32_t kWatchdogMs = 600000;

LRESULT CALLBACK plainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    ++plainWindow().ticks;
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

Probe& probe() {
  static Probe theProbe;
  return theProbe;
}

// Drops the commands of the two fields and keeps the others in the order they arrived.
std::vector<Command> Probe::buttonCommands() const {
  std::vector<Command> found;
  for (const Command& command : commands) {
    if (command.id != kNameField && command.id != kSecretField) found.push_back(command);
  }
  return found;
}

PlainWindow& plainWindow() {
  static PlainWindow thePlainWindow;
  return thePlainWindow;
}

BOOL CALLBACK recordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Probe& p = probe();
  if (message == WM_INITDIALOG) {
    // Stored before the hook runs, so that onInit can already reach the dialog through the probe.
    p.dialog = dialog;
    if (p.onInit) p.onInit(dialog);
    return p.initResult;
  }
  if (message != WM_COMMAND) return FALSE;
  int id = GET_WM_COMMAND_ID(wParam, lParam);
  // Recorded before the id is examined, so the OK or Cancel that closes the dialog is in the list
  // too; onCommand is not called for those two.
  p.commands.push_back({id, static_cast<int>(GET_WM_COMMAND_CMD(wParam, lParam)),
                        GET_WM_COMMAND_HWND(wParam, lParam)});
  if (id == IDOK || id == IDCANCEL) {
    EndDialog(dialog, id);
    return TRUE;
  }
  if (p.onCommand) p.onCommand(dialog, id);
  return FALSE;
}

DialogFixture::DialogFixture() {
  probe() = Probe{};
  plainWindow() = PlainWindow{};
  instance = machine.loadModule("DLGTEST", dialogsResources, dialogsResourcesSize);
  // Counted after the module is loaded, so objects made by loading it do not pass for leaks.
  objectsBefore_ = host::gdi::liveObjects();
}

DialogFixture::~DialogFixture() {
  host::gdi::ObjectCounts after = host::gdi::liveObjects();
  EXPECT_EQ(after.dcs, objectsBefore_.dcs) << "a DC leaked";
  EXPECT_EQ(after.brushes, objectsBefore_.brushes) << "a brush leaked";
  EXPECT_EQ(after.pens, objectsBefore_.pens) << "a pen leaked";
  EXPECT_EQ(after.fonts, objectsBefore_.fonts) << "a font leaked";
  EXPECT_EQ(after.bitmaps, objectsBefore_.bitmaps) << "a bitmap leaked";
  // Loaded icons are shared and stay, one for each different icon.
  EXPECT_EQ(after.icons,
            objectsBefore_.icons + static_cast<int>(host::current().dialogs.icons.size()));
  // The handle stays null when WM_INITDIALOG never arrived, and then there is no window to check.
  if (probe().dialog) {
    EXPECT_FALSE(IsWindow(probe().dialog)) << "the dialog is still there";
  }
  EXPECT_TRUE(host::current().dialogs.dialogs.empty()) << "a dialog record is left";
  if (plainWindow().window) DestroyWindow(plainWindow().window);
}

int DialogFixture::runDialog(int templateId, HWND owner) {
  // Set before the modal call, which returns only once the dialog has ended. The probe keeps its
  // handle after the dialog closes, hence the IsWindow test. The result -2 differs from IDOK,
  // IDCANCEL and the -1 of a failed DialogBox.
  machine.at(kWatchdogMs, [] {
    if (probe().dialog && IsWindow(probe().dialog)) {
      ADD_FAILURE() << "the dialog was still open at the watchdog";
      EndDialog(probe().dialog, -2);
    }
  });
  return DialogBox(instance, MAKEINTRESOURCE(templateId), owner, recordingProcedure);
}

std::string DialogFixture::textOf(HWND window) const {
  // Text beyond 255 characters is cut off to leave room for the null.
  char buffer[256] = {};
  GetWindowText(window, buffer, sizeof buffer);
  return buffer;
}

RECT DialogFixture::screenRectOf(HWND window) const {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

void DialogFixture::clickOn(HWND window) {
  RECT rect = screenRectOf(window);
  machine.click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

HWND createPlainWindow(HINSTANCE instance) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = plainProcedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "DialogTestPlain";
  RegisterClass(&windowClass);
  // The handle is kept in the shared record, where the fixture's destructor finds the window and
  // destroys it.
  plainWindow().window = CreateWindowEx(0, "DialogTestPlain", "Plain", WS_POPUP | WS_VISIBLE, 0, 0,
                                        200, 100, HWND(), HMENU(), instance, nullptr);
  return plainWindow().window;
}

}  // namespace dialog_test
