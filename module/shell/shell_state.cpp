/*
 * Holds the shell state, all zero until start-up fills it.
 */
#include "module/shell/shell_state.h"

ShellStateRecord ShellState;
