#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders packaging/icons/brumalis-SIZE.png from packaging/brumalis.svg for the sizes the
# desktop's icon theme looks for; run it after changing the drawing, and commit the pictures.
# The 32 x 32 icon is packaging/brumalis.png itself, drawn by hand for that size (the window's
# icon too), so it is not rendered. Needs rsvg-convert (Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging"
for size in 16 22 24 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" brumalis.svg --output "icons/brumalis-$size.png"
done
