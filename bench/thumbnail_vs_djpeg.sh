#!/usr/bin/env bash
# Picture scaling against the reference tools, measured side by side in one run:
#   1. one 200-pixel thumbnail of a 12-megapixel photo by pelmora-cli, against djpeg
#      decoding the same photo (a full decode) and ImageMagick's -sample, for the photo
#      in one scan and stored progressive; the same in
#      process (bench_thumbnail_decode), without process start, also against the same
#      thumbnail with every row decoded; and, when valgrind is there, the instructions
#      each command runs, which a busy machine does not disturb;
#   2. peak memory of a thumbnail of a 24-megapixel photo (target: under 24 MB);
#   3. a 40-picture section on 2 processors with the thread pool, against one by one.
# Usage: bench/thumbnail_vs_djpeg.sh [BUILD_DIR]   (default: build)
# PELMORA_BENCH_CPUS picks the two processors for the section (default 0,1); pick idle ones.
# Needs hyperfine, djpeg/cjpeg, ImageMagick's convert, GNU time, taskset, python3;
# valgrind for the instruction counts.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
cli="$build/app/pelmora-cli"
pool="$build/bench/bench_thumbnail_pool"
decode="$build/bench/bench_thumbnail_decode"
for program in "$cli" "$pool" "$decode"; do
  [ -x "$program" ] || {
    echo "missing $program: build pelmora-cli, bench_thumbnail_pool and bench_thumbnail_decode" >&2
    exit 1
  }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A photo-like picture: a plasma landscape enlarged to size (smooth light, soft edges),
# with sensor noise, encoded by cjpeg at quality 90 with its default 4:2:0 sampling.
make_photo() {  # WIDTH HEIGHT FILE [CJPEG OPTION]
  convert -size "$(($1 / 8))x$(($2 / 8))" -seed 7 plasma:fractal -blur 0x1 -resize "$1x$2!" \
    -seed 11 -attenuate 0.4 +noise Gaussian ppm:- | cjpeg -quality 90 ${4:-} > "$3"
}
make_photo 4000 3000 photo.jpg
make_photo 4000 3000 progressive.jpg -progressive
make_photo 6000 4000 photo24.jpg
echo "12-megapixel photo: $(stat -c %s photo.jpg) bytes; 24-megapixel photo: $(stat -c %s photo24.jpg) bytes"

echo
echo "== 1. One thumbnail against a full decode =="
hyperfine -N --warmup 3 --min-runs 30 --export-json times.json \
  -n pelmora "$cli thumbnail photo.jpg 200 out.jpg" \
  -n djpeg "djpeg -outfile /dev/null photo.jpg" \
  -n pelmora-progressive "$cli thumbnail progressive.jpg 200 out3.jpg" \
  -n djpeg-progressive "djpeg -outfile /dev/null progressive.jpg" \
  -n convert "convert photo.jpg -sample 200x out2.jpg" \
  -n pelmora-start "$cli --help" \
  -n djpeg-start "djpeg -version"
python3 - <<'PY'
import json
runs = {r["command"]: r for r in json.load(open("times.json"))["results"]}
def ms(name): return 1000 * runs[name]["median"]
print(f"pelmora / djpeg   = {ms('pelmora') / ms('djpeg'):.3f}   (target: at most 0.45)")
print(f"progressive: pelmora / djpeg = {ms('pelmora-progressive') / ms('djpeg-progressive'):.3f}   (target: at most 0.70)")
print(f"pelmora / convert = {ms('pelmora') / ms('convert'):.3f}")
# What is left once each program's bare start (loading its libraries) is taken away.
work = (ms('pelmora') - ms('pelmora-start')) / (ms('djpeg') - ms('djpeg-start'))
print(f"starts: pelmora-cli {ms('pelmora-start'):.1f} ms, djpeg {ms('djpeg-start'):.1f} ms; "
      f"pelmora / djpeg without them = {work:.3f}")
PY

echo
echo "== 1b. In process: a thumbnail against libjpeg's whole decode =="
"$decode" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_format=json --benchmark_out=decode.json \
  --benchmark_out_format=json > /dev/null
python3 - <<'PY'
import json
rows = {b["run_name"]: b["real_time"] for b in json.load(open("decode.json"))["benchmarks"]
        if b.get("aggregate_name") == "median"}
print(f"thumbnail {rows['Thumbnail200']:.1f} ms, with every row decoded {rows['Thumbnail200EveryRow']:.1f} ms, "
      f"whole decode {rows['FullDecode']:.1f} ms (medians of 5)")
print(f"thumbnail / whole decode = {rows['Thumbnail200'] / rows['FullDecode']:.3f}")
print(f"thumbnail / every row decoded = {rows['Thumbnail200'] / rows['Thumbnail200EveryRow']:.3f}")
PY

if command -v valgrind > /dev/null; then
  echo
  echo "== 1c. Instructions run, whole process (callgrind) =="
  instructions() {  # the total of the first event (instructions) callgrind counted
    valgrind --tool=callgrind --callgrind-out-file=cg.out "$@" > /dev/null 2>&1
    awk '/^summary:/ {print $2}' cg.out
  }
  thumb=$(instructions "$cli" thumbnail photo.jpg 200 out.jpg)
  full=$(instructions djpeg -outfile /dev/null photo.jpg)
  python3 -c "print(f'pelmora-cli thumbnail {$thumb:,} instructions, djpeg {$full:,}; ratio {$thumb / $full:.3f}   (target: at most 0.45)')"
  thumb=$(instructions "$cli" thumbnail progressive.jpg 200 out3.jpg)
  full=$(instructions djpeg -outfile /dev/null progressive.jpg)
  python3 -c "print(f'progressive: pelmora-cli thumbnail {$thumb:,} instructions, djpeg {$full:,}; ratio {$thumb / $full:.3f}   (target: at most 0.70)')"
fi

echo
echo "== 2. Peak memory, 24-megapixel photo =="
peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk '/Maximum resident set size/ {print $6}'; }
echo "pelmora-cli thumbnail: $(peak "$cli" thumbnail photo24.jpg 200 out24.jpg) KB   (target: under 24576 KB)"
echo "djpeg to /dev/null:    $(peak djpeg -outfile /dev/null photo24.jpg) KB"

echo
echo "== 3. A 40-picture section on processors ${PELMORA_BENCH_CPUS:-0,1} =="
taskset -c "${PELMORA_BENCH_CPUS:-0,1}" "$pool" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_format=json --benchmark_out=pool.json \
  --benchmark_out_format=json > /dev/null
python3 - <<'PY'
import json
rows = {b["run_name"]: b["real_time"] for b in json.load(open("pool.json"))["benchmarks"]
        if b.get("aggregate_name") == "median"}
single = rows["SectionThumbnails/1/real_time"]
pooled = rows["SectionThumbnails/2/real_time"]
print(f"one by one: {single:.0f} ms, pool of 2: {pooled:.0f} ms (medians of 5)")
print(f"pool / one by one = {pooled / single:.3f}   (target: at most 0.65)")
PY
