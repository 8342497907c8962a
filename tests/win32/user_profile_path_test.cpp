// Which profile calls move to the user's own file, and where it is.
#include "win32/user_profile_path.h"

#include <gtest/gtest.h>

namespace {

TEST(UserProfilePath, OnlyTheSharedFileNamedWithNoPathMoves) {
  struct Case {
    const char* file;
    bool moves;
  };
  const Case cases[] = {
      {"control.ini", true},
      {"CONTROL.INI", true},
      {"Control.Ini", true},
      {"C:\\Windows\\control.ini", false},
      {".\\control.ini", false},
      {"control.ini ", false},
      {" control.ini", false},
      {"control.in", false},
      {"control.ini.bak", false},
      {"win.ini", false},
      {"", false},
      {nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSharedProfileName(c.file), c.moves) << '"' << (c.file ? c.file : "(null)") << '"';
  }
}

TEST(UserProfilePath, TheFileIsInKeldoransFolderUnderApplicationData) {
  const std::string appData = "C:\\Users\\ada\\AppData\\Roaming";
  EXPECT_EQ(UserProfileFolder(appData), "C:\\Users\\ada\\AppData\\Roaming\\Keldoran");
  EXPECT_EQ(UserProfileFile(appData, "control.ini"),
            "C:\\Users\\ada\\AppData\\Roaming\\Keldoran\\control.ini");
  // The name keeps the letter case the module gave it.
  EXPECT_EQ(UserProfileFile(appData, "CONTROL.INI"),
            "C:\\Users\\ada\\AppData\\Roaming\\Keldoran\\CONTROL.INI");
  // A folder given with its separator gets no second one.
  EXPECT_EQ(UserProfileFolder("D:\\"), "D:\\Keldoran");
}

}  // namespace
