/*
 * Loads strings by id from registered modules and checks the text, the returned length and what
 * becomes of the caller's buffer. The fixture tests register a resource image, get an instance
 * back and pass it to LoadString, while one plain test parses the raw image without registering it
 * and looks at its string blocks. Buffers are filled beforehand, so a byte that was written can be
 * told from one left alone. The fixture's teardown then fails any test that leaves a loaded
 * resource behind.
 */
#include <cstring>
#include <string>

#include "fresh_host.h"
#include "host/kernel/res_file.h"
#include "winapi/host.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace {

using LoadStringTest = FreshHost;

TEST_F(LoadStringTest, TheModuleStringTable) {
  HINSTANCE instance = host::registerModule("KELDORAN", keldoranResources, keldoranResourcesSize);
  struct Row {
    UINT id;
    const char* text;
  };
  const Row rows[] = {
      {1000, "PWProtected"},
      {1001, "control.ini"},
      {1002, "ScreenSaver"},
      {1003, "Password"},
      {1004, "The values for New Password and Retype New Password do not match.\n\nTry again."},
      {1005, "Change Password"},
      {1006,
       "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then "
       "try again."},
      {1007, "ScreenSaver.Keldoran"},
      {1008,
       "Not enough memory to start Help.\n\nQuit one or more applications to increase available "
       "memory, and then try again."},
      {1009, "control.hlp"},
      {1010,
       "The new settings could not be saved.\n\nCheck that the disk is not full and that the "
       "settings file can be written to, and then try again."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    char buffer[256];
    // The fill leaves no zero byte in the buffer, so the text comparison passes only if the call
    // writes its own terminator.
    std::memset(buffer, 'x', sizeof buffer);
    int length = LoadString(instance, row.id, buffer, sizeof buffer);
    EXPECT_EQ(length, static_cast<int>(std::strlen(row.text)));
    EXPECT_STREQ(buffer, row.text);
  }
  char buffer[8] = "keep";
  // A missing id gives length 0 but still writes a terminator: "keep" goes in and "" comes out.
  EXPECT_EQ(LoadString(instance, 999, buffer, sizeof buffer), 0)
      << "ids outside 1000-1010 are absent";
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(LoadString(instance, 1011, buffer, sizeof buffer), 0);
}

TEST(ModuleImage, ReadsWholeWithBothStringBlocks) {
  host::ResFile file =
      host::parseResFile(std::span<const uint8_t>(keldoranResources, keldoranResourcesSize));
  EXPECT_TRUE(file.complete);
  int stringBlocks = 0;
  for (const host::ResourceRecord& record : file.records) {
    if (host::resourceIdMatches(record.type, RT_STRING)) {
      ++stringBlocks;
      // A string block holds sixteen ids and is named id / 16 + 1. Ids 1000-1007 give 62 + 1 = 63,
      // and 1008-1010 give 63 + 1 = 64.
      EXPECT_TRUE(host::resourceIdMatches(record.name, MAKEINTRESOURCE(63)) ||
                  host::resourceIdMatches(record.name, MAKEINTRESOURCE(64)));
    }
  }
  EXPECT_EQ(stringBlocks, 2) << "ids 992-1007 and 1008-1023";
}

TEST_F(LoadStringTest, CutsToTheCapacityLessOne) {
  HINSTANCE instance = loadSample();
  const std::string thirty = "123456789012345678901234567890";
  struct Row {
    int capacity;
    int copied;
  };
  // The capacity counts the terminator: 13 leaves room for 12 characters, and 31 is the smallest
  // that holds all thirty.
  const Row rows[] = {{1, 0}, {2, 1}, {13, 12}, {30, 29}, {31, 30}, {200, 30}};
  for (const Row& row : rows) {
    SCOPED_TRACE("capacity " + std::to_string(row.capacity));
    // One byte more than the largest capacity, so that looking at buffer[capacity] stays inside
    // the array.
    char buffer[201];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadString(instance, 40, buffer, row.capacity), row.copied);
    EXPECT_EQ(std::string(buffer), thirty.substr(0, row.copied));
    EXPECT_EQ(buffer[row.capacity], 'x') << "nothing written past the capacity";
  }
}

TEST_F(LoadStringTest, EdgesOfTheStringBlocks) {
  HINSTANCE instance = loadSample();
  struct Row {
    UINT id;
    const char* text;
  };
  // Ids 15 and 16 fall on either side of a block boundary. An absent id is expected to look like
  // an empty string, with length 0 and the stale text cleared.
  const Row rows[] = {
      {1, "caf\xE9 \x80 \x9F"},  // Windows-1252 survives the trip through UTF-16
      {2, "tab\there"},
      {15, "last of the first block"},
      {16, ""},  // first of the second block, absent
      {17, "seventeen"},
      {0, ""},
      {3, ""},
      {41, ""},
      {0xFFFF, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    char buffer[64] = "stale";
    EXPECT_EQ(LoadString(instance, row.id, buffer, sizeof buffer),
              static_cast<int>(std::strlen(row.text)));
    EXPECT_STREQ(buffer, row.text);
  }
}

TEST_F(LoadStringTest, NoRoomOrNoBufferGivesZero) {
  HINSTANCE instance = loadSample();
  char buffer[4] = "abc";
  // Without room for a terminator the buffer must stay as it was. The check for "abc" has to come
  // before the call with a null instance, which does empty the buffer.
  EXPECT_EQ(LoadString(instance, 17, buffer, 0), 0);
  EXPECT_EQ(LoadString(instance, 17, buffer, -5), 0);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(LoadString(instance, 17, nullptr, 10), 0);
  EXPECT_EQ(LoadString(HINSTANCE(), 17, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

}  // namespace
