/*
 * Gives the display tests a known starting point: cleared module records, a virtual machine with a
 * loaded module, a plain window, and made-up boards and glyph tables whose pixels can be
 * predicted. DisplayTest owns the machine and the resource images loaded into it, while the
 * module's records are globals that outlive any one machine. They are therefore reset both when a
 * test begins and when it ends. Tests set the glyph widths first and make the strip afterwards.
 */
#include "display_fixture.h"

#include <algorithm>

#include "host/gdi/gdi_internal.h"

namespace display_testing {

void ResetDisplayRecords() {
  DisplayCycle = DisplayCycleRecord{};
  FactList = FactListRecord{};
  // Only forgets the handles; the objects behind them are not deleted here.
  DisplayHandles = DisplayHandlesRecord{};
  std::fill(std::begin(GlyphTable), std::end(GlyphTable), 0);
  RandomState = 1;
  ShellState = ShellStateRecord{};
}

namespace {

// Each entry is the column where a character starts, so a width is the difference between two
// neighbours. With B at 21 and the rest at 20, C starts 21 after B. The extra last entry is the
// total width.
std::vector<uint16_t> GlyphColumns(int width, const std::map<char, int>& exceptions) {
  std::vector<uint16_t> columns;
  uint16_t column = 0;
  for (int c = FirstGlyphCharacter; c <= LastGlyphCharacter; ++c) {
    columns.push_back(column);
    auto found = exceptions.find((char)c);
    column = (uint16_t)(column + (found == exceptions.end() ? width : found->second));
  }
  columns.push_back(column);
  return columns;
}

}  // namespace

std::vector<uint8_t> GlyphTableResource(int width, const std::map<char, int>& exceptions) {
  std::vector<uint8_t> bytes;
  for (uint16_t column : GlyphColumns(width, exceptions)) {
    // Low byte first: column 276 (0x0114) is stored as 14 01.
    bytes.push_back((uint8_t)column);
    bytes.push_back((uint8_t)(column >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

void SetGlyphWidths(int width, const std::map<char, int>& exceptions) {
  std::vector<uint16_t> columns = GlyphColumns(width, exceptions);
  std::copy(columns.begin(), columns.end(), GlyphTable);
}

std::vector<uint8_t> BoardDib(int width, int height) {
  std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(width, 1));
  // The black surface spans columns 49 to 438 and rows 48 to 306, both ends included, and is cut
  // off on a smaller board.
  for (int y = 48; y <= 306 && y < height; ++y) {
    for (int x = 49; x <= 438 && x < width; ++x) rows[y][x] = 0;
  }
  RGBQUAD black{0, 0, 0, 0};
  // RGBQUAD holds blue first, so the low byte of FrameColour goes there.
  RGBQUAD frame{(BYTE)(FrameColour & 0xFF), (BYTE)((FrameColour >> 8) & 0xFF),
                (BYTE)(FrameColour >> 16), 0};
  return MakeDib(width, 4, {black, frame}, rows);
}

HBITMAP CreateSolidStrip() {
  // At least 1, so a table of zeros still gives a bitmap. The caller deletes the result.
  int width = std::max<int>(GlyphTable[GlyphTableEntries - 1], 1);
  int stride = (width + 15) / 16 * 2;  // monochrome rows are word-aligned
  std::vector<uint8_t> bits((size_t)stride * GlyphHeight, 0xFF);
  return CreateBitmap(width, GlyphHeight, 1, 1, bits.data());
}

PlainWindow::PlainWindow(HINSTANCE instance, int width, int height) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
  windowClass.lpszClassName = "DisplayTestWindow";
  RegisterClass(&windowClass);  // a second window of the same machine finds it registered
  window_ = CreateWindowEx(0, "DisplayTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                           HWND(), HMENU(), instance, nullptr);
}

PlainWindow::~PlainWindow() {
  // A test may have destroyed the window itself.
  if (IsWindow(window_)) DestroyWindow(window_);
}

DisplayTest::DisplayTest(int width, int height)
    : machine(std::make_unique<host::testing::VirtualMachine>(width, height)),
      width_(width),
      height_(height) {
  ResetDisplayRecords();
  loadTestModule();
}

void DisplayTest::loadTestModule() {
  // Static, so the bytes outlast every machine that loads them.
  static const ResourceImage empty;
  testInstance_ = machine->loadModule("DISPLAYTEST", empty.data(), empty.size());
}

DisplayTest::~DisplayTest() {
  // The machine goes first, so anything its teardown leaves in the records is cleared as well.
  machine.reset();
  ResetDisplayRecords();
}

void DisplayTest::restartMachine() {
  machine.reset();
  ResetDisplayRecords();
  machine = std::make_unique<host::testing::VirtualMachine>(width_, height_);
  loadTestModule();
}

HINSTANCE DisplayTest::useModule(const ResourceImage& image) {
  // Held by pointer, so an image's address stays the same when the list grows.
  images_.push_back(std::make_unique<ResourceImage>(image));
  ShellState.instance =
      machine->loadModule("KELDORAN", images_.back()->data(), images_.back()->size());
  return ShellState.instance;
}

int DisplayTest::liveGdiObjects() {
  return host::gdi::liveObjects().total();
}

}  // namespace display_testing
