#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What test.sh --sanitize preloads: the compiler's own ASan runtime and Mesa's software driver
# where the compiler or LIBGL_DRIVERS_PATH finds it, or a clear stop when either is missing.
# A stand-in compiler answers -print-file-name from a made-up system folder.
# sanitizer_preload_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
system=$work/system
mkdir -p "$system/gcc" "$system/lib/dri" "$system/other/dri" "$system/empty"
touch "$system/gcc/libasan.so" "$system/lib/dri/swrast_dri.so" "$system/other/dri/swrast_dri.so"
# As a merged /usr has it: the folder the compiler names is a link to the real one.
ln -s lib "$system/lib-link"
# STAND_IN_FOUND names the files the compiler finds, as NAME=PATH, ';' between them; for any
# other name it answers with the name itself, as GCC does.
cat >"$work/c++" <<'STAND_IN'
#!/bin/bash
name=${1#-print-file-name=}
IFS=';' read -ra found <<<"$STAND_IN_FOUND"
for item in "${found[@]}"; do
  [ "${item%%=*}" != "$name" ] || { echo "${item#*=}"; exit 0; }
done
echo "$name"
STAND_IN
chmod +x "$work/c++"
asan="libasan.so=$system/gcc/libasan.so"
driver="dri/swrast_dri.so=$system/lib/dri/swrast_dri.so"
linked="dri/swrast_dri.so=$system/lib-link/dri/swrast_dri.so"

# name | what the compiler finds | LIBGL_DRIVERS_PATH | exit status | output
cases=(
  "both where the compiler finds them|$asan;$driver||0|$system/gcc/libasan.so $system/lib/dri/swrast_dri.so"
  "the driver's folder as it really is|$asan;$linked||0|$system/gcc/libasan.so $system/lib/dri/swrast_dri.so"
  "LIBGL_DRIVERS_PATH's first folder before the compiler's|$asan;$driver|$system/other/dri:$system/lib/dri|0|$system/gcc/libasan.so $system/other/dri/swrast_dri.so"
  "a compiler without the runtime|$driver||1|has no ASan runtime"
  "no driver where the compiler looks|$asan||1|There is no Mesa software driver"
  "no driver where LIBGL_DRIVERS_PATH says|$asan;$driver|$system/empty|1|There is no Mesa software driver"
)
source "$source_dir/tests/scripts/case_report.sh"
for entry in "${cases[@]}"; do
  IFS='|' read -r name found drivers want_status want <<<"$entry"
  output=$(cd "$work" && STAND_IN_FOUND="$found" LIBGL_DRIVERS_PATH="$drivers" \
    "$source_dir/scripts/sanitizer-preload.sh" "$work/c++" 2>&1)
  status=$?
  problems=()
  [ "$status" = "$want_status" ] || problems+=("exit status $status, not $want_status")
  if [ "$want_status" = 0 ]; then
    [ "$output" = "$want" ] || problems+=("printed '$output', not '$want'")
  else
    [[ $output == *"$want"* ]] || problems+=("the output does not say '$want'")
  fi
  report_case "$name" "$output"
done
[ "$failures" -eq 0 ]
