#!/usr/bin/env bash
# Set-up, build, then the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
app=build/app
work=$(mktemp -d)
echo "== A small album round trip through pelmora-cli (in $work)"
"$app/pelmora-cli" new "$work/Trip.pma" --title "A short trip" 2>/dev/null || true
