#!/usr/bin/env bash
# The host conformance cases on the real API, under Wine.
#   conformance.sh WINE_DIR CONFORMANCE_EXE
set -euo pipefail
source "$(dirname "$0")/session.sh" "$1" conformance
start_display
code=0
(cd "$work" && timeout 120 wine "$2") || code=$?
exit "$code"
