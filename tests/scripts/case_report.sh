# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the script tests: one line per case of their tables, and what went wrong in full.
# report_case NAME OUTPUT [LINE...]: with `problems` set by the caller; counts in `failures`.
failures=0

report_case() {
  local name=$1 output=$2
  shift 2
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $name"
    return
  fi
  failures=$((failures + 1))
  echo "FAIL: $name"
  printf '  %s\n' "${problems[@]}"
  [ $# -eq 0 ] || printf '  %s\n' "$@"
  echo "  output was:"
  printf '%s\n' "$output" | sed 's/^/    /'
}
