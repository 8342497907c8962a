#include "module/display/display_cycle.h"

#include "module/display/board_picture.h"
#include "module/display/chalk_writer.h"
#include "module/display/display_handles.h"
#include "module/display/fact_list.h"
#include "module/display/random_generator.h"

DisplayCycleRecord DisplayCycle;

namespace {

// An offset from 0 up to the placement range. A range of 0 leaves no
// choice, so the offset is 0 and nothing is drawn from the generator.
int16_t PlacementOffset(int16_t range) {
  return range == 0 ? 0 : RandomBelow(range);
}

// The board's size, or the shipped picture's when there is no board to ask,
// so that the text still lands where a board would be.
BITMAP BoardSize() {
  BITMAP board{};
  if (!DisplayHandles.boardBitmap ||
      !GetObject(DisplayHandles.boardBitmap, sizeof(board), &board)) {
    board.bmWidth = BoardPictureWidth;
    board.bmHeight = BoardPictureHeight;
  }
  return board;
}

void CopyBoard(HDC window, int16_t x, int16_t y, const BITMAP& board) {
  HDC memory = CreateCompatibleDC(window);
  if (!memory) return;
  if (DisplayHandles.boardPalette) {
    SelectPalette(window, DisplayHandles.boardPalette, FALSE);
    RealizePalette(window);
    SelectPalette(memory, DisplayHandles.boardPalette, FALSE);
    RealizePalette(memory);
  }
  HGDIOBJ previous =
      DisplayHandles.boardBitmap ? SelectObject(memory, DisplayHandles.boardBitmap) : HGDIOBJ();
  if (previous) {
    BitBlt(window, x, y, board.bmWidth, board.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
  }
  DeleteDC(memory);
}

const char* TakeNextFact() {
  const char* text =
      DisplayCycle.nextFact < FactList.count ? FactList.entries[DisplayCycle.nextFact] : "";
  ++DisplayCycle.nextFact;
  if (DisplayCycle.nextFact >= FactList.count) DisplayCycle.nextFact = 0;
  return text;
}

}  // namespace

void StartCycle(HWND window) {
  HDC dc = GetDC(window);
  // Empty unless the window says otherwise: a failing call leaves it as it was.
  RECT client{};
  GetClientRect(window, &client);
  BITMAP board = BoardSize();

  FillRect(dc, &client, (HBRUSH)GetStockObject(BLACK_BRUSH));

  // x before y: the order of the draws is part of the display's sequence.
  int16_t boardX = PlacementOffset((int16_t)(client.right - board.bmWidth - BoardEdgeClearance));
  int16_t boardY = PlacementOffset((int16_t)(client.bottom - board.bmHeight - BoardEdgeClearance));

  CopyBoard(dc, boardX, boardY, board);
  ReleaseDC(window, dc);

  DisplayCycle.leftMargin = DisplayCycle.penX = (int16_t)(boardX + TextBoxLeft);
  DisplayCycle.topMargin = DisplayCycle.penY = (int16_t)(boardY + TextBoxTop);
  DisplayCycle.currentText = TakeNextFact();
  DisplayCycle.rightLimit = (int16_t)(DisplayCycle.leftMargin + TextBoxWidth);
  DisplayCycle.ticksLeft = LeadInTicks;
  DisplayCycle.cycleState = CycleLeadIn;
}

void TickDisplay(HWND window) {
  switch (DisplayCycle.cycleState) {
    case CycleBegin:
      StartCycle(window);
      break;
    case CycleLeadIn:
      if (--DisplayCycle.ticksLeft == 0) DisplayCycle.cycleState = CycleWriting;
      break;
    case CycleWriting: {
      // Without a context nothing could be drawn: the character waits for
      // the next tick, as it does when the strip cannot be selected.
      HDC dc = GetDC(window);
      if (dc) {
        WriteNextGlyph(dc);
        ReleaseDC(window, dc);
      }
      if (*DisplayCycle.currentText == '\0') {
        DisplayCycle.cycleState = CycleHolding;
        DisplayCycle.ticksLeft = HoldingTicks;
      }
      break;
    }
    case CycleHolding:
      if (--DisplayCycle.ticksLeft == 0) DisplayCycle.cycleState = CycleBegin;
      break;
  }
}
