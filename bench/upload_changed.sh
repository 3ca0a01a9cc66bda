#!/usr/bin/env bash
# Uploading a 200-picture album of 12-megapixel photos to an FTP server on loopback
# (the tests' pyftpdlib server): the first upload of changed files, which has no record
# and sends everything, against a second one of the unchanged album, which lists each
# remote folder, keeps the thumbnails made by the first (still current for their photos),
# makes the pages again, hashes every file (on a few threads) and sends nothing. Target: the second at most
# 0.25 times the first. Both run in the same session on the same 2 processors (taskset -c 0,1), so the
# ratio holds on any machine. Loopback is the fastest line there is: over a real line
# the first upload takes far longer and the second hardly more.
# PELMORA_BENCH_CPUS picks the two processors (default 0,1); pick idle ones.
# Usage: bench/upload_changed.sh [BUILD_DIR] [PICTURES]   (defaults: build, 200)
# Needs hyperfine, cjpeg, ImageMagick's convert, taskset, python3 with pyftpdlib.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")" && pwd)

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
count=${2:-200}
cli="$build/app/pelmora-cli"
[ -x "$cli" ] || { echo "missing $cli: build the target pelmora-cli" >&2; exit 1; }
work=$(mktemp -d)
# What the server receives is kept in memory where the system offers it, so that the
# writing back of 600 MB to a busy disk does not time the first upload.
received=$(mktemp -d -p /dev/shm 2> /dev/null || mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null || true
  rm -rf "$work" "$received"
}
trap cleanup EXIT
cd "$work"
# shellcheck source=bench/bench_photos.sh
source "$bench_dir/bench_photos.sh"

# Photo-like pictures of 4000 x 3000 (bench_photos.sh).
cpus=${PELMORA_BENCH_CPUS:-0,1}
make_bench_photos "$count"
mkdir -p cache "$received/albums"

# The server, ended with this script; its log tells what was stored.
start_bench_ftp_server "$source_dir" "$received"

export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
make_bench_upload_album "$cli"
echo "$count photos of 4000 x 3000, $(du -sh photos | cut -f1) in all; loopback FTP on port $port"

upload="taskset -c $cpus $cli --app-dir app --quiet upload album.pma --changed"
stored() { grep -c ' STOR .* completed=1' server.log || true; }

# Each first upload starts from an empty server and no record; each second one follows
# a whole upload.
# "plain", an upload without --changed to an empty server, tells how much of the first
# upload's time is the sending itself.
plain="taskset -c $cpus $cli --app-dir app --quiet upload album.pma"
hyperfine -N --warmup 1 --runs 5 --export-json times.json \
  --prepare "sh -c 'rm -rf $received/albums; mkdir $received/albums'" \
  --prepare "sh -c 'rm -rf $work/cache/pelmora $received/albums; mkdir $received/albums'" \
  --prepare "true" \
  -n plain "$plain" \
  -n first "$upload" \
  -n second "$upload"

before=$(stored)
$upload > /dev/null
after_second=$(stored)
rm -rf cache/pelmora
$upload > /dev/null
after_first=$(stored)
files=$(find "$received/albums" -type f | wc -l)
python3 - "$((after_second - before))" "$((after_first - after_second))" "$files" <<'PY'
import json, sys
second_sent, first_sent, files = map(int, sys.argv[1:])
runs = {r["command"]: r for r in json.load(open("times.json"))["results"]}
plain, first, second = (runs[name]["median"] for name in ("plain", "first", "second"))
print(f"files on the server: {files}   stored by a first upload: {first_sent}   by a second: {second_sent}")
print(f"medians: upload without --changed {plain:.2f} s   first with it {first:.2f} s   second {second:.2f} s")
print(f"second / first = {second / first:.3f}   first / plain = {first / plain:.3f}")
PY
