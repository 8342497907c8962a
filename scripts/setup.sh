#!/usr/bin/env bash
# Installs what Keldoran needs to build, run and test on Debian.
# As root it installs missing packages with apt-get; otherwise it prints the
# apt-get line to run and stops.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libpng-dev
  binutils-mingw-w64-x86-64
  fonts-dejavu-core xfonts-75dpi xfonts-100dpi
  fonts-comic-neue
  libx11-dev libxcb1-dev libxcb-shm0-dev libxcb-randr0-dev libxcb-xinerama0-dev libxcb-xkb-dev
  libxkbcommon-dev libxkbcommon-x11-dev libxcb-screensaver0-dev
  libxcb-shape0-dev libxcb-composite0-dev
  xserver-xorg-core xserver-xorg-video-dummy
  xvfb xdotool imagemagick x11-utils x11-xserver-utils
  openbox xserver-xephyr xscreensaver xscreensaver-data-extra xsecurelock gdb
  dpkg-dev file lintian mandoc
  clang libclang-rt-14-dev
  libwayland-dev libwayland-bin wayland-protocols
  sway weston grim wtype wayland-utils swaylock
)

# The Win32 build (keldoran.scr) and Wine to test it, without Wine's
# recommends (a 32-bit Wine, GL, sound and media plug-ins are not needed).
lean_packages=(
  g++-mingw-w64-x86-64
  libxml2-utils wine wine64 fonts-wine libxrender1 libxrandr2 libxi6 libxcursor1 libxfixes3
)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
missing_lean=()
for package in "${lean_packages[@]}"; do
  installed "$package" || missing_lean+=("$package")
done

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_lean[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Keldoran needs these Debian packages. Install them with:" >&2
  [ ${#missing[@]} -eq 0 ] || echo "  sudo apt-get install -y ${missing[*]}" >&2
  [ ${#missing_lean[@]} -eq 0 ] ||
    echo "  sudo apt-get install -y --no-install-recommends ${missing_lean[*]}" >&2
  exit 1
fi

# apt-get's own progress shows: a newcomer can tell a long install from a hang.
say() { echo "== $*" >&2; }
export DEBIAN_FRONTEND=noninteractive
say "Updating the package lists (apt-get update)"
apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  say "Installing ${#missing[@]} packages: ${missing[*]}"
  apt-get install -y -q "${missing[@]}"
fi
if [ ${#missing_lean[@]} -gt 0 ]; then
  say "Installing ${#missing_lean[@]} packages without their recommends: ${missing_lean[*]}"
  apt-get install -y -q --no-install-recommends "${missing_lean[@]}"
fi
