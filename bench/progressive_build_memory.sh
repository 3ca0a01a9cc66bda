#!/usr/bin/env bash
# Peak memory of a local build of progressive 24-megapixel photos on 8 workers. Each such
# photo is decoded with the coefficients of the whole picture in memory (about 70 MB), so
# the decodes in flight are what sets the peak. Target: under 800 MB for 200 photos
# (bench/progressive_build_workers.sh gives the time on 8 workers against 1).
# Usage: bench/progressive_build_memory.sh [BUILD_DIR] [PICTURES] [REFERENCE_BUILD_DIR]
#   (defaults: build, 200; with a reference build, its pelmora-cli is measured beside)
# Needs cjpeg, ImageMagick's convert, GNU time, python3, and 8 processors.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")" && pwd)

build=$(cd "${1:-build}" && pwd)
count=${2:-200}
reference=${3:+$(cd "$3" && pwd)}
cli="$build/app/pelmora-cli"
[ -x "$cli" ] || { echo "missing $cli: build the target pelmora-cli" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# shellcheck source=bench/bench_photos.sh
source "$bench_dir/bench_photos.sh"
make_progressive_bench_photos "$count"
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
