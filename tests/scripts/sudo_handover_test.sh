#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run.sh, test.sh and package.sh started through sudo build and run as the user who called sudo
# and leave nothing of root's in the tree, a build folder an earlier run as root left included;
# started as plain root they stay root. The scripts run in a copy of the tree with stand-ins for
# dpkg-query, apt-get, cmake, ctest, Xvfb, dpkg-buildpackage and lintian, so nothing is
# installed or built; the stand-ins for the program, ctest and dpkg-buildpackage write down who
# ran them and with what environment.
# Needs root, to be root and to become someone else; skipped otherwise.
# sudo_handover_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: only root can show what the scripts do as root"
  exit 77
fi
user=nobody
if ! entry=$(getent passwd "$user"); then
  echo "skipped: no user $user to hand over to"
  exit 77
fi
IFS=: read -r _ _ user_uid user_gid _ user_home _ <<<"$entry"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The user must reach the tree and the stand-ins inside the work folder.
chmod 755 "$work"
mkdir "$work/bin"
# What apt-get installs, dpkg-query lists from then on, so a second package step as the user
# would find it in; apt-get itself must run as root.
cat >"$work/bin/dpkg-query" <<STAND_IN
#!/bin/sh
cat "$work/installed" 2>/dev/null
exit 0
STAND_IN
cat >"$work/bin/apt-get" <<STAND_IN
#!/bin/sh
[ "\$(id -u)" -eq 0 ] || { echo "apt-get as \$(id -u)" >&2; exit 100; }
[ "\$1" = install ] || exit 0
for package in "\$@"; do
  echo "installed \$package" >>"$work/installed"
done
STAND_IN
# Configuring writes the cache and a program that records who runs it, as far as the build
# folder lets it: a cache of root's stops it, as it stops CMake.
cat >"$work/bin/cmake" <<'STAND_IN'
#!/bin/bash
set -e
while [ $# -gt 0 ]; do
  case $1 in
    -B) dir=$2; shift ;;
    --build | --preset) exit 0 ;;
  esac
  shift
done
mkdir -p "$dir/src"
echo configured >"$dir/CMakeCache.txt"
cat >"$dir/src/brumalis" <<'PROGRAM'
#!/bin/sh
printf '%s\n' "uid=$(id -u)" "HOME=$HOME" "DISPLAY=$DISPLAY" "XAUTHORITY=$XAUTHORITY" \
  "WAYLAND_DISPLAY=$WAYLAND_DISPLAY" "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" >ran
