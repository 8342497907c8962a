// Texts that may be passwords: edited like strings, and no byte of what was
// removed or replaced stays behind in their block.
#include "host/user/wiped_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using host::user::WipedText;

// Every byte after the text's end, to the end of its block, is zero.
void expectNothingAfterTheEnd(const WipedText& text) {
  for (size_t i = text.size(); i < text.blockSize(); ++i) {
    ASSERT_EQ(text.data()[i], '\0') << "byte " << i << " of " << text.blockSize();
  }
}

TEST(WipedText, EditsLikeAStringAndLeavesNoRemovedByte) {
  struct Row {
    const char* name;
    std::function<void(WipedText&)> edit;
    const char* expected;
  } rows[] = {
      {"assign a shorter text", [](WipedText& t) { t = "ab"; }, "ab"},
      {"assign a longer one", [](WipedText& t) { t = std::string(40, 'x'); },
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
      {"clear", [](WipedText& t) { t.clear(); }, ""},
      {"erase in the middle", [](WipedText& t) { t.erase(2, 3); }, "hur22"},
      {"erase the end", [](WipedText& t) { t.erase(6, 10); }, "hunter"},
      {"erase past the end", [](WipedText& t) { t.erase(9, 1); }, "hunter22"},
      {"insert", [](WipedText& t) { t.insert(1, '!'); }, "h!unter22"},
      {"insert past the end appends", [](WipedText& t) { t.insert(99, '!'); }, "hunter22!"},
      {"append", [](WipedText& t) { t += '3'; }, "hunter223"},
      {"assign a part of itself", [](WipedText& t) { t = t.view().substr(2, 3); }, "nte"},
      {"assign null", [](WipedText& t) { t = static_cast<const char*>(nullptr); }, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WipedText text("hunter22");
    row.edit(text);
    EXPECT_EQ(text.view(), row.expected);
    EXPECT_EQ(text.c_str()[text.size()], '\0');
    expectNothingAfterTheEnd(text);
  }
}

TEST(WipedText, CopiesAndMovesKeepTheirOwnBlocks) {
  WipedText original("secret");
  WipedText copy(original);
  EXPECT_EQ(copy, "secret");
  EXPECT_NE(copy.data(), original.data());
  WipedText moved(std::move(copy));
  EXPECT_EQ(moved, "secret");
  EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from text is empty
  EXPECT_STREQ(copy.c_str(), "");
  copy = moved;
  moved = std::move(original);
  EXPECT_EQ(copy, "secret");
  EXPECT_EQ(moved, "secret");
  WipedText empty;
  EXPECT_STREQ(empty.c_str(), "") << "no block until there is text";
  EXPECT_EQ(empty.blockSize(), 0u);
}

TEST(WipedText, TheTextNeverLivesInsideTheObject) {
  // A short std::string keeps its characters in itself, where no destructor
  // wipes them; this text keeps them only in its block.
  WipedText text("pw");
  const char* object = reinterpret_cast<const char*>(&text);
  EXPECT_TRUE(text.data() < object || text.data() >= object + sizeof text);
}

}  // namespace
