# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by run.sh and test.sh. Started through sudo, they install packages as root and then
# build and run as the user who called sudo, so that the tree stays theirs and no window runs
# as root. Started as plain root (CI, a container), they stay root.
# continue_as_calling_user SCRIPT [ARGUMENT...]
#   Under sudo, hands back to the user what earlier runs as root left in the build folders and
#   runs SCRIPT ARGUMENT... again as that user, with the package step done; it does not return.
#   Otherwise it returns at once.

# The folders run.sh, test.sh, test.sh --sanitize and package.sh build in.
BRUMALIS_BUILD_FOLDERS=(build-run build build-asan dist)

continue_as_calling_user() {
  [ "$(id -u)" -eq 0 ] || return 0
  local user=${SUDO_USER:-}
  [ -n "$user" ] && [ "$user" != root ] || return 0
  local entry
  if ! entry=$(getent passwd "$user"); then
    echo "sudo names the user '$user', whom this system does not know." >&2
    exit 1
  fi
  local uid gid home
  IFS=: read -r _ _ uid gid _ home _ <<<"$entry"
  # A second name for root is root.
  [ "$uid" -ne 0 ] || return 0
  if ! command -v setpriv >/dev/null 2>&1; then
    echo "There is no setpriv (util-linux) here to build as $user; run this as root itself." >&2
    exit 1
  fi
  local as_user=(setpriv --reuid="$uid" --regid="$gid" --init-groups)
  if ! "${as_user[@]}" test -w . ; then
    echo "$user cannot write to $PWD, so Brumalis cannot build there as $user." >&2
    echo "Give the tree to $user (chown -R $user: $PWD) or run without sudo, as root itself." >&2
    exit 1
  fi
  local folder
  for folder in "${BRUMALIS_BUILD_FOLDERS[@]}"; do
    if [ -e "$folder" ] && [ -n "$(find "$folder" -user 0 -print -quit)" ]; then
      echo "Giving $folder/ back to $user: a run as root left files of root's in it."
      find "$folder" -user 0 -exec chown -h "$uid:$gid" {} +
    fi
  done
  # sudo keeps DISPLAY and XAUTHORITY but drops the session's runtime folder, which Qt and
  # Wayland look for; it sets HOME, USER and LOGNAME to root's.
  if [ -z "${XDG_RUNTIME_DIR:-}" ] && [ -d "/run/user/$uid" ]; then
    export XDG_RUNTIME_DIR="/run/user/$uid"
  fi
  exec "${as_user[@]}" env HOME="$home" USER="$user" LOGNAME="$user" BRUMALIS_NO_INSTALL=1 "$@"
}
