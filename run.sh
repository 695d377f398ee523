#!/usr/bin/env bash
# Installs what is missing, builds Brumalis and opens its window.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${BRUMALIS_BUILD_PACKAGES[@]}"
configure_and_build
exec ./build/src/brumalis
