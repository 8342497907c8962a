#include "module/shell/settings.h"

#include "module/password/password_encoding.h"
#include "module/shell/shared_strings.h"
#include "module/shell/shell_state.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kPasswordCapacity = 21;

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
      {IDS_NOT_SAVED, SharedStrings.notSavedText, sizeof SharedStrings.notSavedText},
  };
  for (const StringSlot& slot : slots) {
    LoadString(ShellState.instance, slot.id, slot.field, slot.capacity);
  }
}

BOOL LoadMissingSettingNames() {
  const StringSlot names[] = {
      {IDS_APP_SECTION, SharedStrings.appSection, sizeof SharedStrings.appSection},
      {IDS_PROTECTED_KEY, SharedStrings.protectedKey, sizeof SharedStrings.protectedKey},
      {IDS_PROFILE_FILE, SharedStrings.profileFile, sizeof SharedStrings.profileFile},
      {IDS_PASSWORD_SECTION, SharedStrings.passwordSection, sizeof SharedStrings.passwordSection},
      {IDS_PASSWORD_KEY, SharedStrings.passwordKey, sizeof SharedStrings.passwordKey},
  };
  BOOL complete = TRUE;
  for (const StringSlot& name : names) {
    if (name.field[0] == 0 &&
        LoadString(ShellState.instance, name.id, name.field, name.capacity) <= 0) {
      name.field[0] = 0;
      complete = FALSE;
    }
  }
  return complete;
}

void ReadProtectionFlag() {
  // Kept as stored: any non-zero value means protected.
  ShellState.protectionFlag = static_cast<int16_t>(GetPrivateProfileInt(
      SharedStrings.appSection, SharedStrings.protectedKey, 0, SharedStrings.profileFile));
  // Only whether there is one: the prompt reads the password afresh, and
  // tells by this a read that failed from a password never set.
  char stored[kPasswordCapacity];
  GetPrivateProfileString(SharedStrings.passwordSection, SharedStrings.passwordKey, "", stored,
                          sizeof stored, SharedStrings.profileFile);
  ShellState.passwordStored = stored[0] != 0 ? 1 : 0;
  WipePasswordText(stored, sizeof stored);
}

BOOL WriteProfileNumber(LPCSTR section, LPCSTR key, UINT value) {
  char text[40];
  // A failed format leaves nothing to store: never an empty or stale text.
  if (wsprintf(text, "%u", static_cast<unsigned>(value)) <= 0) {
    return FALSE;
  }
  return WritePrivateProfileString(section, key, text, SharedStrings.profileFile);
}
