#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package step of run.sh and test.sh on systems with and without apt: stand-ins for id,
# dpkg-query and apt-get play the system, and each case says what the step must do. Nothing
# else is on the PATH: the step gets by without the usual tools where it has to.
# package_step_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make_system DIR STAND_IN...: a PATH folder with id and the named stand-ins, which log what
# they are asked to $STAND_IN_LOG. dpkg-query lists $STAND_IN_DPKG, one package a ';'.
make_system() {
  local dir=$1
  shift
  mkdir -p "$dir"
  printf '#!/bin/sh\necho "$STAND_IN_UID"\n' >"$dir/id"
  local stand_in
  for stand_in in "$@"; do
    case $stand_in in
      dpkg-query)
        cat >"$dir/dpkg-query" <<'STAND_IN'
#!/bin/sh
echo "dpkg-query $*" >>"$STAND_IN_LOG"
IFS=';'
for package in $STAND_IN_DPKG; do
  echo "$package"
done
STAND_IN
        ;;
      apt-get)
        printf '#!/bin/sh\necho "apt-get $*" >>"$STAND_IN_LOG"\n' >"$dir/apt-get"
        ;;
    esac
  done
  chmod +x "$dir"/*
}
make_system "$work/no-apt"
make_system "$work/dpkg-only" dpkg-query
make_system "$work/debian" dpkg-query apt-get

asked="qt6-base-dev libqt6opengl6-dev libgtest-dev"
qt="installed qt6-base-dev"
# Debian 13's qt6-base-dev: libqt6opengl6-dev is a name it provides.
qt13="installed qt6-base-dev libqt6opengl6-dev (= 6.8.2+dfsg-9), qt6-base-private-dev"
opengl="installed libqt6opengl6-dev"
gtest="installed libgtest-dev"
# name | system | uid | what dpkg-query lists | BRUMALIS_NO_INSTALL | status | output has |
#   output lacks | apt-get asked
cases=(
  "no apt, as a user|no-apt|1000||0|0|qt6-base-dev (Qt 6 Core, Gui and Widgets headers)|Installing|"
  "no apt, as root|no-apt|0||0|0|libgtest-dev (GoogleTest headers and libraries)|Installing|"
  "dpkg-query without apt-get names only the missing|dpkg-only|1000|$qt;$opengl|0|0|libgtest-dev (GoogleTest|qt6-base-dev|"
  "BRUMALIS_NO_INSTALL=1 as root with packages missing|debian|0||1|0||Installing|"
  "BRUMALIS_NO_INSTALL=1 as a user with packages missing|debian|1000||1|0||apt-get|"
  "root installs what is missing|debian|0|$qt;$opengl|0|0|Installing: libgtest-dev||apt-get update;apt-get install -y --no-install-recommends libgtest-dev"
  "a user is told the line to run|debian|1000|$qt;$opengl|0|1|apt-get install -y --no-install-recommends libgtest-dev|||"
  "nothing missing|debian|1000|$qt;$opengl;$gtest|0|0||apt-get|"
  "a name an installed package provides is in|debian|1000|$qt13;$gtest|0|0||apt-get|"
  "a package with only its configuration left is missing|debian|0|$qt;$opengl;config-files libgtest-dev|0|0|||apt-get update;apt-get install -y --no-install-recommends libgtest-dev"
)

source "$source_dir/tests/scripts/case_report.sh"
for entry in "${cases[@]}"; do
  IFS='|' read -r name system uid listed no_install want_status has lacks want_apt <<<"$entry"
  : >"$work/log"
  output=$(env -i PATH="$work/$system" STAND_IN_UID="$uid" STAND_IN_DPKG="$listed" \
    STAND_IN_LOG="$work/log" BRUMALIS_NO_INSTALL="$no_install" \
    /bin/bash -c 'source "$1/scripts/ensure-packages.sh" && ensure_packages $2' \
    package-step "$source_dir" "$asked" 2>&1)
  status=$?
  apt=$(grep '^apt-get' "$work/log" | paste -sd ';')
  problems=()
  [ "$status" = "$want_status" ] || problems+=("exit status $status, not $want_status")
  [ -z "$has" ] || [[ $output == *"$has"* ]] || problems+=("the output does not say '$has'")
  [ -z "$lacks" ] || [[ $output != *"$lacks"* ]] || problems+=("the output says '$lacks'")
  [ "$apt" = "$want_apt" ] || problems+=("apt-get was asked '$apt', not '$want_apt'")
  if [ "$no_install" = 1 ] && [ -s "$work/log" ]; then
    problems+=("package commands ran: $(paste -sd ';' "$work/log")")
  fi
  report_case "$name" "$output"
done
[ "$failures" -eq 0 ]
