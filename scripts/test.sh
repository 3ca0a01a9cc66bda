#!/usr/bin/env bash
# Set-up, build, then every test: the engine's, the windows' and the end-to-end ones.
# Usage: test.sh [PRESET [CTEST ARGUMENTS...]]   PRESET names a configure and test preset of
# CMakePresets.json (default: default; fast, screenshots, ci and asan are others).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
configure=$preset
case "$preset" in fast | screenshots) configure=default ;; esac
bash scripts/build.sh "$configure"
# The window tests and the embedded browser write caches: keep them out of the user's home.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CACHE_HOME="$scratch/cache" XDG_CONFIG_HOME="$scratch/config"
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" -j "$(nproc)" "$@"
