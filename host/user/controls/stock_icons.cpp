/*
 * Draws the system icons from simple shapes, without image files. drawStockIcon picks a builder by
 * id; the builder starts with a transparent Picture, paints shapes over each other from the
 * largest to the smallest, adds a mark if there is one and takes the pixels out. Later shapes
 * cover earlier ones, so the order of the calls makes the outlines. Shapes use coordinates from
 * the centre of the icon, marks use pixels from its top left corner.
 */
#include "host/user/controls/stock_icons.h"

#include <cmath>
#include <cstdlib>

namespace host::controls {

namespace {

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kDarkRed = 0xFF800000;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kNavy = 0xFF000080;

// 5 x 7 marks drawn three times their size on the icons.
constexpr const char* kExclamationMark[7] = {"..#..", "..#..", "..#..", "..#..",
                                             "..#..", ".....", "..#.."};
constexpr const char* kQuestionMark[7] = {".###.", "#...#", "....#", "...#.",
                                          "..#..", ".....", "..#.."};
constexpr const char* kInformationMark[7] = {"..#..", ".....", ".##..", "..#..",
                                             "..#..", "..#..", ".###."};

class Picture {
 public:
  Picture() : pixels_(kStockIconSize * kStockIconSize, kClear) {}
  void set(int x, int y, uint32_t color) {
    // Pixels outside the icon are dropped, so a mark may reach over the edge.
    if (x >= 0 && y >= 0 && x < kStockIconSize && y < kStockIconSize) {
      pixels_[y * kStockIconSize + x] = color;
    }
  }
  // Paints every pixel whose centre lies inside the shape.
  template <class Inside>
  void fill(uint32_t color, Inside inside) {
    for (int y = 0; y < kStockIconSize; ++y) {
      for (int x = 0; x < kStockIconSize; ++x) {
        // Moves the origin to the centre, with y growing downwards: column 0 is -15.5 and column
        // 31 is 15.5. The half makes it the pixel's centre and keeps shapes symmetrical.
        if (inside(x + 0.5 - kStockIconSize / 2.0, y + 0.5 - kStockIconSize / 2.0))
          set(x, y, color);
      }
    }
  }
  // Each "#" becomes a 3 x 3 block, so a mark covers 15 x 21 pixels; other characters leave the
  // picture below as it is.
  void mark(const char* const rows[7], int left, int top, uint32_t color) {
    constexpr int kScale = 3;
    for (int row = 0; row < 7; ++row) {
      for (int column = 0; column < 5; ++column) {
        if (rows[row][column] != '#') continue;
        for (int dy = 0; dy < kScale; ++dy) {
          for (int dx = 0; dx < kScale; ++dx)
            set(left + column * kScale + dx, top + row * kScale + dy, color);
        }
      }
    }
  }
  // Moves the pixels out, so this must be the last call on a picture.
  std::vector<uint32_t> take() { return std::move(pixels_); }

 private:
  std::vector<uint32_t> pixels_;
};

auto circle(double radius) {
  return [radius](double x, double y) { return x * x + y * y <= radius * radius; };
}

// A square whose corners are cut by the limit on the sum. For radius 15.5 that limit is 22.01, so
// the corner, with a sum of 31, is outside, and each straight side ends about 6.5 from its middle.
auto octagon(double radius) {
  return [radius](double x, double y) {
    return std::abs(x) <= radius && std::abs(y) <= radius &&
           std::abs(x) + std::abs(y) <= radius * 1.42;
  };
}

// Point up, base at the bottom: half-width grows with the distance from the top.
auto triangle(double top, double bottom) {
  return [top, bottom](double x, double y) {
    // At 5 below the top the half-width is 3, which is six pixels across.
    return y >= top && y <= bottom && std::abs(x) <= (y - top) * 0.6;
  };
}

std::vector<uint32_t> application() {
  Picture picture;
  picture.fill(kBlack, [](double x, double y) { return std::abs(x) <= 14 && std::abs(y) <= 12; });
  picture.fill(kWhite, [](double x, double y) { return std::abs(x) <= 13 && y > -7 && y <= 11; });
  // The title bar. Its last row is centred at -8.5 and the white area starts at -6.5, so the row
  // at -7.5 stays black as a dividing line.
  picture.fill(kNavy, [](double x, double y) { return std::abs(x) <= 13 && y > -11 && y <= -8; });
  return picture.take();
}

std::vector<uint32_t> hand() {
  Picture picture;
  // Each smaller octagon leaves a ring of the one before: a dark red edge, a white ring, then the
  // red face.
  picture.fill(kDarkRed, octagon(15.5));
  picture.fill(kWhite, octagon(14.5));
  picture.fill(kRed, octagon(12.5));
  // A bold white cross.
  picture.fill(kWhite, [](double x, double y) {
    // Near a diagonal |x| and |y| are almost equal: (5.5, 4.5) differs by 1 and is painted, (5.5,
    // 0.5) differs by 5 and is not. The limit of 7.5 ends the arms.
    return std::abs(x) <= 7.5 && std::abs(y) <= 7.5 && std::abs(std::abs(x) - std::abs(y)) <= 2.2;
  });
  return picture.take();
}

std::vector<uint32_t> exclamation() {
  Picture picture;
  picture.fill(kBlack, triangle(-15.5, 14.5));
  picture.fill(kYellow, triangle(-12.5, 12.5));
  picture.mark(kExclamationMark, 9, 7, kBlack);
  return picture.take();
}

std::vector<uint32_t> markInCircle(const char* const rows[7]) {
  Picture picture;
  picture.fill(kBlack, circle(15.5));
  picture.fill(kBlue, circle(14.5));
  picture.mark(rows, 9, 6, kWhite);
  return picture.take();
}

}  // namespace

std::vector<uint32_t> drawStockIcon(uint16_t id) {
  switch (id) {
    case 32512:  // IDI_APPLICATION
      return application();
    case 32513:  // IDI_HAND
      return hand();
    case 32514:  // IDI_QUESTION
      return markInCircle(kQuestionMark);
    case 32515:  // IDI_EXCLAMATION
      return exclamation();
    case 32516:  // IDI_ASTERISK
      return markInCircle(kInformationMark);
    default:
      // Empty means no such icon, and the caller must test for it before using the pixels.
      return {};
  }
}

}  // namespace host::controls
