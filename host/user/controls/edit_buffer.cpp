/*
 * Edits the text, caret and selection of an EditRecord. The selection lies between `anchor` and
 * `caret`, in either order, and is empty when they are equal. Typing and deleting both go through
 * eraseSelection, and the EditResult tells the caller whether the text changed.
 */
#include "host/user/controls/edit_buffer.h"

#include <algorithm>

namespace host::controls {

namespace {

int clampToText(const EditRecord& edit, int position) {
  // The position behind the last character is valid.
  return std::clamp(position, 0, static_cast<int>(edit.text.size()));
}

void eraseSelection(EditRecord& edit) {
  int start = selectionStart(edit);
  edit.text.erase(static_cast<size_t>(start), static_cast<size_t>(selectionEnd(edit) - start));
  edit.caret = edit.anchor = start;
}

}  // namespace

int selectionStart(const EditRecord& edit) {
  return std::min(edit.caret, edit.anchor);
}
int selectionEnd(const EditRecord& edit) {
  return std::max(edit.caret, edit.anchor);
}
bool hasSelection(const EditRecord& edit) {
  return edit.caret != edit.anchor;
}

void moveCaret(EditRecord& edit, int position, bool extend) {
  edit.caret = clampToText(edit, position);
  // When extending, the anchor stays and the selection grows or shrinks from it.
  if (!extend) edit.anchor = edit.caret;
}

void selectRange(EditRecord& edit, int start, int end) {
  edit.anchor = clampToText(edit, start);
  // A negative end means the end of the text, so 0 and -1 select everything.
  edit.caret = end < 0 ? static_cast<int>(edit.text.size()) : clampToText(edit, end);
}

EditResult typeCharacter(EditRecord& edit, char character) {
  // The selection is replaced, so it doesn't count: 10 characters with 3 selected become 8. A
  // refusal leaves text and selection untouched.
  size_t lengthAfter =
      edit.text.size() - static_cast<size_t>(selectionEnd(edit) - selectionStart(edit)) + 1;
  if (static_cast<int>(lengthAfter) > edit.limit) return EditResult::Refused;
  eraseSelection(edit);
  edit.text.insert(static_cast<size_t>(edit.caret), character);
  edit.caret = edit.anchor = edit.caret + 1;
  return EditResult::Changed;
}

EditResult deleteBackward(EditRecord& edit) {
  if (!hasSelection(edit)) {
    if (edit.caret == 0) return EditResult::Unchanged;
    // Selects the one character before the caret, so that eraseSelection can remove it.
    edit.anchor = edit.caret - 1;
  }
  eraseSelection(edit);
  return EditResult::Changed;
}

EditResult deleteForward(EditRecord& edit) {
  if (!hasSelection(edit)) {
    if (edit.caret >= static_cast<int>(edit.text.size())) return EditResult::Unchanged;
    edit.anchor = edit.caret + 1;
  }
  eraseSelection(edit);
  return EditResult::Changed;
}

void replaceText(EditRecord& edit, std::string_view text) {
  edit.text.assign(text);
  // Old positions could lie beyond the new text.
  edit.caret = edit.anchor = 0;
  edit.scrollX = 0;
}

}  // namespace host::controls
