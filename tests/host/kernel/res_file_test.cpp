/*
 * Parses binary .res images into resource records and checks that damaged ones yield only the
 * records that are fully there. ResImage assembles valid images in memory; the tests then parse
 * them as they are, or after cutting bytes off or overwriting a size field. The parser's complete
 * flag tells whether the whole image made sense. The last test takes the same kind of image
 * through registerModule and findResourceData.
 */
#include "host/kernel/res_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fresh_host.h"

namespace {

// Builds .res images record by record, as windres lays them out.
class ResImage {
 public:
  ResImage() { addRecord(ordinal(0), ordinal(0), {}); }  // the leading empty record

  // An ordinal is the marker 0xFFFF followed by the number, low byte first: 1000 becomes FF FF E8
  // 03.
  static std::vector<uint8_t> ordinal(uint16_t n) {
    return {0xFF, 0xFF, uint8_t(n), uint8_t(n >> 8)};
  }
  // UTF-16 with the low byte first, closed by a 16-bit zero.
  static std::vector<uint8_t> text(const std::u16string& s) {
    std::vector<uint8_t> out;
    for (char16_t c : s) {
      out.push_back(uint8_t(c));
      out.push_back(uint8_t(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
    return out;
  }

  // The header is collected first because its size goes ahead of it. Zeros after the names bring
  // the fixed fields to a multiple of 4, counting the 8 bytes of the two sizes. The stored header
  // size includes those 8 bytes, but the data size leaves out the padding after the data: {1, 2,
  // 3} under two ordinals stores 3 and 32, then takes 4 bytes of data space.
  ResImage& addRecord(const std::vector<uint8_t>& type, const std::vector<uint8_t>& name,
                      const std::vector<uint8_t>& data) {
    std::vector<uint8_t> header;
    header.insert(header.end(), type.begin(), type.end());
    header.insert(header.end(), name.begin(), name.end());
    while ((8 + header.size()) % 4) header.push_back(0);
    // Low byte first, this holds the memory flags 0x1030 and the language 0x0409, which the first
    // test expects back.
    const uint8_t tail[16] = {0, 0, 0, 0, 0x30, 0x10, 0x09, 0x04};
    header.insert(header.end(), tail, tail + 16);
    putDword(static_cast<uint32_t>(data.size()));
    putDword(static_cast<uint32_t>(8 + header.size()));
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    while (bytes.size() % 4) bytes.push_back(0);
    return *this;
  }

  void putDword(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  }
  // Checked: a case that writes past its image is the test's own mistake.
  void setDword(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = uint8_t(v >> (8 * i));
  }

  std::vector<uint8_t> bytes;
};

// Two sizes (8), two ordinals (4 + 4) and the fixed fields (16). It is also the offset of the
// first record added by a test.
constexpr size_t kEmptyRecordSize = 32;

TEST(ResFile, ReadsOrdinalsTextsAlignmentAndLanguage) {
  ResImage image;
  image.addRecord(ResImage::ordinal(10), ResImage::ordinal(7), {1, 2, 3})
      .addRecord(ResImage::text(u"CUST"), ResImage::text(u"N\u00E9"), {9})
      .addRecord(ResImage::ordinal(1000), ResImage::text(u"ODD"), {});
  host::ResFile file = host::parseResFile(image.bytes);
  EXPECT_TRUE(file.complete);
  ASSERT_EQ(file.records.size(), 3u) << "the leading empty record is skipped";
  EXPECT_TRUE(file.records[0].type.isNumber);
  EXPECT_EQ(file.records[0].type.number, 10);
  EXPECT_EQ(file.records[0].name.number, 7);
  EXPECT_EQ(file.records[0].size, 3u);
  EXPECT_EQ(file.records[0].language, 0x0409);
  EXPECT_EQ(file.records[0].memoryFlags, 0x1030);
  // The offset counts from the start of the image, so adding 2 reaches the third data byte.
  EXPECT_EQ(image.bytes[file.records[0].offset + 2], 3);
  EXPECT_FALSE(file.records[1].type.isNumber);
  EXPECT_EQ(file.records[1].type.text, "CUST");
  // The UTF-16 letter U+00E9 comes out as the single byte 0xE9.
  EXPECT_EQ(file.records[1].name.text, "N\xE9");
  EXPECT_EQ(image.bytes[file.records[1].offset], 9)
      << "the record after a 3-byte one starts aligned";
  EXPECT_EQ(file.records[2].name.text, "ODD");
  EXPECT_TRUE(host::resourceIdMatches(file.records[2].name, "odd"));
}

// A record that is not wholly present is dropped, not shortened, and those before it are kept.
// Each row damages a copy of one good image or builds a small one of its own.
TEST(ResFile, MalformedImagesNeverReadPastTheEnd) {
  ResImage good;
  good.addRecord(ResImage::ordinal(10), ResImage::ordinal(1), {1, 2, 3, 4});
  const size_t second = kEmptyRecordSize;  // where the real record starts
  struct Row {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t records;
  };
  std::vector<Row> rows;
  rows.push_back({"empty image", {}, 0});
  rows.push_back({"only padding", {0, 0, 0}, 0});
  rows.push_back({"cut inside the sizes", {0x10, 0, 0, 0, 0x20}, 0});
  {
    auto bytes = good.bytes;
    bytes.resize(bytes.size() - 2);
    rows.push_back({"data cut short", bytes, 0});
  }
  {
    auto bytes = good.bytes;
    bytes.resize(second + 20);
    rows.push_back({"header cut short", bytes, 0});
  }
  {
    ResImage image = good;
    // In 32-bit arithmetic the end of the data would wrap: the data starts at 64, and 64 +
    // 0xFFFFFFF0 is 48, which looks as if it were inside the image.
    image.setDword(second, 0xFFFFFFF0u);
    rows.push_back({"huge data size", image.bytes, 0});
  }
  {
    ResImage image = good;
    image.setDword(second + 4, 0xFFFFFFFFu);
    rows.push_back({"huge header size", image.bytes, 0});
  }
  {
    ResImage image = good;
    image.setDword(second + 4, 4);
    rows.push_back({"header smaller than its sizes", image.bytes, 0});
  }
  {
    ResImage image = good;
    image.setDword(second + 4, 12);
    rows.push_back({"header ends inside the type", image.bytes, 0});
  }
  {
    ResImage image;
    image.addRecord(ResImage::text(u"LONGNAME"), ResImage::ordinal(1), {});
    image.setDword(second + 4, 8 + 6);  // the text runs past the header, unterminated
    rows.push_back({"unterminated type text", image.bytes, 0});
  }
  {
    ResImage image = good;
    // Both ordinals fit, but only 8 of the 16 bytes of fixed fields remain.
    image.setDword(second + 4, 8 + 8 + 8);  // too short for DataVersion .. Characteristics
    rows.push_back({"no room for the fixed fields", image.bytes, 0});
  }
  {
    ResImage image = good;
    image.bytes.push_back(0x55);
    rows.push_back({"garbage after the last record", image.bytes, 1});
  }
  {
    ResImage image = good;
    image.addRecord(ResImage::ordinal(10), ResImage::ordinal(2), {5});
    // Removes three padding bytes, the one data byte and the last two bytes of the header.
    image.bytes.resize(image.bytes.size() - 6);
    rows.push_back({"second record cut: the first survives", image.bytes, 1});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A heap copy of exactly the right size lets the address sanitizer see any over-read.
    std::vector<uint8_t> exact(row.bytes.begin(), row.bytes.end());
    host::ResFile file = host::parseResFile(exact);
    EXPECT_EQ(file.records.size(), row.records);
    // The empty and the padding-only images are left out: the test makes no demand on their flag.
    if (!exact.empty() && std::string(row.what) != "only padding") {
      EXPECT_FALSE(file.complete);
    }
    for (const host::ResourceRecord& record : file.records) {
      EXPECT_LE(record.offset + record.size, exact.size());
    }
  }
}

TEST_F(FreshHost, AMalformedModuleStillRegistersWithWhatIsReadable) {
  ResImage image;
  image.addRecord(ResImage::ordinal(10), ResImage::ordinal(1), {42});
  // Eight bytes that claim 65535 for both sizes, with nothing behind them. The record before them
  // must still be found.
  image.putDword(0xFFFF);  // a record that claims far more than is there
  image.putDword(0xFFFF);
  HINSTANCE instance = host::registerModule("BROKEN", image.bytes.data(), image.bytes.size());
  ASSERT_TRUE(instance);
  auto data = host::findResourceData(instance, MAKEINTRESOURCE(1), RT_RCDATA);
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0], 42);
  EXPECT_TRUE(host::findResourceData(instance, MAKEINTRESOURCE(2), RT_RCDATA).empty());
  // A module without any image registers too.
  EXPECT_TRUE(host::registerModule("NOTHING", nullptr, 0));
}

}  // namespace
