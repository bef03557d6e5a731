#!/usr/bin/env bash
# Installs what building, running and testing Gridvane needs on Debian 12,
# skipping what is already there. Runs apt-get through sudo when not root.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config gettext
  qt6-base-dev qt6-svg-dev libqt6svg6 libgl-dev qt6-translations-l10n libcups2-dev
  # formatting and the naming check: CI calls these versions by name, so that they do not
  # change with the machine
  clang-format-14 clang-tidy-14
  # tests, benchmarks and fuzzing
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick openbox xclip
  # printing
  fonts-liberation cups cups-client printer-driver-cups-pdf poppler-utils ghostscript
  # the window's face: Tahoma, metric-compatible
  fonts-wine
  # packaging checks
  desktop-file-utils appstream shared-mime-info dpkg-dev file groff-base
  # comparison solver for the benchmarks
  qqwing
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
