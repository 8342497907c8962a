// The trace of a run: module calls and dispatches, never a typed password.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/core/host_object.h"
#include "tests/support/virtual_machine.h"

namespace {

// These tests run module calls with the trace writing to a file in the virtual machine's profile
// directory, then search that file for fragments of its JSON. Each test makes its VirtualMachine
// first, because the path comes from it, opens the trace before the calls it wants recorded, and
// closes it before reading the file. What a call returns to its caller is checked apart from what
// the trace shows, since a hidden text is replaced in the trace only.
TEST(Trace, APasswordFieldsTextNeverAppears) {
  host::testing::VirtualMachine vm;
  std::string path = (std::filesystem::path(vm.profileDirectory()) / "trace.jsonl").string();
  ASSERT_TRUE(host::current().trace.open(path));
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "Edit";  // as the dialog manager's edit fields are called
  ASSERT_TRUE(RegisterClass(&windowClass));
  // The parent has the same class as the password field but not ES_PASSWORD, so the two differ in
  // the style that decides whether their text is hidden.
  HWND parent = CreateWindowEx(0, "Edit", "", WS_POPUP, 0, 0, 100, 100, HWND(), HMENU(),
                               HINSTANCE(), nullptr);
  HWND password = CreateWindowEx(0, "Edit", "", WS_CHILD | ES_PASSWORD, 0, 0, 50, 10, parent,
                                 HMENU(1), HINSTANCE(), nullptr);
  SetWindowText(password, "hunter2");
  SetWindowText(parent, "plain words");
  char read[16];
  GetWindowText(password, read, sizeof read);
  EXPECT_STREQ(read, "hunter2") << "the field keeps its text all the same";
  // The child goes with its parent. Its handle is used below only as a number, to find its calls
  // in the trace.
  DestroyWindow(parent);
  host::current().trace.close();

  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string trace = text.str();
  // The search covers the whole trace, so the text would also be found in a dispatched message or
  // in the arguments of GetWindowText.
  EXPECT_EQ(trace.find("hunter2"), std::string::npos);
  // A handle is traced as a decimal number: for a handle of value 5 the fragment would be
  // "call":"SetWindowText","args":[5,"***"].
  EXPECT_NE(trace.find("\"call\":\"SetWindowText\",\"args\":[" + std::to_string(password.value()) +
                       ",\"***\"]"),
            std::string::npos)
      << trace;
  // Without this check, a trace that hid every text, or recorded none, would pass as well.
  EXPECT_NE(trace.find("plain words"), std::string::npos) << "other texts are traced as they are";
}

// Refuses the window at its first step, so that CreateWindowEx returns null although the procedure
// has already been called.
LRESULT CALLBACK refuseNcCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) return FALSE;
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(Trace, FailedCreationsAreTracedWithTheirNullResult) {
  host::testing::VirtualMachine vm;
  std::string path = (std::filesystem::path(vm.profileDirectory()) / "trace.jsonl").string();
  ASSERT_TRUE(host::current().trace.open(path));
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = refuseNcCreate;
  windowClass.lpszClassName = "Refuser";
  ASSERT_TRUE(RegisterClass(&windowClass));
  EXPECT_FALSE(CreateWindowEx(0, "Refuser", "x", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(),
                              nullptr))
      << "WM_NCCREATE returning 0 fails the creation";
  // The fault makes the next SetTimer fail without starting a timer. The call is still traced,
  // with its result 0 and the mark "injected".
  host::current().faults.failOperation("SetTimer");
  EXPECT_EQ(SetTimer(HWND(), 0, 10, nullptr), 0u);
  host::current().trace.close();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string trace = text.str();
  EXPECT_NE(trace.find("\"call\":\"CreateWindowEx\""), std::string::npos);
  EXPECT_NE(trace.find("\"dispatch\":\"window\",\"hwnd\":"), std::string::npos);
  // The arguments stand in call order: the null window as 0, the id 0, the interval 10 and the
  // null callback as null.
  EXPECT_NE(
      trace.find("\"call\":\"SetTimer\",\"args\":[0,0,10,null],\"result\":0,\"injected\":true"),
      std::string::npos)
      << trace;
  // Neither the refused window nor the refused timer may stay behind.
  EXPECT_EQ(host::user::liveWindowCount(), 0);
  EXPECT_EQ(host::user::liveTimerCount(), 0);
}

