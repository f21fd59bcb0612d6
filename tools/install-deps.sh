#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the asset tools need.
# Does nothing when they are all present. Non-interactive; uses sudo when not root.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri
  xvfb xauth
  libstb-dev libbox2d-dev libvorbis-dev
  sox vorbis-tools espeak-ng librsvg2-bin libharfbuzz-bin python3
  libfreetype-dev libharfbuzz-dev libfribidi-dev libthai-dev fonts-noto-core fonts-noto-cjk fonts-comfortaa
  libinih-dev libsodium-dev nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
  libgtest-dev libgmock-dev googletest libbenchmark-dev valgrind
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
