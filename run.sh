#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Brumalis (the program only, in build-run/) and opens its
# window. Through sudo, it installs as root and builds and runs as the user who called sudo.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
source scripts/calling-user.sh
ensure_packages "${BRUMALIS_BUILD_PACKAGES[@]}"
continue_as_calling_user ./run.sh "$@"
configure_and_build build-run -DBUILD_TESTING=OFF
exec ./build-run/src/brumalis
