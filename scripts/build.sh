#!/usr/bin/env bash
# Set-up and build: installs what is missing, configures and builds everything.
# Usage: build.sh [PRESET]   a configure preset of CMakePresets.json (default: default)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
