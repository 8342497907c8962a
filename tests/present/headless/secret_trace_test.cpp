// keldoran-sim's trace while a password is typed: at the unlock prompt
// (opened by the password's own first letter) and in the change-password
// dialog. No typed character and no length may show: neither as text, nor
// as a key's parameters, nor as a result, nor in how many lines the typing
// makes (the same script with a short and a long password must give the
// same trace).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <vector>

#include "module/password/password_encoding.h"
#include "tests/support/run_program.h"
#include "tests/support/text_file.h"

namespace {

using host::testing::linesOf;

constexpr const char* kStored = "Kx4wH2rzq";

std::string storedForm(const char* password) {
  char text[21] = {};
  std::snprintf(text, sizeof text, "%s", password);
  EncodePassword(text);
  return text;
}

// One character a line, as a person types, at one moment.
std::string typeLines(int atMs, const std::string& text) {
  std::string lines;
  for (char c : text) lines += std::to_string(atMs) + " type " + c + "\n";
  return lines;
}

struct SimRun {
  int status = -1;
  std::string trace;
};

// keldoran-sim with a protected profile, `script` and the trace on.
SimRun runSim(const std::string& commandLine, const std::string& script) {
  runner::Folder folder;
  std::string profile = "[ScreenSaver.Keldoran]\nPWProtected=1\n[ScreenSaver]\nPassword=";
  profile += storedForm(kStored) + "\n";
  host::testing::writeText(folder.file("control.ini"), profile);
  host::testing::writeText(folder.file("script.txt"), script);
  SimRun run;
  run.status = runner::runProgram(
      KELDORAN_SIM,
      {"--profile-dir", folder.path(), "--clock", "1000000", "--script", folder.file("script.txt"),
       "--trace", folder.file("trace.jsonl"), "--", commandLine},
      folder.file("out"), folder.file("err"));
  run.trace = host::testing::readText(folder.file("trace.jsonl"));
  return run;
}

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
std::string uppered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// No run of 3 characters of `password`, in any letter case, is in `trace`.
void expectNoTextOf(const std::string& trace, const std::string& password) {
  std::string low = lowered(trace);
  for (size_t at = 0; at + 3 <= password.size(); ++at) {
    std::string run = lowered(password.substr(at, 3));
    EXPECT_EQ(low.find(run), std::string::npos) << "\"" << run << "\" of " << password;
  }
}

// The trace's lines with every number of 256 or more but the times (the
// handles) made "#": the host hands out a device context for each repaint,
// and a field repaints once a keystroke, so which handle numbers are free
// later differs. Smaller numbers (lengths, messages, ids) stay.
std::vector<std::string> shapesOf(const std::string& trace) {
  std::vector<std::string> shapes;
  for (const std::string& line : linesOf(trace)) {
    std::string shape;
    for (size_t i = 0; i < line.size();) {
      if (!std::isdigit(static_cast<unsigned char>(line[i]))) {
        shape += line[i++];
        continue;
      }
      size_t end = i;
      while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
      std::string number = line.substr(i, end - i);
      bool time = shape.size() >= 4 && shape.compare(shape.size() - 4, 4, "\"t\":") == 0;
      shape += (!time && std::stol(number) >= 256) ? "#" : number;
      i = end;
    }
    shapes.push_back(shape);
  }
  return shapes;
}

// The numbers (or "***") of a line's "args" array.
std::vector<std::string> argsOf(const std::string& line) {
  std::vector<std::string> args;
  size_t start = line.find("\"args\":[");
  if (start == std::string::npos) return args;
  start += 8;
  size_t end = line.find(']', start);
  std::istringstream in(line.substr(start, end - start));
  for (std::string arg; std::getline(in, arg, ',');) args.push_back(arg);
  return args;
}

bool isKeyboardMessage(const std::string& number) {
  return number >= "256" && number <= "263" && number.size() == 3;
}

// Keyboard messages' parameters and the results that measure a password
// field or a typed text are hidden wherever they appear.
void expectKeysAndLengthsHidden(const std::string& trace) {
  int keyboardLines = 0;
  for (const std::string& line : linesOf(trace)) {
    for (const char* message : {"256", "257", "258", "260", "261", "262"}) {
      if (line.find(std::string("\"dispatch\":\"window\"")) != std::string::npos &&
          line.find(std::string("\"msg\":") + message + ",") != std::string::npos) {
        ++keyboardLines;
        EXPECT_NE(line.find("\"wParam\":\"***\",\"lParam\":\"***\""), std::string::npos) << line;
      }
    }
    for (const char* call : {"GetDlgItemText", "lstrlen", "GetWindowTextLength", "GetWindowText"}) {
      if (line.find(std::string("\"call\":\"") + call + "\"") != std::string::npos) {
        EXPECT_NE(line.find("\"result\":\"***\""), std::string::npos) << line;
      }
    }
    // The saver hands keys on to DefWindowProc: window, message, wParam, lParam.
    std::vector<std::string> args = argsOf(line);
    if (line.find("\"call\":\"DefWindowProc\"") != std::string::npos && args.size() == 4 &&
        isKeyboardMessage(args[1])) {
      EXPECT_EQ(args[2], "\"***\"") << line;
      EXPECT_EQ(args[3], "\"***\"") << line;
    }
  }
  EXPECT_GT(keyboardLines, 0) << "the saver window was handed the key that opened the prompt";
}

struct Case {
  const char* name;
  const char* commandLine;
  std::string (*script)(const std::string& wrong);
  int status;
};

std::string atThePrompt(const std::string& wrong) {
  // The first letter is the key that brings up the prompt.
  return "1000 type " + wrong.substr(0, 1) + "\n" + typeLines(1500, wrong.substr(1)) +
         "1600 key RETURN\n2000 key RETURN\n2500 type K\n" + typeLines(3000, "x4wH2rzq") +
         "3100 key RETURN\n";
}

std::string inTheChangeDialog(const std::string& wrong) {
  return "300 key ALT+S\n" + typeLines(800, wrong) + "900 key RETURN\n1300 key RETURN\n" +
         typeLines(1600, kStored) + "1700 key TAB\n" + typeLines(1750, wrong) + "1850 key TAB\n" +
         typeLines(1900, wrong) + "2000 key RETURN\n2500 key ESCAPE\n";
}

TEST(SecretTrace, TypedPasswordsLeaveNoCharacterAndNoLength) {
  const Case cases[] = {
      {"the unlock prompt", "/s", atThePrompt, 0},
      {"the change-password dialog", "/c", inTheChangeDialog, 1},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    SimRun shortOne = runSim(row.commandLine, row.script("Vq9"));
    SimRun longOne = runSim(row.commandLine, row.script("Zp7tYu3gBn5m"));
    ASSERT_EQ(shortOne.status, row.status);
    ASSERT_EQ(longOne.status, row.status);
    ASSERT_NE(shortOne.trace.find("\"call\":\"DialogBox\""), std::string::npos);
    for (const SimRun* run : {&shortOne, &longOne}) {
      expectNoTextOf(run->trace, kStored);
      expectNoTextOf(run->trace, "Vq9");
      expectNoTextOf(run->trace, "Zp7tYu3gBn5m");
      expectNoTextOf(run->trace, uppered(kStored));
      if (std::string(row.commandLine) == "/s") expectKeysAndLengthsHidden(run->trace);
    }
    // Line for line the same: the trace cannot tell 3 typed characters
    // from 12, nor which they were.
    std::vector<std::string> a = shapesOf(shortOne.trace), b = shapesOf(longOne.trace);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "line " << i + 1;
  }
}

}  // namespace
