// The saver's animation: a four-state machine advanced once per timer tick.
// Each cycle clears the screen, copies the board to a random place, waits,
// writes the next fact one glyph per tick, holds the board, and starts over.
#pragma once

#include "winapi/host.h"

enum DisplayCycleState : uint16_t {
  CycleBegin = 0,
  CycleLeadIn = 1,
  CycleWriting = 2,
  CycleHolding = 3,
};

// At 40 ms a tick: one second of bare board, five seconds of finished board.
constexpr uint16_t LeadInTicks = 25;
constexpr uint16_t HoldingTicks = 125;

// The text box in picture coordinates: left edge, first line top, width.
constexpr int16_t TextBoxLeft = 52;
constexpr int16_t TextBoxTop = 50;
constexpr int16_t TextBoxWidth = 368;

// Taken off the room the board has to move in: offsets run up to the room
// less 4, so the board stays at least 4 pixels clear of the right and bottom.
constexpr int16_t BoardEdgeClearance = 3;

struct DisplayCycleRecord {
  uint16_t cycleState;  // a DisplayCycleState
  uint16_t ticksLeft;   // ticks still to wait in LeadIn or Holding
  int16_t leftMargin;   // client x of the text box's left edge
  int16_t topMargin;    // client y of the first text line
  int16_t rightLimit;   // a word measured past this goes to the next line
  int16_t penX;         // where the next glyph goes
  int16_t penY;
  const char* currentText;  // the part of the current fact not yet written
  uint16_t nextFact;        // the FactList entry the next cycle shows
};

extern DisplayCycleRecord DisplayCycle;

// One tick of the machine; called for every WM_TIMER of the saver window.
void TickDisplay(HWND window);
// Clears the window, places and copies the board, takes the next fact.
void StartCycle(HWND window);
