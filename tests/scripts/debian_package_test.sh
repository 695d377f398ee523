#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What package.sh reads before it builds: the build dependencies it installs, out of
# debian/control, and whether debian/changelog is of the version CMakeLists.txt keeps.
# debian_package_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$source_dir/scripts/debian-package.sh"
source "$source_dir/tests/scripts/case_report.sh"

# name @ debian/control, \n between lines @ the packages, in order
depends_cases=(
  "one line@Build-Depends: cmake, ninja-build@cmake ninja-build"
  "continued lines, up to the paragraph's end@Source: b\nBuild-Depends: cmake,\n               qt6-base-dev\nStandards-Version: 4.6.2\n\nPackage: b\nDepends: fonts-liberation@cmake qt6-base-dev"
  "versions, architectures, profiles and :native go@Build-Depends: debhelper-compat (= 13), libgl-dev [amd64 arm64], googletest <!nocheck>, pkg-config:native (>= 1)@debhelper-compat libgl-dev googletest pkg-config"
  "of alternatives the first@Build-Depends: libglu1-mesa-dev | libglu-dev, cmake@libglu1-mesa-dev cmake"
  "the -Arch and -Indep fields too, in any case@build-depends: cmake\nBuild-Depends-Arch: libx11-dev\nBUILD-DEPENDS-INDEP: librsvg2-bin@cmake libx11-dev librsvg2-bin"
  "a comment line inside the field@Build-Depends: cmake,\n# why the next one\n ninja-build@cmake ninja-build"
  "conflicts are no dependencies@Build-Conflicts: libqt5core5a\nBuild-Depends: cmake@cmake"
  "no field, no packages@Source: b@"
)
for entry in "${depends_cases[@]}"; do
  IFS='@' read -r name control want <<<"$entry"
  printf '%b\n' "$control" >"$work/control"
  output=$(debian_build_depends "$work/control" 2>&1)
  got=$(printf '%s\n' "$output" | paste -sd ' ')
  problems=()
  [ "$got" = "$want" ] || problems+=("read '$got', not '$want'")
  report_case "$name" "$output"
done

# name | CMakeLists.txt, \n between lines | the changelog's first line | exit status |
#   output has
version_cases=(
  "the same version|project(B VERSION 1.0.0 DESCRIPTION \"x\" LANGUAGES CXX)|brumalis (1.0.0) unstable; urgency=medium|0|"
  "a Debian revision is no part of it|project(B VERSION 1.0.0)|brumalis (1.0.0-2) trixie; urgency=low|0|"
  "nor is an epoch|project(B VERSION 1.0.0)|brumalis (1:1.0.0) unstable; urgency=low|0|"
  "VERSION after other arguments, the minimum version before|cmake_minimum_required(VERSION 3.25)\nproject(B LANGUAGES CXX VERSION 2.3)|brumalis (2.3) unstable; urgency=low|0|"
  "a new version without its entry|project(B VERSION 1.1.0)|brumalis (1.0.0) unstable; urgency=medium|1|Add an entry for 1.1.0 to"
  "a version that only begins the same|project(B VERSION 1.0)|brumalis (1.0.0) unstable; urgency=medium|1|the newest entry of"
  "no version in project()|cmake_minimum_required(VERSION 3.25)\nproject(B LANGUAGES CXX)|brumalis (3.25) unstable; urgency=low|1|names no VERSION in project()"
)
for entry in "${version_cases[@]}"; do
  IFS='|' read -r name cmake first want_status has <<<"$entry"
  printf '%b\n' "$cmake" >"$work/CMakeLists.txt"
  printf '%s\n\n  * Changes.\n\n -- A <a@b.example>  Thu, 24 Dec 2026 22:00:00 +0000\n' "$first" \
    >"$work/changelog"
  output=$(check_changelog_version "$work/CMakeLists.txt" "$work/changelog" 2>&1)
  status=$?
  problems=()
  [ "$status" = "$want_status" ] || problems+=("exit status $status, not $want_status")
  [ -z "$has" ] || [[ $output == *"$has"* ]] || problems+=("the output does not say '$has'")
  report_case "$name" "$output"
done
[ "$failures" -eq 0 ]
