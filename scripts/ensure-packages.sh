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
    local install="apt-get install -y --no-install-recommends ${missing[*]}"
    echo "Brumalis needs these packages first. As root, run:" >&2
    echo "  apt-get update && $install" >&2
    if command -v sudo >/dev/null 2>&1; then
      echo "or, with sudo:" >&2
      echo "  sudo apt-get update && sudo $install" >&2
    fi
    exit 1
  fi
}

# What building and running the program takes: Qt with its OpenGL module (Qt Charts needs it),
# Xlib for the view's own X connection, Qt's Wayland platform for Wayland desktops, and Qt's
# own texts in the system's language.
BRUMALIS_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-wayland qt6-translations-l10n
  libgl-dev libglu1-mesa-dev libx11-dev libxkbcommon-dev libgl1-mesa-dri
  fonts-liberation fonts-dejavu-core
)
# What the test suite and the benchmark add: GoogleTest, XTest input, a virtual X display with
# Mesa's software renderer, a headless Wayland compositor, and Qt's GTK platform theme for a
# dark desktop (GTK's own Adwaita in its dark variant).
BRUMALIS_TEST_PACKAGES=(
  googletest libgtest-dev libxtst-dev xvfb xauth x11-utils locales weston qt6-gtk-platformtheme
)

# configure_and_build BUILD_DIR [CMAKE_ARGUMENT...]
# BRUMALIS_WERROR=ON turns every compiler warning into an error (CI builds that way).
configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="${BRUMALIS_WERROR:-OFF}" "$@"
  cmake --build "$dir" --parallel
}
