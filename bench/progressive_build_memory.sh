#!/usr/bin/env bash
# Peak memory of a local build of progressive 24-megapixel photos on 8 workers. Each such
# photo is decoded with the coefficients of the whole picture in memory (about 70 MB), so
# the decodes in flight are what sets the peak. Target: under 800 MB for 200 photos
# (bench/progressive_build_workers.sh gives the time on 8 workers against 1).
# Usage: bench/progressive_build_memory.sh [BUILD_DIR] [PICTURES] [REFERENCE_BUILD_DIR]
#   (defaults: build, 200; with a reference build, its pelmora-cli is measured beside)
# Needs cjpeg, ImageMagick's convert, GNU time, python3, and 8 processors.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
count=${2:-200}
reference=${3:+$(cd "$3" && pwd)}
cli="$build/app/pelmora-cli"
[ -x "$cli" ] || { echo "missing $cli: build the target pelmora-cli" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Four progressive scenes, linked (not copied) to make up the album.
mkdir -p photos app/themes/plain config
for seed in 1 2 3 4; do
  convert -size 750x500 -seed "$seed" plasma:fractal -blur 0x1 -resize '6000x4000!' \
    -seed "$((seed + 20))" -attenuate 0.4 +noise Gaussian ppm:- | cjpeg -quality 90 -progressive > "scene$seed.jpg"
done
for ((i = 0; i < count; i++)); do ln "scene$((i % 4 + 1)).jpg" "photos/$(printf 'photo%03d.jpg' "$i")"; done
printf '[Main]\r\nName=Plain\r\n' > app/themes/plain/this.theme
export XDG_CONFIG_HOME="$work/config"
"$cli" --app-dir app new album.pma --title Bench --section Photos photos > /dev/null
echo "$count progressive photos of 6000 x 4000 ($(stat -c %s scene1.jpg) bytes each)"

peak() {  # CLI: the build's maximum resident set, in MB
  /usr/bin/time -v taskset -c 0-7 "$1" --app-dir app build album.pma site 2>&1 >/dev/null |
    awk '/Maximum resident set size/ {printf "%.0f", $6 / 1024}'
}
echo "pelmora-cli build, 8 processors: peak $(peak "$cli") MB   (target: under 800 MB)"
if [ -n "$reference" ]; then
  echo "reference build:                 peak $(peak "$reference/app/pelmora-cli") MB"
fi
