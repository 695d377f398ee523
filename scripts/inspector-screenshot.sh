#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a picture of the inspector window beside the main window from a real run:
#   scripts/inspector-screenshot.sh          docs/inspector.png, on 1366 x 768: linear fog and
#                                            the Nebelkurve and Zeiger panes, the pointer
#                                            resting on a cube so that the probe explains it
#   scripts/inspector-screenshot.sh shader   docs/shader.png, on 1920 x 1080: the default fog
#                                            and only the Shader-Nebel pane, with its twin at
#                                            the view's size, proof and shaders
# BRUMALIS_BUILD names a build folder with the program already built (default: build-run,
# configured and built here).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
source scripts/calling-user.sh
ensure_packages "${BRUMALIS_BUILD_PACKAGES[@]}" xvfb xauth xdotool imagemagick openbox
continue_as_calling_user ./scripts/inspector-screenshot.sh "$@"
tool=${1:-curve}
case "$tool" in
  curve) picture=docs/inspector.png screen=1366x768 ;;
  shader) picture=docs/shader.png screen=1920x1080 ;;
  *) echo "usage: $0 [curve|shader]" >&2; exit 2 ;;
esac
build=${BRUMALIS_BUILD:-build-run}
[ -n "${BRUMALIS_BUILD:-}" ] || configure_and_build build-run -DBUILD_TESTING=OFF

# A display number nobody uses yet.
number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
  number=$((number + 1))
done
display=":$number"
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp &
xvfb_pid=$!
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
export DISPLAY="$display"
sleep 1
kill -0 "$xvfb_pid"
openbox >/dev/null 2>&1 &
sleep 1
./"$build"/src/brumalis &
program_pid=$!

# A window that goes while xdotool looks through the list makes it fail: it looks again.
inspector_window() {
  local id
  until id=$(xdotool search --name '^Nebel-Inspektor$' 2>/dev/null) && [ -n "$id" ]; do
    sleep 0.2
  done
  echo "$id"
}
window=$(xdotool search --sync --name '^Brumalis by ')
sleep 1
if [ "$tool" = curve ]; then
  # GL_LINEAR's radio button, in the window's client coordinates.
  xdotool mousemove --window "$window" 520 88 click 1
  sleep 0.5
  xdotool key F2
  curve=$(inspector_window)
  sleep 1
  # The probe's pane beside or tabbed with the curve's; the keys go to the main window.
  xdotool windowactivate --sync "$window" key F7
  sleep 1
  # The second cube of the left row, 8 units away: its centre is at (110, 220) in the view.
  xdotool mousemove --window "$window" 118 228
  sleep 1.5
else
  xdotool key F3
  curve=$(inspector_window)
  sleep 2
fi
# Both windows with their frames: the smallest part of the screen that holds them.
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
eval "$(xdotool getwindowgeometry --shell "$curve")"
left=$((X < left ? X : left)) top=$((Y < top ? Y : top))
right=$((X + WIDTH > right ? X + WIDTH : right)) bottom=$((Y + HEIGHT > bottom ? Y + HEIGHT : bottom))
# Room for the frames that the window manager draws around the client areas.
left=$((left - 8)) top=$((top - 40)) right=$((right + 8)) bottom=$((bottom + 8))
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$picture"
# Closed as a user closes it, so it ends on its own before the display goes away.
xdotool windowactivate --sync "$window" key alt+F4
wait "$program_pid"
kill "$xvfb_pid"
echo "wrote $picture"
