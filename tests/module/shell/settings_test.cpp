/*
 * Checks how string resources are loaded into SharedStrings and how the protection switch is read
 * from and written to the profile. The profile functions take their file, section and key names
 * from SharedStrings, so those tests call loadTexts() first; it also supplies the section name
 * that LoadSharedStrings() leaves empty.
 */
#include "module/shell/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/module_machine.h"

// String resources of a second module whose profile file name is too long for its field.
extern const unsigned char long_stringsResources[];
extern const unsigned long long_stringsResourcesSize;

namespace {

using keldoran::testing::ModuleMachine;

class Settings : public ModuleMachine {};

TEST_F(Settings, LoadsEveryTextButTheSectionName) {
  LoadSharedStrings();
  struct Row {
    const char* field;
    const char* expected;
  };
  const Row rows[] = {
      {SharedStrings.protectedKey, "PWProtected"},
      {SharedStrings.profileFile, "control.ini"},
      {SharedStrings.passwordSection, "ScreenSaver"},
      {SharedStrings.passwordKey, "Password"},
      {SharedStrings.mismatchText,
       "The values for New Password and Retype New Password do not match.\n\nTry again."},
      {SharedStrings.changePasswordCaption, "Change Password"},
      {SharedStrings.badOldPasswordText,
       "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then "
       "try again."},
      {SharedStrings.noHelpMemoryText,
       "Not enough memory to start Help.\n\nQuit one or more applications to increase available "
       "memory, and then try again."},
      {SharedStrings.helpFile, "control.hlp"},
      {SharedStrings.appSection, ""},  // start-up's to load
  };
  for (const Row& row : rows) EXPECT_STREQ(row.field, row.expected);
}

TEST_F(Settings, CutsATextLongerThanItsField) {
  // The load takes its strings from the module set here. Twelve characters and the closing zero
  // are kept, and the help file's name shows that the long text did not spoil another field.
  ShellState.instance = vm.loadModule("LONG", long_stringsResources, long_stringsResourcesSize);
  LoadSharedStrings();
  EXPECT_STREQ(SharedStrings.profileFile, "abcdefghijkl");
  EXPECT_STREQ(SharedStrings.helpFile, "control.hlp");
}

TEST_F(Settings, ReadsTheProtectionSwitchAsStored) {
  loadTexts();
  struct Row {
    const char* name;
    const char* profile;  // nullptr: no file
    int16_t expected;
  };
  // The number is kept as it stands, not folded to 0 or 1, and anything missing reads as 0.
  const Row rows[] = {
      {"no file", nullptr, 0},
      {"no section", "[ScreenSaver]\nPassword=x\n", 0},
      {"no key", "[ScreenSaver.Keldoran]\nOther=1\n", 0},
      {"off", "[ScreenSaver.Keldoran]\nPWProtected=0\n", 0},
      {"on", "[ScreenSaver.Keldoran]\nPWProtected=1\n", 1},
      {"hand-edited 2 stays 2", "[ScreenSaver.Keldoran]\nPWProtected=2\n", 2},
      {"names ignore case", "[screensaver.keldoran]\npwprotected=1\n", 1},
  };
  for (const Row& row : rows) {
    // Without this, the row that has no file would read the one a former run or row left behind.
    std::remove(profilePath().c_str());
    if (row.profile) writeProfile(row.profile);
    // No row expects 99, so a read that leaves the field untouched fails.
    ShellState.protectionFlag = 99;
    ReadProtectionFlag();
    EXPECT_EQ(ShellState.protectionFlag, row.expected) << row.name;
  }
}

TEST_F(Settings, WritesNumbersAsPlainDecimalsAndKeepsTheRestOfTheFile) {
  loadTexts();
  writeProfile("; shared with other savers\n[ScreenSaver]\nPassword=abc\n");
  // 65535 tells unsigned from signed: taken as a signed 16-bit number it would be written as -1.
  for (UINT value : {0u, 1u, 65535u}) {
    WriteProfileNumber(SharedStrings.appSection, SharedStrings.protectedKey, value);
    EXPECT_EQ(profileValue("ScreenSaver.Keldoran", "PWProtected"), std::to_string(value));
  }
  std::string file = readProfile();
  EXPECT_NE(file.find("; shared with other savers\n"), std::string::npos) << file;
  EXPECT_NE(file.find("Password=abc\n"), std::string::npos) << file;
  EXPECT_NE(file.find("PWProtected=65535"), std::string::npos) << file;
}

}  // namespace
