// The trace of a run: module calls and dispatches, never a typed password.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/core/host_object.h"
#include "tests/support/virtual_machine.h"

namespace {

TEST(Trace, APasswordFieldsTextNeverAppears) {
  host::testing::VirtualMachine vm;
  std::string path = (std::filesystem::path(vm.profileDirectory()) / "trace.jsonl").string();
  ASSERT_TRUE(host::current().trace.open(path));
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "Edit";  // as the dialog manager's edit fields are called
  ASSERT_TRUE(RegisterClass(&windowClass));
  HWND parent = CreateWindowEx(0, "Edit", "", WS_POPUP, 0, 0, 100, 100, HWND(), HMENU(),
                               HINSTANCE(), nullptr);
  HWND password = CreateWindowEx(0, "Edit", "", WS_CHILD | ES_PASSWORD, 0, 0, 50, 10, parent,
                                 HMENU(1), HINSTANCE(), nullptr);
  SetWindowText(password, "hunter2");
  SetWindowText(parent, "plain words");
  char read[16];
  GetWindowText(password, read, sizeof read);
  EXPECT_STREQ(read, "hunter2") << "the field keeps its text all the same";
  DestroyWindow(parent);
  host::current().trace.close();

  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string trace = text.str();
  EXPECT_EQ(trace.find("hunter2"), std::string::npos);
  EXPECT_NE(trace.find("\"call\":\"SetWindowText\",\"args\":[" + std::to_string(password.value()) +
                       ",\"***\"]"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("plain words"), std::string::npos) << "other texts are traced as they are";
}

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
  host::current().faults.failOperation("SetTimer");
  EXPECT_EQ(SetTimer(HWND(), 0, 10, nullptr), 0u);
  host::current().trace.close();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string trace = text.str();
  EXPECT_NE(trace.find("\"call\":\"CreateWindowEx\""), std::string::npos);
  EXPECT_NE(trace.find("\"dispatch\":\"window\",\"hwnd\":"), std::string::npos);
  EXPECT_NE(
      trace.find("\"call\":\"SetTimer\",\"args\":[0,0,10,null],\"result\":0,\"injected\":true"),
      std::string::npos)
      << trace;
  EXPECT_EQ(host::user::liveWindowCount(), 0);
  EXPECT_EQ(host::user::liveTimerCount(), 0);
}

}  // namespace
