#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need; does nothing when all are present.
set -euo pipefail

# Every Debian package the project needs, in one place. Add new ones here.
PACKAGES="build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev clang clang-format libclang-rt-14-dev
libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev fonts-freefont-ttf xvfb xdotool
imagemagick sox python3-pil python3-numpy python3-geopandas python3-matplotlib libcli11-dev"

missing=()
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "Missing packages and no root rights: please install ${missing[*]}" >&2
    exit 1
fi

# dpkg may be locked by another installer for a while; wait for it instead of failing.
for attempt in 1 2 3 4 5 6 7 8 9 10; do
    if $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"; then
        exit 0
    fi
    echo "apt-get failed (attempt $attempt), retrying in 15 seconds" >&2
    sleep 15
done
echo "Could not install: ${missing[*]}" >&2
exit 1
