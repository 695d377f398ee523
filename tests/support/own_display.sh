#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# own_display.sh COMMAND...: runs a test that opens windows on a virtual X display of its own,
# like the one test.sh starts, so that such tests run side by side: on a shared display another
# test's window would take the focus and the keyboard from it.
# With BRUMALIS_TEST_DISPLAY=current they run on DISPLAY instead, one at a time.
set -euo pipefail

if [ "${BRUMALIS_TEST_DISPLAY:-private}" = current ]; then
  exec flock "${TMPDIR:-/tmp}/brumalis-test-display-${DISPLAY//[^0-9.]/}.lock" "$@"
fi

source "$(dirname "$0")/../../scripts/private-display.sh"
trap stop_private_display EXIT
start_private_display -screen 0 1280x1024x24
"$@"
