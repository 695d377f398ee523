#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install into a prefix puts there what a desktop needs of the program, the version
# CMakeLists.txt keeps made into the metadata and the manual page, and a program that finds
# its libraries where the system keeps them, with no RUNPATH of its own.
# install_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
source "$source_dir/scripts/debian-package.sh"
version=$(cmake_version "$source_dir/CMakeLists.txt")
install_output=$(cmake --install "$build_dir" --prefix "$prefix" 2>&1)
install_status=$?
source "$source_dir/tests/scripts/case_report.sh"

icons=share/icons/hicolor
# name | installed file | a line it has (a fixed string)
cases=(
  "the program|bin/brumalis|"
  "the menu entry|share/applications/brumalis.desktop|Exec=brumalis"
  "the metadata, of this version|share/metainfo/org.brumalis.Brumalis.metainfo.xml|<release version=\"$version\""
  "the manual page, of this version|share/man/man1/brumalis.1|\"Brumalis $version\""
  "the drawn icon|$icons/scalable/apps/brumalis.svg|<svg"
)
for size in 16 22 24 32 48 64 128 256; do
  cases+=("the $size x $size icon|$icons/${size}x${size}/apps/brumalis.png|")
done
for entry in "${cases[@]}"; do
  IFS='|' read -r name file has <<<"$entry"
  problems=()
  [ "$install_status" -eq 0 ] || problems+=("cmake --install failed")
  if [ ! -f "$prefix/$file" ]; then
    problems+=("there is no $file")
  elif [ -n "$has" ] && ! grep -qF -- "$has" "$prefix/$file"; then
    problems+=("$file has no line with '$has'")
  fi
  report_case "$name" "$install_output"
done

dynamic=$(readelf --dynamic "$prefix/bin/brumalis" 2>&1)
problems=()
! grep -qE 'RPATH|RUNPATH' <<<"$dynamic" || problems+=("$(grep -E 'RPATH|RUNPATH' <<<"$dynamic")")
report_case "no RUNPATH in the installed program" "$dynamic"
[ "$failures" -eq 0 ]
