// Reading compiled dialog templates, as the resource compiler writes them.
#include "host/user/dialog/dialog_template.h"

#include <gtest/gtest.h>

#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"

extern const unsigned char dialogsResources[];
extern const unsigned long dialogsResourcesSize;
extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

namespace {

using host::dialog::DialogTemplate;
using host::dialog::parseDialogTemplate;

// Resets the host before and after each test, so modules registered by one test are not there for
// the next.
class DialogTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { host::resetHost(); }
  void TearDown() override { host::resetHost(); }

  // Registers the resources as a module and looks the dialog up by its number, the way a program
  // would. The span does not own its bytes.
  std::span<const uint8_t> bytesOf(const unsigned char* resources, unsigned long size, int id) {
    HINSTANCE instance = host::registerModule("TEMPLATES", resources, size);
    return host::findResourceData(instance, MAKEINTRESOURCE(id), RT_DIALOG);
  }
};

TEST_F(DialogTemplateTest, ReadsTheHeaderFontAndEveryItemInOrder) {
  std::optional<DialogTemplate> dialog =
      parseDialogTemplate(bytesOf(dialogsResources, dialogsResourcesSize, 100));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->style, 0x90C800C0u);
  EXPECT_EQ(dialog->caption, "Test Dialog");
  EXPECT_TRUE(dialog->hasFont);
  EXPECT_EQ(dialog->pointSize, 8);
  EXPECT_EQ(dialog->faceName, "MS Sans Serif");
  EXPECT_EQ(dialog->x, 10);
  EXPECT_EQ(dialog->cx, 184);
  EXPECT_EQ(dialog->cy, 100);

  struct Row {
    uint16_t id;
    const char* className;
    const char* title;
    uint32_t style;
    int16_t x, y, cx, cy;
  };
  // In template order, which is also the order of the tab stops. The ids are unsigned 16-bit
  // values, so the group box has 0xFFFF here and not -1.
  const Row rows[] = {
      {10, "Static", "&Name:", 0x50020000, 6, 8, 40, 10},
      {11, "Edit", "", 0x50810080, 50, 6, 80, 14},
      {12, "Static", "&Secret:", 0x50020000, 6, 26, 40, 10},
      {13, "Edit", "", 0x508100A0, 50, 24, 80, 14},
      {14, "Button", "&Disabled", 0x58010000, 6, 44, 50, 14},
      {15, "Button", "&Remember me", 0x50010003, 62, 46, 70, 10},
      {0xFFFF, "Button", "Group", 0x50000007, 2, 62, 180, 12},
      {1, "Button", "OK", 0x50030001, 12, 80, 40, 14},
      {2, "Button", "Cancel", 0x50010000, 72, 80, 40, 14},
      {16, "Button", "&Apply", 0x50010000, 132, 80, 40, 14},
  };
  // The extra item is the icon, checked after the loop because its title is a number: ten rows,
  // eleven items. A wrong count stops the test before anything is indexed.
  ASSERT_EQ(dialog->items.size(), std::size(rows) + 1);
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(testing::Message() << "item " << i << " id " << rows[i].id);
    const host::dialog::DialogItemTemplate& item = dialog->items[i];
    EXPECT_EQ(item.id, rows[i].id);
    EXPECT_EQ(item.className, rows[i].className);
    // A title is either text or a number; an empty text, as the fields have, still is not a
    // number.
    EXPECT_FALSE(item.title.ordinal);
    EXPECT_EQ(item.title.text, rows[i].title);
    EXPECT_EQ(item.style, rows[i].style);
    EXPECT_EQ(item.x, rows[i].x);
    EXPECT_EQ(item.y, rows[i].y);
    EXPECT_EQ(item.cx, rows[i].cx);
    EXPECT_EQ(item.cy, rows[i].cy);
  }
  // An icon named by number is kept as the number.
  const host::dialog::DialogItemTemplate& icon = dialog->items.back();
  // Fatal, since the next line reads the optional value.
  ASSERT_TRUE(icon.title.ordinal);
  EXPECT_EQ(*icon.title.ordinal, 600);
}

TEST_F(DialogTemplateTest, ReadsTheExtendedForm) {
  std::optional<DialogTemplate> dialog =
      parseDialogTemplate(bytesOf(dialogsResources, dialogsResourcesSize, 400));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->caption, "Extended");
  // The extended form stores the font's weight, which the older form has no place for.
  EXPECT_TRUE(dialog->boldFont);
  EXPECT_EQ(dialog->faceName, "MS Sans Serif");
  ASSERT_EQ(dialog->items.size(), 2u);
  EXPECT_EQ(dialog->items[0].id, 700);
  EXPECT_EQ(dialog->items[0].title.text, "Label");
  EXPECT_EQ(dialog->items[1].className, "Button");
  EXPECT_EQ(dialog->items[1].y, 20);
}

TEST_F(DialogTemplateTest, WithoutAFontTheTemplateSaysSo) {
  std::optional<DialogTemplate> dialog =
      parseDialogTemplate(bytesOf(dialogsResources, dialogsResourcesSize, 500));
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->hasFont);
  // The title was written as a string, so it stays the text "#600" and is not turned into the
  // number 600.
  EXPECT_EQ(dialog->items[0].title.text, "#600");
}

TEST_F(DialogTemplateTest, TheModuleTemplatesKeepTheirLineFeedsAndControls) {
  std::optional<DialogTemplate> notice =
      parseDialogTemplate(bytesOf(keldoranResources, keldoranResourcesSize, 2002));
  ASSERT_TRUE(notice);
  ASSERT_EQ(notice->items.size(), 3u);
  // Both line feeds must survive the reading, as they make the blank line between the two
  // sentences.
  EXPECT_EQ(notice->items[1].title.text,
            "Incorrect password;\n\nCheck your screen saver password and try again.");
  struct Row {
    int id;
    size_t items;
    const char* caption;
  };
  // Template 2002 is missing here because its items are checked above.
  for (Row row : {Row{2000, 9, "Change Password"}, Row{2001, 6, "Vantrell Keldoran"},
                  Row{2003, 5, "Vantrell Keldoran"}}) {
    SCOPED_TRACE(row.id);
    std::optional<DialogTemplate> dialog =
        parseDialogTemplate(bytesOf(keldoranResources, keldoranResourcesSize, row.id));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->items.size(), row.items);
    EXPECT_EQ(dialog->caption, row.caption);
  }
}

TEST_F(DialogTemplateTest, TruncatedBytesAreRefusedWhereverTheyEnd) {
  std::span<const uint8_t> whole = bytesOf(dialogsResources, dialogsResourcesSize, 100);
  // With no bytes the loop below would run zero times and prove nothing about truncation.
  ASSERT_FALSE(whole.empty());
  // The last item ends with its extra-data count: anything shorter than the
  // whole template lacks part of an item.
  for (size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    // Every proper prefix is tried, from no bytes at all to one byte short, so each field of the
    // header and of every item gets cut somewhere.
    EXPECT_FALSE(parseDialogTemplate(whole.first(length)));
  }
  // The counterpart to the loop: a reader that refused everything would pass all the cuts but fail
  // here.
  EXPECT_TRUE(parseDialogTemplate(whole));
}

}  // namespace
