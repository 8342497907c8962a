// WinHelp: opens the help window on a topic installed with the host. There
// is no help program behind it; a file or topic without a text gives 0, as
// when help cannot be started.
#include "host/base/call_scope.h"
#include "host/user/dialog/help_texts.h"
#include "host/user/dialog/help_window.h"

BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data) {
  HOST_OPERATION("WinHelp", window, helpFile, command, data);
  if (hostCall.failing()) return hostCall.result(BOOL(FALSE));
  const host::dialog::HelpTopic* topic = nullptr;
  switch (command) {
    case HELP_QUIT:
      host::dialog::closeHelpWindow();
      return hostCall.result(BOOL(TRUE));
    case HELP_CONTEXT:
      if (helpFile) topic = host::dialog::findHelpTopic(helpFile, data);
      break;
    case HELP_INDEX:
      if (helpFile) topic = host::dialog::firstHelpTopic(helpFile);
      break;
  }
  if (!topic) return hostCall.result(BOOL(FALSE));
  return hostCall.result(BOOL(host::dialog::showHelpTopic(*topic) ? TRUE : FALSE));
}
