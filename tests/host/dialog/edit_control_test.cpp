// The edit field in a dialog: typing, masking, the limit and notifications.
#include <cstring>

#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using EditField = DialogFixture;

// Reads a field as a program would. The buffer is filled with "x" rather than zeros, so the
// terminator found must be one that the call wrote. The capacity includes room for that
// terminator.
std::string fieldText(HWND dialog, int id, int capacity = 64) {
  std::vector<char> buffer(static_cast<size_t>(capacity), 'x');
  int length = GetDlgItemText(dialog, id, buffer.data(), capacity);
  // The returned length must count the characters copied, without the terminator, also when the
  // text was cut.
  EXPECT_EQ(length, static_cast<int>(std::strlen(buffer.data())));
  return buffer.data();
}

TEST_F(EditField, KeysEditTheTextAtTheCaret) {
  struct Row {
    const char* name;
    std::function<void(host::testing::VirtualMachine&)> keys;
    const char* text;
  };
  const Row rows[] = {
      {"typing", [](auto& m) { m.typeText("hello"); }, "hello"},
      {"Backspace",
       [](auto& m) {
         m.typeText("hello");
         m.pressKey(VK_BACK);
       },
       "hell"},
      {"Home then Delete",
       [](auto& m) {
         m.typeText("hello");
         m.pressKey(VK_HOME);
         m.pressKey(VK_DELETE);
       },
       "ello"},
      {"Left then typing",
       [](auto& m) {
         m.typeText("hllo");
         // Three steps take the caret from 4 to 1, between "h" and "llo", where the "e" belongs.
         m.pressKey(VK_LEFT);
         m.pressKey(VK_LEFT);
         m.pressKey(VK_LEFT);
         m.typeText("e");
       },
       "hello"},
      {"End after Home",
       [](auto& m) {
         m.typeText("hell");
         m.pressKey(VK_HOME);
         m.pressKey(VK_END);
         m.typeText("o");
       },
       "hello"},
      {"Shift+Left selects, typing replaces",
       [](auto& m) {
         m.typeText("help");
         // Selects the "p"; then "l" replaces it and "o" follows, so "help" becomes "hello".
         m.pressKeyWith(VK_SHIFT, VK_LEFT);
         m.typeText("lo");
       },
       "hello"},
      {"Shift+Home then Delete empties",
       [](auto& m) {
         m.typeText("abc");
         m.pressKeyWith(VK_SHIFT, VK_HOME);
         m.pressKey(VK_DELETE);
       },
       ""},
      {"Right at the end stays",
       [](auto& m) {
         m.typeText("ab");
         m.pressKey(VK_RIGHT);
         m.typeText("c");
       },
       "abc"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The probe is shared by the dialogs of all rows, so it is emptied before each run.
    probe() = Probe{};
    std::string text;
    // The keys are scheduled before runDialog, which returns only once the dialog has closed.
    machine.at(10, [&] { row.keys(machine); });
    machine.at(20, [&] {
      // The text must be read before Escape, while the dialog and its field still exist.
      text = fieldText(probe().dialog, kNameField);
      machine.pressKey(VK_ESCAPE);
    });
    runDialog(kTestDialog);
    EXPECT_EQ(text, row.text);
  }
}

TEST_F(EditField, ThePasswordFieldTakesTwentyCharactersAndRefusesTheNext) {
  int maxTextNotices = 0;
  probe().onInit = [](HWND dialog) {
    // Posted, not sent: the limit waits in the queue and is applied when the dialog's loop fetches
    // it, ahead of the keys at 10.
    PostMessage(GetDlgItem(dialog, kSecretField), EM_LIMITTEXT, 20, 0);
  };
  probe().onCommand = [&](HWND, int id) {
    // Relies on the probe having recorded the command before it calls onCommand, so that the last
    // entry is the current one.
    if (id == kSecretField && probe().commands.back().code == EN_MAXTEXT) ++maxTextNotices;
  };
  std::string text;
  machine.at(10, [&] {
    // The focus starts in the name field; Tab takes it on to the password field.
    machine.pressKey(VK_TAB);
    machine.typeText("abcdefghijklmnopqrstu");  // 21 characters
  });
  machine.at(20, [&] {
    text = fieldText(probe().dialog, kSecretField);
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog);
  EXPECT_EQ(text, "abcdefghijklmnopqrst");
  // Of the 21 letters only the last, "u", goes past the limit of 20, so there is one notice.
  EXPECT_EQ(maxTextNotices, 1);
}

TEST_F(EditField, AReadCutsTheTextToTheBufferLessOne) {
  std::string cut;
  machine.at(10, [&] {
    SetDlgItemText(probe().dialog, kNameField, "abcdef");
    // A capacity of 4 holds three characters and the terminator, so "abcdef" reads as "abc" and
    // the length is 3.
    cut = fieldText(probe().dialog, kNameField, 4);
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog);
  EXPECT_EQ(cut, "abc");
}

// The rows of pixels a field shows, with the focus elsewhere.
std::vector<uint32_t> fieldPixels(host::testing::VirtualMachine& machine, HWND field) {
  // Window rectangles are in screen coordinates, as machine.pixel takes them, with right and
  // bottom just outside the window.
  RECT rect{};
  GetWindowRect(field, &rect);
  std::vector<uint32_t> pixels;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) pixels.push_back(machine.pixel(x, y));
  }
  return pixels;
}

// Compares the masked field with a plain one that holds three real stars, so the test needs no
// knowledge of how a star is drawn.
TEST_F(EditField, APasswordFieldShowsAStarForEachCharacter) {
  std::vector<uint32_t> password, plain, blank;
  machine.at(10, [&] {
    // Taken while the field is still empty, to prove later that something was drawn: two blank
    // fields would also match each other.
    blank = fieldPixels(machine, item(kSecretField));
    SetDlgItemText(probe().dialog, kSecretField, "ab1");
    SetDlgItemText(probe().dialog, kNameField, "***");
    // With a last argument other than 0, the message takes the handle of the control to focus. On
    // the OK button the focus puts no caret into either field, which would upset the comparison.
    SendMessage(probe().dialog, WM_NEXTDLGCTL, HandleToWord(item(IDOK)), 1);
  });
  machine.at(20, [&] {
    password = fieldPixels(machine, item(kSecretField));
    plain = fieldPixels(machine, item(kNameField));
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog);
  ASSERT_FALSE(password.empty());
  EXPECT_EQ(password, plain) << "the two fields have the same size and font";
  EXPECT_NE(password, blank) << "the stars are drawn";
}

// The columns of the field's middle row, inside its border, that are black.
std::vector<int> blackColumns(host::testing::VirtualMachine& machine, HWND field) {
  RECT rect{};
  GetWindowRect(field, &rect);
  // A single row is enough, since the caret and a tall letter such as "l" both cross the middle of
  // the field.
  int y = (rect.top + rect.bottom) / 2;
  std::vector<int> columns;
  // Starts one pixel in and stops one short, so the border's own black is not counted.
  for (int x = rect.left + 1; x < rect.right - 1; ++x) {
    if (machine.pixel(x, y) == 0x000000) columns.push_back(x);
  }
  return columns;
}

TEST_F(EditField, TheCaretBlinksOnTheSystemBlinkTimeAndShowsAtOnceWhenItMoves) {
  // The field takes the focus as the dialog shows at 0; the caret is drawn then.
  struct Sample {
    uint32_t at;
    bool on;
  };
  // The samples lie 1 ms to either side of 530 and 1060, which pins the blink time to 530 ms: on
  // up to 530, off up to 1060, then on again.
  const Sample empty[] = {{10, true}, {529, true}, {531, false}, {1059, false}, {1061, true}};
  std::vector<std::vector<int>> seen;
  for (const Sample& sample : empty) {
    machine.at(sample.at, [&] { seen.push_back(blackColumns(machine, item(kNameField))); });
  }
  // A key in the dark half of a blink: the caret shows at once, one glyph on.
  std::vector<int> afterKey, aBlinkLater;
  // The caret went out for the second time at 1590, three blink times after the start, so at 1600
  // it is dark.
  machine.at(1600, [&] { machine.typeText("l"); });
  machine.at(1601, [&] { afterKey = blackColumns(machine, item(kNameField)); });
  // The key at 1600 starts the blink anew, so the caret goes out at 2130 and is dark here. On the
  // old rhythm it would have come back at 2120 and be seen, so this sample tells the two apart.
  machine.at(2140, [&] { aBlinkLater = blackColumns(machine, item(kNameField)); });
  machine.at(2200, [&] { machine.pressKey(VK_ESCAPE); });
  runDialog(kTestDialog);

  ASSERT_EQ(seen.size(), std::size(empty));
  for (size_t i = 0; i < seen.size(); ++i) {
    // In an empty field the caret is the only black, one column wide.
    EXPECT_EQ(seen[i].size(), empty[i].on ? 1u : 0u) << "at " << empty[i].at << " ms";
  }
  ASSERT_EQ(seen[0].size(), 1u);
  EXPECT_EQ(seen[4], seen[0]) << "the same place each time it comes back";
  ASSERT_FALSE(afterKey.empty());
  // The last column is the rightmost one, the caret; those before it belong to the letter.
  EXPECT_GT(afterKey.back(), seen[0][0]) << "moved on past the new letter";
  // Only the caret's one column is gone, while the letter's columns stay.
  EXPECT_EQ(aBlinkLater.size() + 1, afterKey.size()) << "out again a blink time after the key";
}

TEST_F(EditField, ChangesNotifyUpdateThenChangeWithTheWindowsPacking) {
  std::vector<Command> fieldCommands;
  probe().onCommand = [&](HWND, int id) {
    if (id == kNameField) fieldCommands.push_back(probe().commands.back());
  };
  machine.at(10, [&] {
    // Drops what was recorded before the typing, such as the notice that the field gained the
    // focus.
    fieldCommands.clear();
    machine.typeText("a");
  });
  machine.at(20, [&] {
    // Setting the text from the program must notify just as typing does, with the same pair in the
    // same order.
    SetDlgItemText(probe().dialog, kNameField, "set");
    machine.pressKey(VK_TAB);
  });
  machine.at(30, [&] { machine.pressKey(VK_ESCAPE); });
  runDialog(kTestDialog);
  // The handle comes from the first record, so the comparison proves that all five name the same
  // control. The check for an empty list keeps front() from being called on nothing.
  HWND field = fieldCommands.empty() ? HWND() : fieldCommands.front().control;
  EXPECT_EQ(fieldCommands, (std::vector<Command>{{kNameField, EN_UPDATE, field},
                                                 {kNameField, EN_CHANGE, field},
                                                 {kNameField, EN_UPDATE, field},
                                                 {kNameField, EN_CHANGE, field},
                                                 {kNameField, EN_KILLFOCUS, field}}));
}

TEST_F(EditField, TabbingIntoAFieldSelectsItsTextSoTypingReplacesIt) {
  std::string text;
  // If Tab only placed the caret, "old" would still be part of the result.
  probe().onInit = [](HWND dialog) { SetDlgItemText(dialog, kSecretField, "old"); };
  machine.at(10, [&] {
    machine.pressKey(VK_TAB);
    machine.typeText("new");
  });
  machine.at(20, [&] {
    text = fieldText(probe().dialog, kSecretField);
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog);
  EXPECT_EQ(text, "new");
}

TEST_F(EditField, ADisabledFieldTakesNoTypingAndNoFocus) {
  // A value the field cannot yield here, so the empty text expected below shows that the read
  // really ran.
  std::string text = "unset";
  int focus = 0;
  // Disabled during initialisation, before the dialog gives out the first focus, which therefore
  // skips this field.
  probe().onInit = [](HWND dialog) { EnableWindow(GetDlgItem(dialog, kNameField), FALSE); };
  machine.at(10, [&] {
    // Read before the click, so it shows where the dialog itself put the focus.
    focus = focusId();
    // The click must not bring the focus here, or the "x" would land in the disabled field.
    clickOn(item(kNameField));
    machine.typeText("x");
  });
  machine.at(20, [&] {
    text = fieldText(probe().dialog, kNameField);
    machine.pressKey(VK_ESCAPE);
  });
  runDialog(kTestDialog);
  EXPECT_EQ(focus, kSecretField) << "the first enabled tab stop";
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace dialog_test
