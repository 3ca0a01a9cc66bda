#!/usr/bin/env bash
# Set-up, build, then every test: the engine's, the windows' and the end-to-end ones.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# The window tests and the embedded browser write caches: keep them out of the user's home.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CACHE_HOME="$scratch/cache" XDG_CONFIG_HOME="$scratch/config"
export QT_QPA_PLATFORM=offscreen
ctest --preset default -j "$(nproc)"
