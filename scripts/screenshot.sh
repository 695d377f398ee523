#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png from a real run: the program on a virtual display with a window
# manager, switched to linear fog by a click on GL_LINEAR, as a user would.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
source scripts/calling-user.sh
source scripts/private-display.sh
ensure_packages "${BRUMALIS_BUILD_PACKAGES[@]}" xvfb xdotool imagemagick openbox
continue_as_calling_user ./scripts/screenshot.sh "$@"
configure_and_build build-run -DBUILD_TESTING=OFF

unset WAYLAND_DISPLAY XDG_SESSION_TYPE
export QT_QPA_PLATFORM=xcb
trap 'kill $(jobs -p) 2>/dev/null || true; stop_private_display' EXIT
start_private_display -screen 0 1024x768x24
openbox >/dev/null 2>&1 &
sleep 1
./build-run/src/brumalis &
program_pid=$!

window=$(xdotool search --sync --name '^Brumalis by ')
sleep 1
# GL_LINEAR's radio button, in the window's client coordinates.
xdotool mousemove --window "$window" 520 88 click 1
sleep 1
import -frame -window "$window" docs/screenshot.png
# Closed as a user closes it, so it ends on its own before the display goes away.
xdotool windowactivate --sync "$window" key alt+F4
wait "$program_pid"
echo "wrote docs/screenshot.png"
