#!/usr/bin/env bash
# Builds the shipped sample albums and an album of 100 photos in Modern pages with pelmora-cli
# and checks the sites as browsers and page checkers see them (checkers/check_modern_site.mjs:
# the Nu Html Checker, axe-core and the layout in Chromium, Lighthouse on the big album).
#   modern_site_test.sh PELMORA_CLI APP_DIR
set -euo pipefail
cli=$1
app=$2
here=$(cd "$(dirname "$0")" && pwd)
checkers=$here/checkers
[ -d "$checkers/node_modules/vnu-jar" ] || { echo "the page checkers are not installed: run scripts/setup.sh" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache

# The album file names its own page style: the samples become Modern by one added line.
modern_copy() {
  sed 's/^\[Album\]\r$/[Album]\r\npagestyle=modern\r/' "$1" >"$2"
}
for sample in Coast Countryside; do
  modern_copy "$app/samples/$sample.pma" "$work/$sample.pma"
  grep -q '^pagestyle=modern' "$work/$sample.pma"
  "$cli" build "$work/$sample.pma" "$work/$sample-site" >/dev/null
  node "$checkers/check_modern_site.mjs" "$work/$sample-site"
done

# 100 photos in one section (the sample photos again and again), paged 30 a page.
mkdir "$work/photos"
n=0
while [ $n -lt 100 ]; do
  for photo in "$app"/samples/Coast/*/*.jpg; do
    [ $n -lt 100 ] || break
    cp "$photo" "$work/photos/$(printf 'photo-%03d.jpg' $n)"
    n=$((n + 1))
  done
done
"$cli" new "$work/Many.pma" --title "One hundred photos" --page-style modern --section Many "$work/photos" >/dev/null
"$cli" build "$work/Many.pma" "$work/many-site" >/dev/null
node "$checkers/check_modern_site.mjs" "$work/many-site" --lighthouse
