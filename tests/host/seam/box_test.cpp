// What two boxes share and the box that holds both, as the presenters use
// them to clip drawing and to gather damage.
#include "host/seam/box.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using host::Box;

// One row of the table: two boxes with the part they share and the box around both. The four
// numbers are left, top, width and height, as the crossing row shows: the boxes end at 4 and 6 on
// each axis, so the bounds are 6 wide from 0 and the overlap is 2 wide from 2.
struct BoxCase {
  const char* name;
  Box a;
  Box b;
  Box overlap;
  Box bounds;
};

// An overlap with no area is expected as the default box, even where two edges touch. An empty box
// adds nothing to the bounds, and of two empty ones the second comes back as it is.
const BoxCase kBoxCases[] = {
    {"the same box", {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
    {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
    {"crossing corners", {0, 0, 4, 4}, {2, 2, 4, 4}, {2, 2, 2, 2}, {0, 0, 6, 6}},
    {"side by side, touching", {0, 0, 2, 2}, {2, 0, 2, 2}, {}, {0, 0, 4, 2}},
    {"apart", {0, 0, 1, 1}, {5, 5, 1, 1}, {}, {0, 0, 6, 6}},
    {"negative origins", {-4, -4, 6, 6}, {0, 0, 4, 4}, {0, 0, 2, 2}, {-4, -4, 8, 8}},
    {"the first empty", {}, {3, 4, 5, 6}, {}, {3, 4, 5, 6}},
    {"the second empty", {3, 4, 5, 6}, {7, 7, 0, 0}, {}, {3, 4, 5, 6}},
    {"both empty", {1, 1, 0, 3}, {2, 2, 3, 0}, {}, {2, 2, 3, 0}},
};

class BoxArithmetic : public testing::TestWithParam<BoxCase> {};

TEST_P(BoxArithmetic, OverlapAndBounds) {
  const BoxCase& c = GetParam();
  EXPECT_EQ(host::overlap(c.a, c.b), c.overlap);
  // The overlap must not depend on the order of its arguments. The bounds are tried in one order
  // only, since the row with both empty expects the second box.
  EXPECT_EQ(host::overlap(c.b, c.a), c.overlap);
  EXPECT_EQ(host::bounds(c.a, c.b), c.bounds);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxArithmetic, testing::ValuesIn(kBoxCases),
                         [](const testing::TestParamInfo<BoxCase>& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so "side by
                           // side, touching" becomes side_by_side__touching. The cast matters
                           // because isalnum is undefined for a negative char.
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace
