#!/usr/bin/env bash
# Set-up, build, then the main job: the shipped sample album built into a local site, and
# the album builder started when there is a display to show it on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
app="$PWD/build/app"
site="${PELMORA_SITE_DIR:-$PWD/build/sample-site}"
echo "== Building the sample album \"Coast\" into $site"
"$app/pelmora-cli" build "$app/samples/Coast.pma" "$site"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${CI:-}" ]; then
  echo "== Starting the album builder"
  exec "$app/pelmora"
fi
echo "(No display: start the album builder later with $app/pelmora)"
