/*
 * Moves settings between their stores and shared memory: string resources into SharedStrings, the
 * protection flag from the profile into ShellState, and numbers back to the profile as decimal
 * text. LoadSharedStrings must run before the other two, which take the profile's file name from
 * SharedStrings, and it needs ShellState.instance itself.
 */
#include "module/shell/settings.h"

#include "resources/resource_ids.h"
#include "module/shell/shared_strings.h"
#include "module/shell/shell_state.h"

namespace {

// One text to load. The capacity is that of the whole field with its terminating zero, so
// LoadString cuts a longer text short instead of writing past the field.
struct StringSlot {
  UINT id;
  char* field;
  int capacity;
};

}  // namespace

void LoadSharedStrings() {
  // The section name (1007) is start-up's: it is needed before any window
  // exists, to name the help message.
  const StringSlot slots[] = {
      {IDS_PROTECTED_KEY, SharedStrings.protectedKey, sizeof SharedStrings.protectedKey},
      {IDS_PROFILE_FILE, SharedStrings.profileFile, sizeof SharedStrings.profileFile},
      {IDS_PASSWORD_SECTION, SharedStrings.passwordSection, sizeof SharedStrings.passwordSection},
      {IDS_PASSWORD_KEY, SharedStrings.passwordKey, sizeof SharedStrings.passwordKey},
      {IDS_MISMATCH, SharedStrings.mismatchText, sizeof SharedStrings.mismatchText},
      {IDS_CHANGE_PASSWORD_CAPTION, SharedStrings.changePasswordCaption,
       sizeof SharedStrings.changePasswordCaption},
      {IDS_BAD_OLD_PASSWORD, SharedStrings.badOldPasswordText,
       sizeof SharedStrings.badOldPasswordText},
      {IDS_HELP_FILE, SharedStrings.helpFile, sizeof SharedStrings.helpFile},
      {IDS_NO_HELP_MEMORY, SharedStrings.noHelpMemoryText, sizeof SharedStrings.noHelpMemoryText},
  };
  for (const StringSlot& slot : slots) {
    LoadString(ShellState.instance, slot.id, slot.field, slot.capacity);
  }
}

// A missing entry reads as 0, which leaves protection off.
void ReadProtectionFlag() {
  // Kept as stored: any non-zero value means protected.
  ShellState.protectionFlag = static_cast<int16_t>(GetPrivateProfileInt(
      SharedStrings.appSection, SharedStrings.protectedKey, 0, SharedStrings.profileFile));
}

void WriteProfileNumber(LPCSTR section, LPCSTR key, UINT value) {
  char text[40];
  // Even 4294967295 needs just 11 bytes with its terminating zero, well within the buffer.
  wsprintf(text, "%u", static_cast<unsigned>(value));
  WritePrivateProfileString(section, key, text, SharedStrings.profileFile);
}
