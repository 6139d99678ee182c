#!/usr/bin/env bash
# Configures and builds one build directory: scripts/build.sh <build-dir> [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

builddir="${1:-build}"
shift || true
jobs="${ZUNO_JOBS:-2}"

mkdir -p "$builddir"
cmake -S . -B "$builddir" "$@" >"$builddir/configure.log" 2>&1 || {
    cat "$builddir/configure.log" >&2
    exit 1
}
cmake --build "$builddir" -j "$jobs"
