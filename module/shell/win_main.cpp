#include "module/shell/command_line.h"
#include "module/shell/configure_dialog.h"
#include "module/shell/help_hook.h"
#include "module/shell/shared_strings.h"
#include "module/shell/shell_state.h"
#include "module/shell/start_up.h"
#include "resources/resource_ids.h"

namespace {

// Pen Windows' registration entry: flags, then 1 to register or 0 to leave.
typedef void(CALLBACK* PENREGISTERPROC)(UINT flags, BOOL registering);
constexpr UINT kPenRegistrationFlags = 1;

PENREGISTERPROC FindPenEntry() {
  HMODULE penWindows = WordToHandle<HMODULE>(static_cast<WORD>(GetSystemMetrics(SM_PENWINDOWS)));
  // Without Pen Windows there is nothing to look in.
  if (!penWindows) {
    return nullptr;
  }
  return reinterpret_cast<PENREGISTERPROC>(GetProcAddress(penWindows, "RegisterPenApp"));
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                   [[maybe_unused]] int showCommand) {
  // Stored first, because the configure dialog later loads its texts and opens the password dialog
  // through it.
  ShellState.instance = instance;
  PENREGISTERPROC penEntry = FindPenEntry();
  if (penEntry) {
    penEntry(kPenRegistrationFlags, 1);
  }
  // InstallHelpHook registers its message under this name, so the name must be loaded by then.
  LoadString(instance, IDS_APP_SECTION, SharedStrings.appSection, sizeof SharedStrings.appSection);
  InstallHelpHook(instance);

  // Stays 0 when no saver window could be made.
  int result = 0;
  switch (ClassifyCommandLine(commandLine)) {
    case RunMode::Saver:
      if (CreateSaverWindow(instance, previousInstance)) {
        result = RunMessageLoop();
      }
      break;
    case RunMode::ConfigureWithOwner:
      result = RunConfigureDialog(instance, 1);
      break;
    case RunMode::ConfigureAlone:
      result = RunConfigureDialog(instance, 0);
      break;
  }

  // The same test as at the start, so a registration is withdrawn just when one was made.
  if (penEntry) {
    penEntry(kPenRegistrationFlags, 0);
  }
  RemoveHelpHook();
  return result;
}
