// Sets protection and the password "chalk" through the configure dialog on
// our host, with the keys the Wine test types, and prints the control.ini
// that results: the Wine test compares Wine's file with it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/support/virtual_machine.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

int main() {
  host::testing::VirtualMachine machine;
  HINSTANCE instance = machine.loadModule("KELDORAN", keldoranResources, keldoranResourcesSize);

  // Tick "Password Protected", open "Set Password...", type the new
  // password twice, accept it, then OK.
  uint32_t when = 100;
  auto then = [&](auto action) {
    machine.at(when, action);
    when += 100;
  };
  then([&] { machine.pressKey(VK_SPACE); });
  then([&] { machine.pressKey(VK_TAB); });
  then([&] { machine.pressKey(VK_SPACE); });
  then([&] { machine.typeText("chalk"); });
  then([&] { machine.pressKey(VK_TAB); });
  then([&] { machine.typeText("chalk"); });
  then([&] { machine.pressKey(VK_RETURN); });
  then([&] { machine.pressKey(VK_RETURN); });
  char commandLine[] = "/c";
  int result = WinMain(instance, HINSTANCE(), commandLine, SW_SHOWNORMAL);
  if (result != 1) {
    std::fprintf(stderr, "the configure mode ended with %d\n", result);
    return 1;
  }
  std::ifstream in(machine.profileDirectory() + "/control.ini", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::cout << bytes.str();
  return bytes.str().empty() ? 1 : 0;
}
