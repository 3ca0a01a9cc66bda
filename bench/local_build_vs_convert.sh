#!/usr/bin/env bash
# A local build of a 200-picture album of 12-megapixel photos by pelmora-cli, against
# ImageMagick's "convert -sample" making the same 200-pixel thumbnails one picture at a
# time. Both run in the same session on the same 2 processors (taskset -c 0,1), so the
# ratio holds on any machine. Target: the build at least 3 times faster.
# Usage: bench/local_build_vs_convert.sh [BUILD_DIR] [PICTURES]   (defaults: build, 200)
# Needs hyperfine, cjpeg, ImageMagick's convert, taskset, python3.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
count=${2:-200}
cli="$build/app/pelmora-cli"
[ -x "$cli" ] || { echo "missing $cli: build the target pelmora-cli" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Photo-like pictures: plasma landscapes enlarged to 4000 x 3000 with sensor noise,
# encoded by cjpeg at quality 90. Eight different scenes, repeated to make up the album:
# every file is decoded whole all the same.
mkdir -p photos app/themes/plain app/preview config
for seed in 1 2 3 4 5 6 7 8; do
  convert -size 500x375 -seed "$seed" plasma:fractal -blur 0x1 -resize '4000x3000!' \
    -seed "$((seed + 20))" -attenuate 0.4 +noise Gaussian ppm:- | cjpeg -quality 90 > "scene$seed.jpg"
done
for ((i = 0; i < count; i++)); do
  cp "scene$((i % 8 + 1)).jpg" "photos/$(printf 'photo%03d.jpg' "$i")"
done
printf '[Main]\r\nName=Plain\r\n' > app/themes/plain/this.theme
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

hyperfine -N --warmup 1 --runs 3 --export-json times.json \
  -n pelmora "taskset -c 0,1 $cli --app-dir app build album.pma site" \
  -n convert "taskset -c 0,1 ./convert_all.sh"
[ -f site/Photos/$((count - 1))-t.jpg ] || { echo "the build made no thumbnails" >&2; exit 1; }
python3 - <<'PY'
import json
runs = {r["command"]: r for r in json.load(open("times.json"))["results"]}
build, ref = runs["pelmora"]["median"], runs["convert"]["median"]
print(f"pelmora-cli build: {build:.2f} s   convert -sample one by one: {ref:.2f} s")
print(f"convert / build = {ref / build:.2f}   (target: at least 3)")
PY
