#!/usr/bin/env bash
# Installs what Keldoran needs to build, run and test on Debian.
# As root it installs missing packages with apt-get; otherwise it prints the
# apt-get line to run and stops.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libpng-dev libsdl2-dev
  binutils-mingw-w64-x86-64
  fonts-dejavu-core xfonts-75dpi xfonts-100dpi
  fonts-comic-neue
  xvfb xdotool imagemagick x11-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Keldoran needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