// Returns the whole trace as one string. Call it after the trace is closed. A file that cannot be
// opened gives an empty string, so searches for expected text then fail.
std::string traceOf(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Trace, KeysAndWhatMeasuresAPasswordAreNotShown) {
  host::testing::VirtualMachine vm;
  std::string path = (std::filesystem::path(vm.profileDirectory()) / "trace.jsonl").string();
  ASSERT_TRUE(host::current().trace.open(path));
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "Edit";
  ASSERT_TRUE(RegisterClass(&windowClass));
  HWND parent = CreateWindowEx(0, "Edit", "", WS_POPUP, 0, 0, 100, 100, HWND(), HMENU(),
                               HINSTANCE(), nullptr);
  HWND password = CreateWindowEx(0, "Edit", "hunter2", WS_CHILD | ES_PASSWORD, 0, 0, 50, 10, parent,
                                 HMENU(1), HINSTANCE(), nullptr);
  HWND plain = CreateWindowEx(0, "Edit", "visible", WS_CHILD, 0, 20, 50, 10, parent, HMENU(2),
                              HINSTANCE(), nullptr);
  // The parent is no password field, yet its keys are hidden too: a key message alone does not
  // tell where the typed text ends up.
  SendMessage(parent, WM_KEYDOWN, 'H', 0x00230001);
  PostMessage(parent, WM_CHAR, 'h', 0x00230001);
  EXPECT_EQ(GetWindowTextLength(password), 7) << "the caller still gets the length";
  EXPECT_EQ(GetWindowTextLength(plain), 7);
  char read[16];
  EXPECT_EQ(GetWindowText(password, read, sizeof read), 7);
  EXPECT_EQ(SendMessage(password, WM_GETTEXTLENGTH, 0, 0), 7);
  // These calls get bare strings with no window to judge them by, so their arguments are hidden
  // whatever they hold.
  EXPECT_EQ(lstrlen("hunter2"), 7);
  EXPECT_NE(lstrcmpi("a", "b"), 0);
  EXPECT_EQ(lstrcmpi("a", "A"), 0);
  DestroyWindow(parent);
  host::current().trace.close();

  std::string trace = traceOf(path);
  std::string p = std::to_string(parent.value()), f = std::to_string(password.value());
  // The numbers are message values: 256 is WM_KEYDOWN, 258 WM_CHAR and 14 WM_GETTEXTLENGTH. The
  // length 7 is hidden for the password field and shown for the plain one. For lstrcmpi an unequal
  // result is hidden, while 0 is shown. The std::string wrappers give all items of the list one
  // type, which the loop needs.
  for (const std::string& expected : {
           "\"dispatch\":\"window\",\"hwnd\":" + p +
               ",\"msg\":256,\"wParam\":\"***\",\"lParam\":\"***\"}",
           "\"call\":\"SendMessage\",\"args\":[" + p + ",256,\"***\",\"***\"]",
           "\"call\":\"PostMessage\",\"args\":[" + p + ",258,\"***\",\"***\"]",
           "\"call\":\"GetWindowTextLength\",\"args\":[" + f + "],\"result\":\"***\"}",
           "\"call\":\"GetWindowTextLength\",\"args\":[" + std::to_string(plain.value()) +
               "],\"result\":7}",
           "\"call\":\"GetWindowText\",\"args\":[" + f + ",\"ptr\",16],\"result\":\"***\"}",
           "\"call\":\"SendMessage\",\"args\":[" + f + ",14,0,0],\"result\":\"***\"}",
           std::string("\"call\":\"lstrlen\",\"args\":[\"***\"],\"result\":\"***\"}"),
           std::string("\"call\":\"lstrcmpi\",\"args\":[\"***\",\"***\"],\"result\":\"***\"}"),
           std::string("\"call\":\"lstrcmpi\",\"args\":[\"***\",\"***\"],\"result\":0}"),
       }) {
    EXPECT_NE(trace.find(expected), std::string::npos) << expected << "\n" << trace;
  }
  EXPECT_EQ(trace.find("hunter2"), std::string::npos);
}

TEST(Trace, NothingIsWrittenWhileMuted) {
  host::testing::VirtualMachine vm;
  std::string path = (std::filesystem::path(vm.profileDirectory()) / "trace.jsonl").string();
  ASSERT_TRUE(host::current().trace.open(path));
  GetSystemMetrics(SM_CXSCREEN);
  {
    // Two mutes are nested, and tracing must come back only when both are gone, which the check
    // after the block confirms.
    host::TraceMute outer(host::current().trace);
    host::TraceMute inner(host::current().trace);
    EXPECT_FALSE(host::current().trace.enabled());
    GetSystemMetrics(SM_CYSCREEN);
  }
  // With false the object mutes nothing, so the trace stays enabled while it lives.
  host::TraceMute notMuting(host::current().trace, false);
  EXPECT_TRUE(host::current().trace.enabled());
  GetSystemMetrics(SM_CXSCREEN);
  host::current().trace.close();
  std::string trace = traceOf(path);
  // SM_CXSCREEN is 0 and SM_CYSCREEN is 1, so only the muted call could have written the argument
  // list [1].
  EXPECT_EQ(trace.find("\"args\":[1]"), std::string::npos) << trace;
  // One line for each of the two unmuted calls, before and after the block; a muted call that got
  // through would make it three.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 2) << trace;
}

}  // namespace
