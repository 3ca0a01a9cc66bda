#!/usr/bin/env bash
# A local build of progressive 24-megapixel photos on 8 workers against the same build on
# 1, in one run on the same processors: each such photo is decoded with the coefficients
# of the whole picture in memory (about 70 MB), so how many decodes the memory budget lets
# run at once, and what fresh memory costs each one, decide how the build scales.
# Targets: 8 workers at least 5x faster than 1; peak memory under 800 MB.
# PELMORA_BENCH_CPUS picks the 8 processors (default 0-7); the 1-worker build runs on the
# first of them. With a reference build its pelmora-cli is measured beside.
# Usage: bench/progressive_build_workers.sh [BUILD_DIR] [PICTURES] [REFERENCE_BUILD_DIR]
#   (defaults: build, 200)
# Needs cjpeg, ImageMagick's convert, GNU time, python3 and 8 processors.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")" && pwd)

build=$(cd "${1:-build}" && pwd)
count=${2:-200}
reference=${3:+$(cd "$3" && pwd)}
cli="$build/app/pelmora-cli"
[ -x "$cli" ] || { echo "missing $cli: build the target pelmora-cli" >&2; exit 1; }
cpus=${PELMORA_BENCH_CPUS:-0-7}
first_cpu=$(python3 -c "import sys; print(sys.argv[1].replace('-', ',').split(',')[0])" "$cpus")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# shellcheck source=bench/bench_photos.sh
source "$bench_dir/bench_photos.sh"
make_progressive_bench_photos "$count"
export XDG_CONFIG_HOME="$work/config"
"$cli" --app-dir app new album.pma --title Bench --section Photos photos > /dev/null
echo "$count progressive photos of 6000 x 4000 ($(stat -c %s scene1.jpg) bytes each); processors $cpus"

run() {  # CLI PROCESSORS: "seconds peak-MB minor-faults" of one build
  rm -rf site
  /usr/bin/time -f '%e %M %R' -o time.txt taskset -c "$2" "$1" --app-dir app build album.pma site > /dev/null
  awk '{printf "%s %.0f %s", $1, $2 / 1024, $3}' time.txt
}
measure() {  # NAME CLI
  read -r one _ faults_one <<< "$(run "$2" "$first_cpu")"
  read -r eight peak faults_eight <<< "$(run "$2" "$cpus")"
  python3 - "$1" "$one" "$eight" "$peak" "$faults_one" "$faults_eight" <<'PY'
import sys
name, one, eight, peak, f1, f8 = sys.argv[1], *map(float, sys.argv[2:])
print(f"{name:12s} 1 worker {one:6.2f} s   8 workers {eight:6.2f} s   ratio {one / eight:4.2f}x (target: at least 5x)"
      f"   peak {peak:4.0f} MB (target: under 800)   page faults {f1:.0f} / {f8:.0f}")
PY
}
measure pelmora-cli "$cli"
[ -n "$reference" ] && measure reference "$reference/app/pelmora-cli"
exit 0
