#!/usr/bin/env bash
# Loading and saving a 10,000-picture album whose pictures are there: `pelmora-cli resave`,
# which loads the album, shows its first section as the window does (every picture's
# header is checked), and saves it under another name. Every picture is a camera-like
# JPEG with an Exif block, linked (not copied) from one file. Target: at most 0.15 s.
# With a reference build the same is measured with its pelmora-cli beside, in one run.
# Usage: bench/album_open_save.sh [BUILD_DIR] [PICTURES] [REFERENCE_BUILD_DIR]
#   (defaults: build, 10000)
# Needs hyperfine, strace, cjpeg, exiftool and ImageMagick's convert.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
count=${2:-10000}
reference=${3:+$(cd "$3" && pwd)}
cli="$build/app/pelmora-cli"
[ -x "$cli" ] || { echo "missing $cli: build the target pelmora-cli" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir -p photos app/themes/plain config
convert -size 640x480 -seed 1 plasma:fractal ppm:- | cjpeg -quality 90 > photo.jpg
exiftool -q -overwrite_original -n -Orientation=6 -Make=Camera -Model=Bench \
  -DateTimeOriginal='2024:05:06 07:08:09' photo.jpg
for ((i = 0; i < count; i++)); do ln photo.jpg "photos/$(printf 'IMG_%05d.jpg' "$i")"; done
printf '[Main]\r\nName=Plain\r\n' > app/themes/plain/this.theme
export XDG_CONFIG_HOME="$work/config"
"$cli" --app-dir app new album.pma --title Bench --section Photos photos > /dev/null
echo "$count pictures of 640 x 480 with Exif ($(stat -c %s photo.jpg) bytes each), one section"

commands=(-n pelmora-cli "$cli --app-dir app resave album.pma out.pma")
[ -n "$reference" ] && commands+=(-n reference "$reference/app/pelmora-cli --app-dir app resave album.pma out.pma")
hyperfine -N --warmup 2 --runs 15 --export-json times.json "${commands[@]}" > /dev/null

calls() {  # CLI: the opens and reads (read and pread) of one load and save
  strace -f -c -e trace=openat,read,pread64,lseek,newfstatat "$1" --app-dir app resave album.pma out.pma 2>&1 >/dev/null |
    awk '$NF ~ /^(openat|read|pread64|lseek|newfstatat)$/ {printf "%s %s  ", $NF, $4}'
}
python3 - times.json <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print(f"{r['command']:12s} load and save: median {r['median']:.3f} s   (target: at most 0.15 s)")
PY
echo "pelmora-cli system calls: $(calls "$cli")"
[ -n "$reference" ] && echo "reference   system calls: $(calls "$reference/app/pelmora-cli")"
exit 0
