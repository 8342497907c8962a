/*
 * Gives access to the dialog manager's state, kept as a record of the current machine.
 */
#include "host/user/dialog_state.h"

#include "host/base/machine.h"

namespace host {

DialogState& dialogState() {
  return machine().record<DialogState>();
}

}  // namespace host
