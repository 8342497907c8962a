#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/module_machine.h"

namespace {

using keldoran::testing::ModuleMachine;

// A file that cannot be opened gives an empty string rather than an error.
std::string DefinitionFile() {
  std::ifstream in(std::string(KELDORAN_SOURCE_DIR) + "/resources/keldoran.def");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A statement of the module-definition file, blanks between words made one.
std::string Statement(const std::string& def, const std::string& keyword) {
  // The keyword must begin a line, and the value ends at the line end or a semicolon. "DATA
  // MOVEABLE   MULTIPLE ; x" thus gives "MOVEABLE MULTIPLE".
  std::smatch found;
  if (!std::regex_search(def, found, std::regex("(^|\\n)" + keyword + "[ \\t]+([^\\n;]*)"))) {
    return "<none>";
  }
  std::string value = std::regex_replace(found[2].str(), std::regex("[ \\t]+"), " ");
  return std::regex_replace(value, std::regex(" +$"), "");
}

TEST(ModuleIdentity, IsWhatControlPanelAndTheHostExpect) {
  std::string def = DefinitionFile();
  ASSERT_FALSE(def.empty());
  EXPECT_EQ(Statement(def, "NAME"), "KELDORAN");
  EXPECT_EQ(Statement(def, "DESCRIPTION"), "'SCRNSAVE :Keldoran'");
  EXPECT_EQ(Statement(def, "EXETYPE"), "WINDOWS 3.10");
  EXPECT_EQ(Statement(def, "DATA"), "MOVEABLE MULTIPLE") << "one data segment per copy";
  EXPECT_EQ(Statement(def, "HEAPSIZE"), "4000");
  EXPECT_EQ(Statement(def, "STACKSIZE"), "5000");
  EXPECT_NE(def.find("\nPROTMODE"), std::string::npos);
  EXPECT_STREQ(KELDORAN_MODULE_NAME, "KELDORAN") << "the host registers the module by this name";
}

TEST(ModuleIdentity, ExportsItsProceduresByOrdinal) {
  std::string def = DefinitionFile();
  const char* exports[] = {"SCREENSAVERPROC",
                           "SCREENSAVERCONFIGUREDIALOG",
                           "ARROWCONTROLPROC",
                           "DLGCHANGEPASSWORD",
                           "DLGGETPASSWORD",
                           "DLGINVALIDPASSWORD",
                           "HELPMESSAGEFILTERHOOKFUNCTION"};
  // The position in the array is the ordinal, so the order of the names matters. Only blanks may
  // follow the number, which keeps "@1" from matching "@10".
  for (int ordinal = 1; ordinal <= 7; ++ordinal) {
    std::regex entry(std::string("\\n[ \\t]+") + exports[ordinal - 1] + "[ \\t]+@" +
                     std::to_string(ordinal) + "[ \\t]*\\n");
    EXPECT_TRUE(std::regex_search(def, entry)) << exports[ordinal - 1] << " @" << ordinal;
  }
}

class ModuleIcon : public ModuleMachine {};

TEST_F(ModuleIcon, IsGroup108AndTheSaverClassFindsNoneUnder100) {
  EXPECT_TRUE(LoadIcon(instance, MAKEINTRESOURCE(108)));
  // This pins an absence: adding an icon group 100 to the resources makes it fail.
  EXPECT_FALSE(LoadIcon(instance, MAKEINTRESOURCE(100)));
}

}  // namespace
