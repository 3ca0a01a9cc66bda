#!/usr/bin/env bash
# A local build of an album of 12-megapixel photos in Modern pages against the same build
# in Classic pages, both by pelmora-cli in the same session on the same 2 processors
# (taskset), so the ratio holds on any machine. Modern pages add a page per picture, the
# thumbnails at twice their width and two copies for screens (1280 and 2560 pixels wide).
# Target: the Modern build at most 1.4 times the Classic one.
# PELMORA_BENCH_CPUS picks the two processors (default 0,1); pick idle ones.
# Usage: bench/modern_vs_classic_build.sh [BUILD_DIR] [PICTURES]   (defaults: build, 200)
# Needs hyperfine, cjpeg, ImageMagick's convert, taskset, python3.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")" && pwd)

build=$(cd "${1:-build}" && pwd)
count=${2:-200}
cli="$build/app/pelmora-cli"
[ -x "$cli" ] || { echo "missing $cli: build the target pelmora-cli" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=bench/bench_photos.sh
source "$bench_dir/bench_photos.sh"

cpus=${PELMORA_BENCH_CPUS:-0,1}
make_bench_photos "$count"
export XDG_CONFIG_HOME="$work/config"
"$cli" --app-dir app new classic.pma --title Bench --section Photos photos > /dev/null
"$cli" --app-dir app new modern.pma --title Bench --page-style modern --section Photos photos > /dev/null
echo "$count photos of 4000 x 3000, $(du -sh photos | cut -f1) in all; thumbnails 200 pixels wide"

hyperfine -N --warmup 1 --runs 3 --export-json times.json \
  -n classic "taskset -c $cpus $cli --app-dir app build classic.pma site-classic" \
  -n modern "taskset -c $cpus $cli --app-dir app build modern.pma site-modern"
[ -f "site-modern/Photos/d$((count - 1))-2x.jpg" ] || { echo "the Modern build made no screen copies" >&2; exit 1; }
echo "Modern site: $(du -sh site-modern | cut -f1), Classic site: $(du -sh site-classic | cut -f1)"
python3 - <<'PY'
import json
runs = {r["command"]: r["median"] for r in json.load(open("times.json"))["results"]}
print(f"classic build: {runs['classic']:.2f} s   modern build: {runs['modern']:.2f} s   "
      f"modern / classic = {runs['modern'] / runs['classic']:.2f}   (target: at most 1.4)")
PY
