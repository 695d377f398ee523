#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# own_display.sh COMMAND...: runs a test that opens windows on a virtual X display of its own,
# like the one test.sh starts, so that such tests run side by side: on a shared display another
# test's window would take the focus and the keyboard from it.
# With BRUMALIS_TEST_DISPLAY=current they run on DISPLAY instead, one at a time.
set -euo pipefail

# What the test is to run with preloaded (the sanitizers' runtime) is for the test alone: this
# script and the X server would only report their own leaks.
if [ -n "${LD_PRELOAD:-}" ]; then
  exec env -u LD_PRELOAD BRUMALIS_TEST_PRELOAD="$LD_PRELOAD" "$0" "$@"
fi
run_test() {
  if [ -n "${BRUMALIS_TEST_PRELOAD:-}" ]; then
    LD_PRELOAD="$BRUMALIS_TEST_PRELOAD" "$@"
  else
    "$@"
  fi
}

if [ "${BRUMALIS_TEST_DISPLAY:-private}" = current ]; then
  # Held until this script ends, with the test.
  exec 9>"${TMPDIR:-/tmp}/brumalis-test-display-${DISPLAY//[^0-9.]/}.lock"
  flock 9
else
  source "$(dirname "$0")/../../scripts/private-display.sh"
  trap stop_private_display EXIT
  # A test may ask for another screen (OWN_DISPLAY_SCREEN, for example 1920x1080).
  start_private_display -screen 0 "${OWN_DISPLAY_SCREEN:-1280x1024}x24"
fi
run_test "$@"
