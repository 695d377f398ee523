# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by package.sh: what the Debian package is built from, read from debian/control,
# debian/changelog and CMakeLists.txt, which keeps the one version.

# debian_build_depends CONTROL: the packages a build of the binary packages needs, one a line:
# the first choice of each, without versions, architectures, profiles or ':native'.
debian_build_depends() {
  awk '
    /^#/ { next }
    /^[^ \t]/ {
      field = tolower($0)
      sub(/:.*/, "", field)
      inside = field ~ /^build-depends(-arch|-indep)?$/
      if (inside) { sub(/^[^:]*:/, ""); print }
      next
    }
    inside { print }
  ' "$1" | tr ',' '\n' | sed -e 's/|.*//' -e 's/[[(<].*//' -e 's/:[a-z]*//' -e 's/[[:space:]]//g' |
    sed '/^$/d'
}

# cmake_version CMAKELISTS: the VERSION of its project().
cmake_version() {
  sed -n 's/^project(.*[[:space:]]VERSION[[:space:]]\{1,\}\([0-9][0-9.]*\).*/\1/p' "$1" | head -n 1
}

# changelog_upstream_version CHANGELOG: the version of the newest entry, without an epoch or a
# Debian revision.
changelog_upstream_version() {
  local version
  version=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$1")
  version=${version#*:}
  case $version in
    *-*) version=${version%-*} ;;
  esac
  echo "$version"
}

# check_changelog_version CMAKELISTS CHANGELOG: fails, saying what to do, unless the newest
# changelog entry is of the version CMakeLists.txt names.
check_changelog_version() {
  local project changelog
  project=$(cmake_version "$1")
  changelog=$(changelog_upstream_version "$2")
  if [ -z "$project" ]; then
    echo "$1 names no VERSION in project(): it is where the version is kept." >&2
    return 1
  fi
  if [ "$project" != "$changelog" ]; then
    echo "$1 says version $project, but the newest entry of $2 is '${changelog}'." >&2
    echo "Add an entry for $project to $2 (dch -v $project, or by hand) and build again." >&2
    return 1
  fi
}
