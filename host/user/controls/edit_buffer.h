// The text model of a single-line edit control: text, caret and selection,
// and the length limit. No window is involved, so every rule is testable on
// its own.
#pragma once

#include <string_view>

#include "host/user/dialog_state.h"

namespace host::controls {

int selectionStart(const EditRecord& edit);
int selectionEnd(const EditRecord& edit);
bool hasSelection(const EditRecord& edit);

// Moves the caret; with `extend` the selection grows from its anchor,
// without it the selection is dropped. Positions are clamped to the text.
void moveCaret(EditRecord& edit, int position, bool extend);
// Selects from `start` to `end` (end -1: the end of the text); the caret
// goes to `end`.
void selectRange(EditRecord& edit, int start, int end);

enum class EditResult { Unchanged, Changed, Refused };

// Typing: the character replaces the selection unless the text would then
// pass the limit, in which case nothing changes.
EditResult typeCharacter(EditRecord& edit, char character);
// Backspace and Delete: the selection, else the character before (after)
// the caret.
EditResult deleteBackward(EditRecord& edit);
EditResult deleteForward(EditRecord& edit);
// WM_SETTEXT: the whole text, caret at its start; the limit does not apply,
// as on Windows (it only limits what is typed).
void replaceText(EditRecord& edit, std::string_view text);

}  // namespace host::controls
