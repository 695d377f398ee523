# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by run.sh and test.sh: installs the Debian packages Brumalis needs, or says how.
# ensure_packages PACKAGE...
#   BRUMALIS_NO_INSTALL=1 skips this step: no package command runs.
#   Without dpkg-query or apt-get it names the packages and returns, so that CMake then names
#   whatever is still missing.

source "${BASH_SOURCE[0]%/*}/packages.sh"

ensure_packages() {
  case "${BRUMALIS_NO_INSTALL:-0}" in
    0 | "") ;;
    *) return 0 ;;
  esac
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "There is no dpkg-query here, so Brumalis cannot tell what is installed. On Debian it" >&2
    echo "needs these packages; install the same under your system's names:" >&2
    name_packages "$@" >&2
    echo "Going on to configure: CMake names anything that is still missing." >&2
    return 0
  fi
  local -A present=()
  local status name provides item first
  local provided=()
  # A name counts when a package of that name is installed or an installed one provides it:
  # Debian 13's qt6-base-dev provides libqt6opengl6-dev, which is no package of its own there.
  while read -r status name provides; do
    [ "$status" = installed ] || continue
    present[$name]=1
    IFS=, read -ra provided <<<"$provides"
    for item in "${provided[@]}"; do
      read -r first _ <<<"$item"
      [ -z "$first" ] || present[$first]=1
    done
  done < <(dpkg-query -W -f='${db:Status-Status} ${Package} ${Provides}\n' 2>/dev/null)
  local missing=()
  local package
  for package in "$@"; do
    [ -n "${present[$package]:-}" ] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "There is no apt-get here, so Brumalis cannot install what it misses:" >&2
    name_packages "${missing[@]}" >&2
    echo "Going on to configure: CMake names anything that is still missing." >&2
    return 0
  fi
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  else
    local install="apt-get install -y --no-install-recommends ${missing[*]}"
    echo "Brumalis needs these packages first. As root, run:" >&2
    echo "  apt-get update && $install" >&2
    if command -v sudo >/dev/null 2>&1; then
      echo "or, with sudo:" >&2
      echo "  sudo apt-get update && sudo $install" >&2
      echo "or let this script install them through sudo; it still builds and runs as you:" >&2
      echo "  sudo $0" >&2
    fi
    exit 1
  fi
}

# configure_and_build BUILD_DIR [CMAKE_ARGUMENT...]
# BRUMALIS_WERROR=ON turns every compiler warning into an error (CI builds that way).
configure_and_build() {
  local dir=$1
  shift
  check_build_folder "$dir"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="${BRUMALIS_WERROR:-OFF}" "$@"
  cmake --build "$dir" --parallel
}

# check_build_folder BUILD_DIR: stops with what to do when the folder holds files that are not
# ours, as an earlier run as root (before run.sh and test.sh handed sudo runs back to the user)
# left them; CMake would only say that it cannot write its cache.
check_build_folder() {
  local dir=$1
  [ -d "$dir" ] && [ "$(id -u)" -ne 0 ] || return 0
  [ -n "$(find "$dir" ! -user "$(id -u)" -print -quit 2>/dev/null)" ] || return 0
  echo "$dir/ holds files that are not yours, left by a run as root." >&2
  echo "Run sudo $0 once: under sudo it gives them back to you. Or remove them: sudo rm -rf $dir" >&2
  exit 1
}
