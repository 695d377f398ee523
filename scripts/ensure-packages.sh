# Sourced by run.sh and test.sh: installs the Debian packages Brumalis needs, or says how.
# ensure_packages PACKAGE...

ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Brumalis needs these packages first:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
}

# What building and running the program takes (with Qt's own texts in the system's language).
BRUMALIS_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev libx11-dev
  libgl1-mesa-dri fonts-liberation fonts-dejavu-core qt6-translations-l10n
)
# What the test suite adds: GoogleTest, and a virtual display with Mesa's software renderer.
BRUMALIS_TEST_PACKAGES=(googletest libgtest-dev xvfb xauth x11-utils)

# BRUMALIS_WERROR=ON turns every compiler warning into an error (CI builds that way).
configure_and_build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="${BRUMALIS_WERROR:-OFF}"
  cmake --build build --parallel
}
