/*
 * Defines the one ShellState record, zeroed as static storage at start-up.
 */
#include "shell/shell_state.h"

ShellStateRecord ShellState;
