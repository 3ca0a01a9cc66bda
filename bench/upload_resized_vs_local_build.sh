#!/usr/bin/env bash
# Uploading a 200-picture album of 12-megapixel photos with "Resize uploaded images" (800
# pixels across) to an FTP server on loopback (the tests' pyftpdlib server), against a
# local build of the same album: the upload makes every thumbnail and every reduced copy
# and sends them, the build makes the thumbnails and copies the photos. Both start
# without kept pictures and run in the same session on the same 2 processors
# (taskset -c 0,1). Target: the upload at most 1.3 times the build.
# PELMORA_BENCH_CPUS picks the two processors (default 0,1); pick idle ones.
# Usage: bench/upload_resized_vs_local_build.sh [BUILD_DIR] [PICTURES]   (defaults: build, 200)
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
make_bench_upload_album "$cli" resized
echo "$count photos of 4000 x 3000, $(du -sh photos | cut -f1) in all; loopback FTP on port $port"

upload="taskset -c $cpus $cli --app-dir app --quiet upload album.pma"
build="taskset -c $cpus $cli --app-dir app --quiet build album.pma site"
# Each run starts from an empty server, no kept pictures and no site.
hyperfine -N --warmup 1 --runs 5 --export-json times.json \
  --prepare "sh -c 'rm -rf $work/cache/pelmora $work/app/preview/Photos $received/albums; mkdir $received/albums'" \
  --prepare "sh -c 'rm -rf $work/cache/pelmora $work/app/preview/Photos $work/site'" \
  -n upload "$upload" \
  -n build "$build"

python3 - "$(find "$received/albums" -name 'p*.jpg' | wc -l)" <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open("times.json"))["results"]}
upload, build = (runs[name]["median"] for name in ("upload", "build"))
print(f"reduced copies on the server: {sys.argv[1]}")
print(f"medians: upload with resized pictures {upload:.2f} s   local build {build:.2f} s")
print(f"upload / build = {upload / build:.3f}   (target: at most 1.3)")
PY
