#!/usr/bin/env bash
# Installs what is missing, builds Brumalis (the program only, in build-run/) and opens its
# window.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${BRUMALIS_BUILD_PACKAGES[@]}"
configure_and_build build-run -DBUILD_TESTING=OFF
exec ./build-run/src/brumalis
