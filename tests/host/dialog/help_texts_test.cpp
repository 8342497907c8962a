// Which help texts the host has installed.
#include "host/user/dialog/help_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::dialog::findHelpTopic;

// The match is on the last part of the path, without regard to case, and on the topic number. The
// near misses each break one part: another number, another name, a name one letter short, and no
// name.
TEST(HelpTexts, FoundByTheFilesOwnNameInAnyCaseAndTheTopic) {
  struct Row {
    const char* file;
    uint32_t context;
    bool found;
  };
  const Row rows[] = {
      {"control.hlp", 9000, true},
      {"CONTROL.HLP", 9000, true},
      {"C:\\WINDOWS\\control.hlp", 9000, true},
      {"control.hlp", 9001, false},
      {"other.hlp", 9000, false},
      {"control.hl", 9000, false},
      {"", 9000, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.file << " " << row.context);
    EXPECT_EQ(findHelpTopic(row.file, row.context) != nullptr, row.found);
  }
}

TEST(HelpTexts, ThePasswordTopicTellsHowToSetChangeAndRemoveIt) {
  const host::dialog::HelpTopic* topic = findHelpTopic("control.hlp", 9000);
  // Stops the test when the topic is missing, since the next line reads through the pointer.
  ASSERT_TRUE(topic);
  std::string body = topic->body;
  for (const char* phrase :
       {"To set a password", "To change the password", "To remove the password", "20 characters"}) {
    SCOPED_TRACE(phrase);
    // Looks for phrases only, so the wording around them may change.
    EXPECT_NE(body.find(phrase), std::string::npos);
  }
}

}  // namespace
