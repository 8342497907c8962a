// The edit field's text model: typing, deleting, moving and selecting.
#include "host/user/controls/edit_buffer.h"

#include <gtest/gtest.h>

namespace {

using host::EditRecord;
using namespace host::controls;

// A field written as text with "|" for the caret and "[" "]" around a
// selection whose caret end is marked by "|" as well, e.g. "ab[cd|]".
EditRecord field(const std::string& picture, int limit = 30000) {
  EditRecord edit;
  edit.limit = limit;
  // Offsets count the characters copied so far, so the marks themselves take no room: "a[bc|]d"
  // gives the text "abcd" with open 1, caret 3 and close 3. A picture without "|" would leave the
  // caret at -1, so each one needs it.
  int caret = -1, open = -1, close = -1;
  for (char c : picture) {
    if (c == '|') {
      caret = static_cast<int>(edit.text.size());
    } else if (c == '[') {
      open = static_cast<int>(edit.text.size());
    } else if (c == ']') {
      close = static_cast<int>(edit.text.size());
    } else {
      edit.text += c;
    }
  }
  edit.caret = caret;
  // The anchor is the end of the selection where the caret is not. In "a[|bc]d" caret and open are
  // both 1, so the anchor is close, 3; in "a[bc|]d" the caret is 3 and the anchor is open, 1.
  // Without brackets it equals the caret, which means no selection.
  edit.anchor = (open < 0) ? caret : (caret == open ? close : open);
  return edit;
}

// The inverse of field(), so an expected state can be compared as a string and a failure prints
// readably.
std::string picture(const EditRecord& edit) {
  std::string out;
  int start = selectionStart(edit), end = selectionEnd(edit);
  // Runs one step past the last character, because the caret or a selection end may stand after
  // it.
  for (int i = 0; i <= static_cast<int>(edit.text.size()); ++i) {
    // The order of the three marks matters where they share an offset: "[" before "|" before "]"
    // gives "[|b]" or "[b|]", the same spelling that field() reads.
    if (hasSelection(edit) && i == start) out += '[';
    if (i == edit.caret) out += '|';
    if (hasSelection(edit) && i == end) out += ']';
    if (i < static_cast<int>(edit.text.size())) out += edit.text[i];
  }
  return out;
}

enum class Op { Type, Backspace, Delete, Left, Right, ShiftLeft, ShiftRight, Home, ShiftEnd };

// Only typing and the two deletions write the result. A caret move leaves the caller's value
// alone, so the caller must set it beforehand. The character is used by Type alone.
void apply(EditRecord& edit, Op op, char c, EditResult* result) {
  switch (op) {
    case Op::Type:
      *result = typeCharacter(edit, c);
      break;
    case Op::Backspace:
      *result = deleteBackward(edit);
      break;
    case Op::Delete:
      *result = deleteForward(edit);
      break;
    case Op::Left:
      // From caret 0 this asks for -1, and the row "|ab" expects the caret to stay, so the bounds
      // are moveCaret's task. With a selection the step counts from the caret: "a[bc|]" goes from
      // 3 to 2.
      moveCaret(edit, edit.caret - 1, false);
      break;
    case Op::Right:
      moveCaret(edit, edit.caret + 1, false);
      break;
    case Op::ShiftLeft:
      // True leaves the anchor in place: from "ab|c" the anchor stays 2 while the caret goes to 1,
      // which selects "b".
      moveCaret(edit, edit.caret - 1, true);
      break;
    case Op::ShiftRight:
      moveCaret(edit, edit.caret + 1, true);
      break;
    case Op::Home:
      moveCaret(edit, 0, false);
      break;
    case Op::ShiftEnd:
      moveCaret(edit, static_cast<int>(edit.text.size()), true);
      break;
  }
}

TEST(EditBuffer, EachKeyOnEachKindOfField) {
  struct Row {
    const char* before;
    Op op;
    char c;
    const char* after;
    EditResult result;
  };
  const Row rows[] = {
      {"|", Op::Type, 'a', "a|", EditResult::Changed},
      {"ab|cd", Op::Type, 'x', "abx|cd", EditResult::Changed},
      {"a[bc|]d", Op::Type, 'x', "ax|d", EditResult::Changed},
      {"ab|", Op::Backspace, 0, "a|", EditResult::Changed},
      {"|ab", Op::Backspace, 0, "|ab", EditResult::Unchanged},
      {"a[|bc]d", Op::Backspace, 0, "a|d", EditResult::Changed},
      {"a|bc", Op::Delete, 0, "a|c", EditResult::Changed},
      {"ab|", Op::Delete, 0, "ab|", EditResult::Unchanged},
      {"[ab|]", Op::Delete, 0, "|", EditResult::Changed},
      {"|ab", Op::Left, 0, "|ab", EditResult::Unchanged},
      {"ab|", Op::Right, 0, "ab|", EditResult::Unchanged},
      {"a[bc|]", Op::Left, 0, "ab|c", EditResult::Unchanged},
      {"ab|c", Op::ShiftLeft, 0, "a[|b]c", EditResult::Unchanged},
      {"a[|b]c", Op::ShiftRight, 0, "ab|c", EditResult::Unchanged},
      {"a|bc", Op::ShiftEnd, 0, "a[bc|]", EditResult::Unchanged},
      {"a[bc|]", Op::Home, 0, "|abc", EditResult::Unchanged},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.before << " -> " << row.after);
    EditRecord edit = field(row.before);
    // Checks the row's own spelling first, so a badly written picture is not mistaken for a fault
    // in the edit.
    ASSERT_EQ(picture(edit), row.before);
    // The value that caret moves leave untouched, and that their rows expect.
    EditResult result = EditResult::Unchanged;
    apply(edit, row.op, row.c, &result);
    EXPECT_EQ(picture(edit), row.after);
    EXPECT_EQ(result, row.result);
  }
}

TEST(EditBuffer, TheLimitRefusesTheCharacterPastItButNotAReplacement) {
  EditRecord edit = field("|", 3);
  for (char c : std::string("abc")) EXPECT_EQ(typeCharacter(edit, c), EditResult::Changed);
  // Three letters fill the limit of 3, so the fourth is refused and the text stays as it was.
  EXPECT_EQ(typeCharacter(edit, 'd'), EditResult::Refused);
  EXPECT_EQ(picture(edit), "abc|");
  // Typing over a selection keeps the length within the limit.
  moveCaret(edit, 2, true);
  // The caret went from 3 to 2 and selected "c"; one character out and one in leaves the length at
  // 3.
  EXPECT_EQ(typeCharacter(edit, 'x'), EditResult::Changed);
  EXPECT_EQ(picture(edit), "abx|");
}

TEST(EditBuffer, ReplacingTheTextIgnoresTheLimitAndPutsTheCaretFirst) {
  EditRecord edit = field("old|", 2);
  replaceText(edit, "longer");
  EXPECT_EQ(picture(edit), "|longer");
  // An end of -1 stands for the end of the text; below, 99 is cut to the length, 6. Both times the
  // caret lands at the far end.
  selectRange(edit, 1, -1);
  EXPECT_EQ(picture(edit), "l[onger|]");
  selectRange(edit, 0, 99);
  EXPECT_EQ(picture(edit), "[longer|]");
}

}  // namespace
