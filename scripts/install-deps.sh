#!/usr/bin/env bash
# Installs the Debian 12 packages Brambleway needs to build, run and test.
# Only missing packages are installed; sudo is used when not running as root.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools
    libqt6webenginecore6-bin libqt6sql6-sqlite libqt6svg6 qt6-l10n-tools
    qt6-pdf-dev qt6-declarative-dev qt6-svg-dev
    libgl-dev libicu-dev libsqlite3-dev libfontconfig-dev
    fonts-noto-cjk
    qt6-translations-l10n
    iproute2 util-linux python3
    desktop-file-utils appstream dpkg-dev groff-base
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