PROGRAM
chmod +x "$dir/src/brumalis"
STAND_IN
cat >"$work/bin/ctest" <<'STAND_IN'
#!/bin/sh
printf '%s\n' "uid=$(id -u)" "HOME=$HOME" "XAUTHORITY=$XAUTHORITY" >ran
STAND_IN
cat >"$work/bin/Xvfb" <<'STAND_IN'
#!/bin/sh
echo 99 >&3
exec sleep 300
STAND_IN
# In dist/stage/brumalis, the copy package.sh builds in; the package goes one folder up.
cat >"$work/bin/dpkg-buildpackage" <<'STAND_IN'
#!/bin/sh
printf '%s\n' "uid=$(id -u)" "HOME=$HOME" "arguments=$(echo "$*" | tr ' ' ,)" >../../../ran
echo package >../brumalis_1.0.0_amd64.deb
STAND_IN
printf '#!/bin/sh\nexit 0\n' >"$work/bin/lintian"
chmod 755 "$work"/bin/*

# name | script | started by | SUDO_USER | tree's owner | a folder of root's from before |
#   exit status | output has | recorded
cases=(
  "sudo ./run.sh runs the program as the user|run.sh|root|$user|$user||0||uid=$user_uid HOME=$user_home DISPLAY=:42 XAUTHORITY=/home/someone/.Xauthority WAYLAND_DISPLAY=wayland-7 XDG_RUNTIME_DIR=/run/user/4242"
  "sudo ./run.sh gives back a build-run/ root left|run.sh|root|$user|$user|build-run|0|Giving build-run/ back to $user|uid=$user_uid HOME=$user_home"
  "sudo ./test.sh tests as the user|test.sh|root|$user|$user||0||uid=$user_uid HOME=$user_home XAUTHORITY=/home/someone/.Xauthority"
  "sudo ./test.sh gives back a build/ root left|test.sh|root|$user|$user|build|0||uid=$user_uid"
  "plain root runs as root|run.sh|root||root||0||uid=0 HOME=/root"
  "sudo from root stays root|run.sh|root|root|root||0||uid=0 HOME=/root"
  "plain root tests as root|test.sh|root||root||0||uid=0"
  "sudo ./package.sh builds the package as the user|package.sh|root|$user|$user||0|dist/brumalis_1.0.0_amd64.deb|uid=$user_uid HOME=$user_home arguments=-us,-uc,-b"
  "sudo ./package.sh gives back a dist/ root left|package.sh|root|$user|$user|dist|0|Giving dist/ back to $user|uid=$user_uid"
  "the user's ./run.sh says how to mend a build-run/ of root's|run.sh|$user||$user|build-run|1|Run sudo ./run.sh once|"
)

source "$source_dir/tests/scripts/case_report.sh"
for entry in "${cases[@]}"; do
  IFS='|' read -r name script starter sudo_user owner left want_status has expected <<<"$entry"
  tree=$work/tree
  rm -rf "$tree" "$work/installed"
  mkdir -p "$tree/scripts" "$tree/debian"
  cp "$source_dir/run.sh" "$source_dir/test.sh" "$source_dir/package.sh" \
    "$source_dir/CMakeLists.txt" "$tree/"
  cp "$source_dir"/scripts/*.sh "$tree/scripts/"
  cp "$source_dir/debian/control" "$source_dir/debian/changelog" "$tree/debian/"
  chown -R "$owner:" "$tree"
  if [ -n "$left" ]; then
    mkdir -p "$tree/$left/src"
    echo "from an earlier run as root" >"$tree/$left/CMakeCache.txt"
  fi
  if [ "$starter" = root ]; then
    # Root finds the packages missing and installs them; the user finds them in.
    start=(env HOME=/root USER=root LOGNAME=root)
  else
    bash -c 'source "$1/scripts/packages.sh"
      printf "installed %s\n" "${BRUMALIS_BUILD_PACKAGES[@]}" "${BRUMALIS_TEST_PACKAGES[@]}"' \
      packages "$source_dir" >"$work/installed"
    start=(setpriv --reuid="$user_uid" --regid="$user_gid" --init-groups env HOME="$user_home")
  fi
  output=$(cd "$tree" && env -i PATH="$work/bin:/usr/sbin:/usr/bin:/sbin:/bin" "${start[@]}" \
    ${sudo_user:+SUDO_USER=$sudo_user} DISPLAY=:42 \
    XAUTHORITY=/home/someone/.Xauthority WAYLAND_DISPLAY=wayland-7 \
    XDG_RUNTIME_DIR=/run/user/4242 "./$script" 2>&1)
  status=$?
  problems=()
  [ "$status" -eq "$want_status" ] || problems+=("exit status $status, not $want_status")
  [ -z "$has" ] || [[ $output == *"$has"* ]] || problems+=("the output does not say '$has'")
  record=$(cat "$tree/ran" 2>/dev/null)
  for item in $expected; do
    # Not through a pipe: grep -q leaves at its match, and under pipefail the writer's next line
    # into the closed pipe would fail the test.
    grep -qxF -- "$item" <<<"$record" || problems+=("not run with $item")
  done
  if [ "$starter" = root ] && [ "$owner" != root ]; then
    left_of_root=$(find "$tree" -user 0 | sed "s|^$tree/||" | paste -sd ' ')
    [ -z "$left_of_root" ] || problems+=("root's in the tree: $left_of_root")
  fi
  report_case "$name" "$output" "record: $(printf '%s\n' "$record" | paste -sd ' ')"
done
[ "$failures" -eq 0 ]
