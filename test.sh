#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Brumalis with its tests (in build/) and runs the whole suite
# on a private virtual X display (a fresh Xvfb with Mesa's software OpenGL and no window
# manager), whatever DISPLAY or WAYLAND_DISPLAY say, so nothing shows on your screen.
#   BRUMALIS_TEST_DISPLAY=current ./test.sh   runs it on the display DISPLAY names instead
# Arguments go to ctest, e.g. ./test.sh -L gl
#   ./test.sh --sanitize   builds with AddressSanitizer and UndefinedBehaviorSanitizer in
#                          build-asan (the asan preset in CMakePresets.json) and tests there
# Through sudo, it installs as root and builds and tests as the user who called sudo.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
source scripts/private-display.sh
source scripts/calling-user.sh
ensure_packages "${BRUMALIS_BUILD_PACKAGES[@]}" "${BRUMALIS_TEST_PACKAGES[@]}"
continue_as_calling_user ./test.sh "$@"
# The presets of CMakePresets.json: default, ci (BRUMALIS_WERROR=ON: every compiler warning is
# an error) and asan.
if [ "${1:-}" = --sanitize ]; then
  shift
  preset=asan
  folder=build-asan
else
  preset=default
  [ "${BRUMALIS_WERROR:-OFF}" != ON ] || preset=ci
  folder=build
fi
check_build_folder "$folder"
cmake --preset "$preset" ${BUILD_TYPE:+-DCMAKE_BUILD_TYPE="$BUILD_TYPE"}
cmake --build --preset "$preset"
if [ "$preset" = asan ]; then
  compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$folder/CMakeCache.txt")
  BRUMALIS_SANITIZER_PRELOAD=$(scripts/sanitizer-preload.sh "$compiler")
  export BRUMALIS_SANITIZER_PRELOAD
fi
run_ctest=(ctest --preset "$preset" --parallel "$(nproc)" "$@")

# The suite speaks X11 (the Wayland test starts a compositor of its own).
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
export QT_QPA_PLATFORM=xcb
case "${BRUMALIS_TEST_DISPLAY:-private}" in
  private)
    trap stop_private_display EXIT
    start_private_display -screen 0 1280x1024x24
    ;;
  current)
    if [ -z "${DISPLAY:-}" ] || ! timeout 10 xdpyinfo >/dev/null 2>&1; then
      echo "BRUMALIS_TEST_DISPLAY=current, but DISPLAY='${DISPLAY:-}' does not answer" >&2
      exit 2
    fi
    echo "Testing on the current display $DISPLAY: test windows will show on it"
    ;;
  *)
    echo "BRUMALIS_TEST_DISPLAY is 'private' (the default) or 'current'" >&2
    exit 2
    ;;
esac
"${run_ctest[@]}"
