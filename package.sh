#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing and builds the Debian package of Brumalis (debian/) for the release
# of Debian it runs on: dist/brumalis_VERSION_ARCH.deb. Install it with
#   sudo apt install ./dist/brumalis_*.deb
# Lintian, where it is installed, checks the package; any error or warning fails the build.
# Through sudo, it installs as root and builds as the user who called sudo.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
source scripts/calling-user.sh
source scripts/debian-package.sh
check_changelog_version CMakeLists.txt debian/changelog
mapfile -t build_depends < <(debian_build_depends debian/control)
ensure_packages build-essential dpkg-dev "${build_depends[@]}"
continue_as_calling_user ./package.sh "$@"

# dpkg-buildpackage leaves the package beside the source folder, and the build leaves its files
# in it: so the tree is copied into dist/ and built there, and the package comes up one folder.
check_build_folder dist
stage=dist/stage
rm -rf "$stage" dist/brumalis_* dist/brumalis-dbgsym_*
mkdir -p "$stage/brumalis"
tar -c --exclude=./.git --exclude='./build*' --exclude=./dist --exclude=./fuzz-build \
  --exclude=./.cache -f - . | tar -x -C "$stage/brumalis"
(cd "$stage/brumalis" && dpkg-buildpackage -us -uc -b)
find "$stage" -maxdepth 1 -type f -exec mv -t dist {} +
rm -rf "$stage"
ls dist/brumalis_*.deb
if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error,warning dist/brumalis_*.changes
  echo "lintian: no errors, no warnings"
else
  echo "(lintian is not installed, so the package was not checked)"
fi
