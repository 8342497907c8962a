// Timers: WM_TIMER is made when a timer is due and the queue has nothing
// more urgent, so at most one is ever pending per timer.
#pragma once

#include <cstdint>
#include <optional>

#include "winapi/host.h"

namespace host {
struct TimerRecord;
}

namespace host::user {

// Makes the WM_TIMER of the earliest due timer matching the filter.
bool takeTimerMessage(MSG* msg, HWND filterWindow, bool remove);
// When the next timer matching the filter is due.
std::optional<uint32_t> nextTimerDue(HWND filterWindow);
void killTimersOf(HWND window);
const TimerRecord* findTimerByToken(LPARAM token);
UINT setTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC callback, bool hostCallback);

}  // namespace host::user
