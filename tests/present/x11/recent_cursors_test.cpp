// The cursors kept for pictures: a picture shown again is found, and a
// stream of new pictures keeps no more than the bound, the least recently
// used given back to be freed.
#include "host/present/x11/recent_cursors.h"

#include <gtest/gtest.h>

namespace host::x11 {
namespace {

CursorPicture pictureNumber(uint32_t n) {
  CursorPicture picture;
  picture.width = picture.height = 32;
  picture.black[n % 32] = n;
  picture.mask[0] = n / 32 + 1;
  return picture;
}

TEST(RecentCursors, APictureShownAgainIsFound) {
  RecentCursors cursors;
  EXPECT_EQ(cursors.find(pictureNumber(1)), 0u);
  EXPECT_EQ(cursors.keep(pictureNumber(1), 101), 0u);
  EXPECT_EQ(cursors.find(pictureNumber(1)), 101u);
  EXPECT_EQ(cursors.find(pictureNumber(2)), 0u);
}

TEST(RecentCursors, NewPicturesWithoutEndKeepOnlyTheMostRecent) {
  RecentCursors cursors;
  std::vector<uint32_t> freed;
  for (uint32_t n = 1; n <= 100000; ++n) {
    if (uint32_t dropped = cursors.keep(pictureNumber(n), n)) freed.push_back(dropped);
    ASSERT_LE(cursors.size(), RecentCursors::kMostCursors);
    // The first picture is used all along: it is never the one to go.
    if (n == 1 || cursors.find(pictureNumber(1)) == 1) continue;
    FAIL() << "the picture in use was dropped at " << n;
  }
  EXPECT_EQ(freed.size(), 100000 - RecentCursors::kMostCursors);
  EXPECT_EQ(freed.front(), 2u) << "the least recently used goes first";
  EXPECT_EQ(cursors.all().size(), RecentCursors::kMostCursors);
}

}  // namespace
}  // namespace host::x11
