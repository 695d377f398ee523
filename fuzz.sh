#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the ParseNumber fuzzer with clang in fuzz-build/ and runs it for SECONDS seconds.
# Usage: ./fuzz.sh SECONDS [JOBS]   (JOBS > 1 runs that many libFuzzer processes in fork mode)
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 || ! $1 =~ ^[0-9]+$ || $1 -eq 0 ]]; then
  echo "usage: $0 SECONDS [JOBS]" >&2
  exit 2
fi
seconds=$1
jobs=${2:-1}
if [[ ! $jobs =~ ^[0-9]+$ || $jobs -eq 0 ]]; then
  echo "JOBS must be a positive number" >&2
  exit 2
fi

here=$(cd "$(dirname "$0")" && pwd)
build=$here/fuzz-build

if ! command -v clang++ >/dev/null; then
  if [[ $(id -u) -eq 0 ]]; then
    apt-get update && apt-get install -y clang
  else
    echo "clang++ is missing; install it with: sudo apt-get install -y clang" >&2
    exit 1
  fi
fi

cmake -S "$here/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

# libFuzzer adds every new input to the first directory; the saved seeds stay as they are.
mkdir -p "$build/corpus"
cp -n "$here/fuzz/corpus/"* "$build/corpus/"

log=$build/last-run.log
options=(-max_total_time="$seconds" -max_len=4096 -dict="$here/fuzz/number.dict"
  -print_final_stats=1 -artifact_prefix="$build/")
if [[ $jobs -gt 1 ]]; then
  options+=(-fork="$jobs")
fi

status=0
"$build/parse_number_fuzzer" "${options[@]}" "$build/corpus" 2>&1 | tee "$log" || status=$?

if [[ $jobs -gt 1 ]]; then
  # The parent reports the units run by all finished jobs on each "#N: cov:" line.
  runs=$(grep -oE '^#[0-9]+: cov:' "$log" | tail -n 1 | tr -dc '0-9')
else
  runs=$(grep -oE '^Done [0-9]+ runs' "$log" | tr -dc '0-9')
fi
echo "executions: ${runs:-unknown}"
exit "$status"
