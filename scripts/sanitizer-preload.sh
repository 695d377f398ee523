#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints what the sanitizer run preloads into every test (test.sh --sanitize puts it into
# BRUMALIS_SANITIZER_PRELOAD, which the asan test preset makes LD_PRELOAD):
#   - Mesa's software driver, so that it stays loaded until LeakSanitizer looks: unloaded at
#     exit, the blocks it still holds would show up as leaks of an unknown module that no
#     suppression can name;
#   - before it the compiler's ASan runtime, which must come first of all libraries once
#     anything is preloaded.
# scripts/sanitizer-preload.sh [CXX]   (the compiler the build uses; c++ by default)
# Mesa looks for its drivers where LIBGL_DRIVERS_PATH says, else in dri/ of the system's
# library folder, among those the compiler searches for its target.
set -euo pipefail
compiler=${1:-c++}
asan=$("$compiler" -print-file-name=libasan.so)
# A compiler without the runtime answers with the bare name.
if [ "$asan" = libasan.so ] || [ ! -e "$asan" ]; then
  echo "$compiler has no ASan runtime (libasan.so); on Debian it comes with g++." >&2
  exit 1
fi
if [ -n "${LIBGL_DRIVERS_PATH:-}" ]; then
  driver=${LIBGL_DRIVERS_PATH%%:*}/swrast_dri.so
else
  # The bare name again when the compiler finds no such file.
  driver=$("$compiler" -print-file-name=dri/swrast_dri.so)
fi
if [ ! -e "$driver" ] || [ "$driver" = dri/swrast_dri.so ]; then
  echo "There is no Mesa software driver ($driver); on Debian it comes with libgl1-mesa-dri." >&2
  exit 1
fi
# The folder as Mesa names it, so that its own load finds the preloaded driver by name.
driver=$(cd -P "${driver%/*}" && pwd)/swrast_dri.so
echo "$asan $driver"
