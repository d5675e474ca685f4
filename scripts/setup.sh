#!/usr/bin/env bash
# Installs what building, running and testing Ondalis needs on Debian 12,
# then configures and builds the project into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake git pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  fonts-liberation2 fonts-dejavu-core
  poppler-utils xvfb xauth openbox xdotool x11-utils dbus-daemon
  help2man desktop-file-utils appstream dpkg-dev file
  libhamlib-dev libhamlib-utils libgeographiclib-dev libsqlite3-dev marble-qt-data
  clang libclang-rt-dev llvm openssl
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE="${ONDALIS_BUILD_TYPE:-RelWithDebInfo}"
cmake --build build -j"$(nproc)"
