#!/usr/bin/env bash
# Installs what building, running and testing need on a fresh Debian machine.
set -euo pipefail
packages=(cmake g++ g++-multilib make libgtest-dev libgmock-dev libncurses-dev libcli11-dev
          tmux ncurses-term clang-format dosbox mtools libpng-dev zlib1g-dev console-data
          libvterm-dev pkg-config clang-14 libclang-rt-14-dev xvfb xdotool man-db
          dpkg-dev file libsdl2-2.0-0 libbenchmark-dev dialog whiptail lintian)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
