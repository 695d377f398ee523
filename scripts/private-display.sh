# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by test.sh and screenshot.sh: a virtual X display of our own, on a number the server
# picks itself, so it never takes over a display that is in use.
# It stays as it is while no client is connected (-noreset): a server that resets when its last
# client leaves turns away, for the moment the reset takes, whoever connects next, such as a
# test that starts the program again or looks at its window with a connection of its own.
# start_private_display [XVFB_ARGUMENT...]   exports DISPLAY; fails when Xvfb does not start
# stop_private_display

start_private_display() {
  local dir
  dir=$(mktemp -d)
  Xvfb -displayfd 3 -nolisten tcp -noreset "$@" 3>"$dir/number" 2>"$dir/log" &
  PRIVATE_DISPLAY_PID=$!
  local tries
  for ((tries = 0; tries < 150; tries++)); do
    [ -s "$dir/number" ] && break
    kill -0 "$PRIVATE_DISPLAY_PID" 2>/dev/null || break
    sleep 0.1
  done
  local number
  number=$(tr -dc 0-9 <"$dir/number")
  if [ -z "$number" ]; then
    echo "Xvfb did not start a display:" >&2
    cat "$dir/log" >&2
    kill "$PRIVATE_DISPLAY_PID" 2>/dev/null || true
    rm -rf "$dir"
    return 1
  fi
  rm -rf "$dir"
  export DISPLAY=":$number"
}

stop_private_display() {
  [ -n "${PRIVATE_DISPLAY_PID:-}" ] || return 0
  kill "$PRIVATE_DISPLAY_PID" 2>/dev/null || true
  wait "$PRIVATE_DISPLAY_PID" 2>/dev/null || true
  PRIVATE_DISPLAY_PID=
}
