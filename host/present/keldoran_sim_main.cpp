// keldoran-sim: the module on the headless presenter.
#include "host/present/common/settings_check.h"
#include "host/present/headless/headless_run.h"

extern const unsigned char keldoranResources[];
extern const unsigned long keldoranResourcesSize;

// The status of runHeadless becomes the program's own. The last argument is the check that can
// refuse before WinMain starts.
int main(int argc, char** argv) {
  return host::runHeadless(argc, argv, WinMain, keldoranResources, keldoranResourcesSize,
                           host::refuseUnreadableSettings);
}
