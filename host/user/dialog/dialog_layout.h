// From a template in dialog units to a layout in pixels: x = units *
// average character width / 4, y = units * character height / 8, both of
// the dialog's font.
#pragma once

#include "host/user/dialog/dialog_manager.h"
#include "host/user/dialog/dialog_template.h"

namespace host::dialog {

// Makes the dialog's font (the template's, else the system font) and lays
// the dialog out: relative to the owner's client area unless DS_ABSALIGN.
// Icon statics get their icon from `instance`.
DialogLayout layoutFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance,
                                HWND owner);

}  // namespace host::dialog
