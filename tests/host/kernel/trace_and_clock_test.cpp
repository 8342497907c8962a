/*
 * Checks that a trace shows the names used in kernel calls but not the texts passed to them, and
 * that calendar time follows an installed presenter. The trace is written into the fixture's
 * temporary folder and searched once it is closed.
 */
#include <fstream>
#include <sstream>
#include <string>

#include "host/seam/presenter.h"
#include "profile_fixture.h"
#include "winapi/host.h"

namespace {

using TraceOfKernelCalls = ProfileFiles;

std::string readWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(TraceOfKernelCalls, ShowNamesButNeverTexts) {
  std::string tracePath = pathOf("trace.jsonl");
  ASSERT_TRUE(host::current().trace.open(tracePath));
  char typed[21] = "hunter2";
  char buffer[21];
  lstrcmpi(typed, "HUNTER2");
  lstrcmp(typed, "hunter2");
  lstrlen(typed);
  lstrcpy(buffer, typed);
  // Changes typed in place, so the following write stores the upper-case form; both spellings are
  // therefore searched for.
  AnsiUpper(typed);
  WritePrivateProfileString("ScreenSaver", "Password", typed, "control.ini");
  GetPrivateProfileString("ScreenSaver", "Password", "HUNTER2", buffer, sizeof buffer,
                          "control.ini");
  // Closed before reading, so that no buffered output is missing from the file.
  host::current().trace.close();
  std::string trace = readWhole(tracePath);
  for (const char* secret : {"hunter2", "HUNTER2"}) {
    EXPECT_EQ(trace.find(secret), std::string::npos) << secret << " in\n" << trace;
  }
  for (const char* shown : {"\"lstrcmpi\"", "\"ScreenSaver\"", "\"Password\"", "\"control.ini\"",
                            "\"WritePrivateProfileString\"", "\"GetPrivateProfileString\""}) {
    EXPECT_NE(trace.find(shown), std::string::npos) << shown << " missing from\n" << trace;
  }
}

class FixedCalendar : public host::Presenter {
 public:
  uint32_t nowMs() override { return 0; }
  int64_t calendarSeconds() override { return 823000000; }
  bool waitForEvents(std::optional<uint32_t>) override { return false; }
};

TEST_F(FreshHost, CalendarTimeComesFromThePresenterWhenThereIsOne) {
  // The system clock is read before and after the call, so the result must lie between the two
  // even if a second passes.
  LONG before = static_cast<LONG>(std::time(nullptr));
  LONG real = GetCalendarTime();
  EXPECT_GE(real, before);
  EXPECT_LE(real, static_cast<LONG>(std::time(nullptr)));
  FixedCalendar calendar;
  host::current().presenter = &calendar;
  EXPECT_EQ(GetCalendarTime(), 823000000);
  // The injected failure wins over the presenter and shows as -1.
  host::current().faults.failOperation("GetCalendarTime");
  EXPECT_EQ(GetCalendarTime(), -1);
  // The calendar lives on this stack frame, so the host must let go of it before the test returns.
  host::current().presenter = nullptr;
}

}  // namespace
