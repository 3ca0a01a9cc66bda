#!/usr/bin/env bash
# A local build of 200 photos of 12 megapixels in 40 sections of 5 against the same photos
# in 2 sections of 100, by pelmora-cli, on several sets of processors (taskset): 2, 5 and 8
# by default. Each photo's thumbnail and, for the first photo of a section, its index
# picture come from one decode, and one pool serves the whole build, so the many small
# sections cost no more than the two large ones. Target: at most 1.05 times on each set.
# PELMORA_BENCH_CPU_SETS lists the sets, separated by spaces (default "0,1 0-4 0-7"); pick
# idle processors. PELMORA_BENCH_BEFORE names a second build folder (an older version, say)
# whose builds run in the same session.
# Usage: bench/small_sections_build.sh [BUILD_DIR] [PICTURES]   (defaults: build, 200)
# Needs hyperfine, cjpeg, ImageMagick's convert, taskset, python3.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")" && pwd)

build=$(cd "${1:-build}" && pwd)
count=${2:-200}
cli="$build/app/pelmora-cli"
[ -x "$cli" ] || { echo "missing $cli: build the target pelmora-cli" >&2; exit 1; }
before=
if [ -n "${PELMORA_BENCH_BEFORE:-}" ]; then
  before=$(cd "$PELMORA_BENCH_BEFORE" && pwd)/app/pelmora-cli
  [ -x "$before" ] || { echo "missing $before" >&2; exit 1; }
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=bench/bench_photos.sh
source "$bench_dir/bench_photos.sh"

make_bench_photos "$count"
export XDG_CONFIG_HOME="$work/config"
# The same photos in sections of 5 and in sections of count / 2 (hard links, no copies).
shaped() {  # NAME SIZE
  local args=() s
  for ((s = 0; s * $2 < count; s++)); do
    mkdir -p "$1/$s"
    for ((i = s * $2; i < (s + 1) * $2 && i < count; i++)); do ln "photos/$(printf 'photo%03d.jpg' "$i")" "$1/$s/"; done
    args+=(--section "S$s" "$1/$s")
  done
  "$cli" --app-dir app new "$1.pma" --title Bench "${args[@]}" > /dev/null
}
shaped small 5
shaped large $((count / 2))
echo "$count photos of 4000 x 3000, $(du -sh photos | cut -f1) in all; thumbnails 200 pixels wide"

for cpus in ${PELMORA_BENCH_CPU_SETS:-0,1 0-4 0-7}; do
  builds=(-n small "taskset -c $cpus $cli --app-dir app build small.pma site-small"
    -n large "taskset -c $cpus $cli --app-dir app build large.pma site-large")
  if [ -n "$before" ]; then
    builds+=(-n before-small "taskset -c $cpus $before --app-dir app build small.pma site-before-small"
      -n before-large "taskset -c $cpus $before --app-dir app build large.pma site-before-large")
  fi
  hyperfine -N --warmup 1 --runs 5 --export-json times.json "${builds[@]}" > /dev/null
  [ -f site-small/S39/4-t.jpg ] || [ "$count" -lt 200 ] || { echo "the build made no thumbnails" >&2; exit 1; }
  CPUS=$cpus python3 - <<'PY'
import json, os
runs = {r["command"]: r["median"] for r in json.load(open("times.json"))["results"]}
for prefix in ("before-", ""):
    if prefix + "small" not in runs:
        continue
    small, large = runs[prefix + "small"], runs[prefix + "large"]
    print(f"processors {os.environ['CPUS']}: {'before: ' if prefix else ''}sections of 5: {small:.2f} s   "
          f"two sections: {large:.2f} s   ratio {small / large:.3f}   (target: at most 1.05)")
PY
done
