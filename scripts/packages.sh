# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by ensure-packages.sh: the Debian packages Brumalis needs and what each is for, so
# that a system without apt can be told what to look for under its own names.

# What building and running the program takes: Qt with its OpenGL module (Qt Charts needs it)
# and its SVG module (the fog curve saved as SVG), Xlib for the view's own X connection, Qt's
# Wayland platform for Wayland desktops, and Qt's own texts in the system's language.
BRUMALIS_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-svg-dev qt6-wayland qt6-translations-l10n
  libgl-dev libglu1-mesa-dev libx11-dev libxkbcommon-dev libgl1-mesa-dri
  fonts-liberation fonts-dejavu-core
)
# What the test suite and the benchmark add: GoogleTest, XTest input, a virtual X display with
# Mesa's software renderer, a headless Wayland compositor, Qt's GTK platform theme for a dark
# desktop (GTK's own Adwaita in its dark variant), qt6ct for high-contrast desktops, a window
# manager for the curve window, and GLUT to build the program the inspector copies.
BRUMALIS_TEST_PACKAGES=(
  googletest libgtest-dev libxtst-dev xvfb xauth x11-utils locales weston qt6-gtk-platformtheme qt6ct
  openbox freeglut3-dev
)

declare -A BRUMALIS_PACKAGE_CONTENTS=(
  [g++]="the C++ compiler"
  [cmake]="CMake, the build system"
  [ninja-build]="Ninja, the build tool CMake drives"
  [pkg-config]="pkg-config, which CMake asks where some libraries are"
  [qt6-base-dev]="Qt 6 Core, Gui and Widgets headers"
  [libqt6opengl6-dev]="Qt 6 OpenGL headers, which Qt Charts needs"
  [qt6-charts-dev]="Qt 6 Charts headers, for the fog curve window"
  [qt6-svg-dev]="Qt 6 SVG headers, for the fog curve saved as SVG"
  [qt6-wayland]="Qt 6 Wayland platform, for Wayland desktops"
  [qt6-translations-l10n]="Qt 6's own texts in your language"
  [libgl-dev]="OpenGL headers"
  [libglu1-mesa-dev]="GLU headers"
  [libx11-dev]="Xlib headers, for the view's own X connection"
  [libxkbcommon-dev]="xkbcommon headers, which Qt's headers include"
  [libgl1-mesa-dri]="Mesa's OpenGL drivers, the software renderer among them"
  [fonts-liberation]="Liberation fonts"
  [fonts-dejavu-core]="DejaVu fonts"
  [googletest]="GoogleTest sources"
  [libgtest-dev]="GoogleTest headers and libraries"
  [libxtst-dev]="XTest headers, for the tests' mouse and keyboard input"
  [xvfb]="Xvfb, the tests' virtual X display, and xvfb-run"
  [xauth]="xauth, which xvfb-run needs"
  [x11-utils]="xdpyinfo, to ask whether a display answers"
  [locales]="locale data, for the German decimal comma tests"
  [weston]="Weston, the Wayland compositor of the Wayland test"
  [qt6-gtk-platformtheme]="Qt 6's GTK platform theme, for the dark and GTK desktop tests"
  [qt6ct]="qt6ct, Qt's colour scheme tool, for the high-contrast desktop test"
  [freeglut3-dev]="GLUT headers and library, to build the C program the inspector copies"
  [xdotool]="xdotool, for scripted clicks and keys"
  [imagemagick]="ImageMagick's import, to take the screenshot"
  [openbox]="Openbox, the window manager of the curve window test and the screenshots"
)

# name_packages PACKAGE...: one line each, with what it contains where that is known.
name_packages() {
  local package
  for package in "$@"; do
    if [ -n "${BRUMALIS_PACKAGE_CONTENTS[$package]:-}" ]; then
      echo "  $package (${BRUMALIS_PACKAGE_CONTENTS[$package]})"
    else
      echo "  $package"
    fi
  done
}
