// keldoran-sim that stays after the module has ended, so that what the run
// left in memory can be looked at (a core dump): it prints "ended STATUS"
// and waits for a signal. Same options and module command line as
// keldoran-sim.
#include <unistd.h>

#include <cstdio>

#include "host/present/headless/headless_run.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

int main(int argc, char** argv) {
  int status = host::runHeadless(argc, argv, WinMain, keldoranResources, keldoranResourcesSize);
  std::printf("ended %d\n", status);
  std::fflush(stdout);
  pause();
  return status;
}
