#!/usr/bin/env bash
# Single-scan photos with restart markers (one every MCU row, as cjpeg -restart 1 writes
# them) read in parts on the processors a build leaves spare, measured side by side with
# the same photos without restart markers (always read in one part) in one run:
#   1. one 200-pixel thumbnail by pelmora-cli, whole process, on 1, 2 and 4 processors,
#      12 and 24 megapixels;
#   2. in process: the decoder of our own alone (entropy decoding and the inverse DCT of
#      the blocks sampled) in 1 to 4 parts, against the whole thumbnail;
#   3. builds of a section on 4 processors: 2 photos (fewer photos than workers, though
#      each photo is several jobs) and 24 photos (every worker busy: nothing is borrowed,
#      nothing may change).
# Usage: bench/restart_parts.sh [BUILD_DIR]   (default: build)
# PELMORA_BENCH_CPUS: four idle processors (default 0,1,2,3); the first one alone and the
# first two are used for 1 and 2.
# Needs hyperfine, cjpeg, ImageMagick's convert, taskset, python3.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
cli="$build/app/pelmora-cli"
parts="$build/bench/bench_restart_parts"
for program in "$cli" "$parts"; do
  [ -x "$program" ] || {
    echo "missing $program: build pelmora-cli and bench_restart_parts" >&2
    exit 1
  }
done
IFS=, read -r c1 c2 c3 c4 <<< "${PELMORA_BENCH_CPUS:-0,1,2,3}"
one="$c1" two="$c1,$c2" four="$c1,$c2,$c3,$c4"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A photo-like picture as bench/thumbnail_vs_djpeg.sh makes it, with and without markers.
make_photo() {  # WIDTH HEIGHT NAME
  convert -size "$(($1 / 8))x$(($2 / 8))" -seed 7 plasma:fractal -blur 0x1 -resize "$1x$2!" \
    -seed 11 -attenuate 0.4 +noise Gaussian ppm:- > "$3.ppm"
  cjpeg -quality 90 -restart 1 "$3.ppm" > "$3-restarts.jpg"
  cjpeg -quality 90 "$3.ppm" > "$3.jpg"
  rm "$3.ppm"
}
make_photo 4000 3000 p12
make_photo 6000 4000 p24
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "== 1. One thumbnail, whole process =="
runs=()
for mp in 12 24; do
  for cpus in "$one" "$two" "$four"; do
    runs+=(-n "$mp-$cpus-restarts" "taskset -c $cpus $cli thumbnail p$mp-restarts.jpg 200 t-r.jpg")
    runs+=(-n "$mp-$cpus-plain" "taskset -c $cpus $cli thumbnail p$mp.jpg 200 t-p.jpg")
  done
done
hyperfine -N --warmup 3 --min-runs 30 --export-json single.json "${runs[@]}" > /dev/null
cmp t-r.jpg t-p.jpg || { echo "the thumbnails differ" >&2; exit 1; }
ONE="$one" TWO="$two" FOUR="$four" python3 - <<'PY'
import json, os
runs = {r["command"]: 1000 * r["median"] for r in json.load(open("single.json"))["results"]}
for mp in (12, 24):
    for n, cpus in ((1, os.environ["ONE"]), (2, os.environ["TWO"]), (4, os.environ["FOUR"])):
        r, p = runs[f"{mp}-{cpus}-restarts"], runs[f"{mp}-{cpus}-plain"]
        print(f"{mp} MP on {n} processor(s): with restart markers {r:.1f} ms, without {p:.1f} ms; ratio {r / p:.3f}")
PY

echo
echo "== 2. In process, on processors $four =="
taskset -c "$four" "$parts" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_format=json --benchmark_out=parts.json \
  --benchmark_out_format=json p12-restarts.jpg p24-restarts.jpg > /dev/null
python3 - <<'PY'
import json
rows = {b["run_name"]: b["real_time"] for b in json.load(open("parts.json"))["benchmarks"]
        if b.get("aggregate_name") == "median"}
for mp in (12, 24):
    name = f"p{mp}-restarts"
    one = rows[f"Sampled/{name}/1/real_time"]
    split = ", ".join(f"{n}: {rows[f'Sampled/{name}/{n}/real_time']:.1f} ms ({one / rows[f'Sampled/{name}/{n}/real_time']:.2f}x)"
                      for n in (2, 3, 4))
    thumb = rows[f"Thumbnail/{name}/real_time"]
    print(f"{mp} MP: decoder alone in 1 part {one:.1f} ms; in {split}; whole thumbnail as built {thumb:.1f} ms")
PY

echo
echo "== 3. Builds of a section on processors $four =="
for kind in restarts plain; do
  for count in 2 24; do
    mkdir -p "$kind-$count"
    suffix=$([ "$kind" = restarts ] && echo -restarts || true)
    for i in $(seq 1 "$count"); do cp "p12$suffix.jpg" "$kind-$count/$i.jpg"; done
    "$cli" --quiet new "$kind-$count.pma" --section Photos "$kind-$count" > /dev/null
  done
done
runs=()
for count in 2 24; do
  for kind in restarts plain; do
    runs+=(-n "$kind-$count" --prepare "rm -rf out-$kind-$count"
      "taskset -c $four $cli --quiet build $kind-$count.pma out-$kind-$count")
  done
done
hyperfine -N --warmup 2 --min-runs 15 --export-json builds.json "${runs[@]}" > /dev/null
python3 - <<'PY'
import json
runs = {r["command"]: 1000 * r["median"] for r in json.load(open("builds.json"))["results"]}
for count, what in ((2, "fewer photos than workers"), (24, "every worker busy")):
    r, p = runs[f"restarts-{count}"], runs[f"plain-{count}"]
    print(f"{count} photos ({what}): with restart markers {r:.0f} ms, without {p:.0f} ms; ratio {r / p:.3f}")
PY
