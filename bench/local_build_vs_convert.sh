#!/usr/bin/env bash
# A local build of a 200-picture album of 12-megapixel photos by pelmora-cli, against
# ImageMagick's "convert -sample" making the same 200-pixel thumbnails one picture at a
# time. Both run in the same session on the same 2 processors (taskset -c 0,1), so the
# ratio holds on any machine. Target: the build at least 7 times faster.
# (Sections of 5 against two large ones: small_sections_build.sh.)
# PELMORA_BENCH_CPUS picks the two processors (default 0,1); pick idle ones.
# PELMORA_BENCH_BEFORE names a second build folder (an older version, say) whose builds
# run in the same session, so that both are measured against the same reference.
# Usage: bench/local_build_vs_convert.sh [BUILD_DIR] [PICTURES]   (defaults: build, 200)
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

# Photo-like pictures of 4000 x 3000 (bench_photos.sh).
cpus=${PELMORA_BENCH_CPUS:-0,1}
make_bench_photos "$count"
export XDG_CONFIG_HOME="$work/config"
"$cli" --app-dir app new album.pma --title Bench --section Photos photos > /dev/null
echo "$count photos of 4000 x 3000, $(du -sh photos | cut -f1) in all; thumbnails 200 pixels wide"

# The reference: one convert per picture, one after another, as a plain loop would.
cat > convert_all.sh <<'SH'
#!/bin/sh
mkdir -p ref
i=0
for photo in photos/*.jpg; do
  convert "$photo" -sample 200x "ref/$i-t.jpg"
  i=$((i + 1))
done
SH
chmod +x convert_all.sh

builds=(-n pelmora "taskset -c $cpus $cli --app-dir app build album.pma site")
if [ -n "${PELMORA_BENCH_BEFORE:-}" ]; then
  before=$(cd "$PELMORA_BENCH_BEFORE" && pwd)/app/pelmora-cli
  [ -x "$before" ] || { echo "missing $before" >&2; exit 1; }
  builds+=(-n before-pelmora "taskset -c $cpus $before --app-dir app build album.pma site-before")
fi
hyperfine -N --warmup 1 --runs 3 --export-json times.json -n convert "taskset -c $cpus ./convert_all.sh" "${builds[@]}"
[ -f site/Photos/$((count - 1))-t.jpg ] || { echo "the build made no thumbnails" >&2; exit 1; }
python3 - <<'PY'
import json
runs = {r["command"]: r for r in json.load(open("times.json"))["results"]}
ref = runs["convert"]["median"]
print(f"convert -sample one by one: {ref:.2f} s")
for prefix in ("before-", ""):
    if prefix + "pelmora" not in runs:
        continue
    label = "before: " if prefix else ""
    build = runs[prefix + "pelmora"]["median"]
    print(f"{label}pelmora-cli build: {build:.2f} s   convert / build = {ref / build:.2f}   (target: at least 7)")
PY
