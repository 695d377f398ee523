#!/usr/bin/env bash
# Installs what is missing, builds Brumalis and runs the whole test suite; without a display
# the suite runs on a virtual one (Xvfb, with Mesa's software OpenGL).
# Arguments go to ctest, e.g. ./test.sh -L gl
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${BRUMALIS_BUILD_PACKAGES[@]}" "${BRUMALIS_TEST_PACKAGES[@]}"
configure_and_build

run_ctest=(ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@")
# A display that is named but not there counts as none.
if [ -n "${DISPLAY:-}" ] && ! timeout 10 xdpyinfo >/dev/null 2>&1; then
  echo "DISPLAY=$DISPLAY does not answer; testing on a virtual display instead"
  unset DISPLAY
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" "${run_ctest[@]}"
fi
exec "${run_ctest[@]}"
