#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Lumo need, and only
# those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-webengine-dev libqt6webenginecore6-bin
    libgl-dev libx11-dev
    libqt6sql6-sqlite
    qt6-translations-l10n xvfb xauth dbus fonts-wqy-microhei xdg-utils
)
if [[ "${1:-}" == "--test" ]]; then
    # The fuzzers and sanitizer builds, the whole-process benchmark with the window
    # manager it runs under, the checkers of the desktop entry and the AppStream
    # metainfo, and the desktop's accessibility bus and registry, which the screen-reader
    # test starts (at-spi2-core). libclang-rt-dev is the sanitizer and fuzzer runtime of
    # the release's own clang (14 on Debian 12, 19 on Debian 13).
    packages+=(clang libclang-rt-dev python3 openbox desktop-file-utils appstream at-spi2-core)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"
