#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz") and runs each for SECONDS (default 30) from a fixed
# seed, every input bounded to 1 GB and 5 s, on a copy of its corpus in the build folder: the
# committed corpus changes only with --keep-corpus. A finding (crash, sanitizer report, an input over either
# bound, a broken rule) fails the run, with its input kept under build-fuzz/fuzz-runs and its
# path printed. A finding that fuzz/known.txt lists is reported and does not fail the run.
#
#   fuzz.sh [--jobs N] [--keep-corpus] [SECONDS] [TARGET...]
#     --jobs N        run N targets at a time (default 1)
#     --keep-corpus   for a long campaign: afterwards, merge what each target found into
#                     fuzz/corpus/TARGET, minimised (see merge_corpus below)
#     TARGET          album, ini, theme, recent_albums, text, jpeg, metadata, ftp_listing,
#                     ftp_reply, dav_multistatus
#                     (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: fuzz.sh [--jobs N] [--keep-corpus] [SECONDS] [TARGET...]" >&2
  exit 2
}
jobs=1
keep_corpus=
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs)
      jobs=${2:-}
      shift 2 || usage
      ;;
    --keep-corpus)
      keep_corpus=1
      shift
      ;;
    -*) usage ;;
    *) break ;;
  esac
done
seconds=${1:-30}
[ $# -gt 0 ] && shift
for number in "$jobs" "$seconds"; do
  case "$number" in '' | *[!0-9]* | 0) usage ;; esac
done

bash scripts/setup.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

build=build-fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
for target in "${targets[@]}"; do
  [ -x "$build/fuzz/fuzz_$target" ] || { echo "fuzz: no target $target" >&2; exit 2; }
done

# Reports name the functions and lines of a finding; the known list matches on those.
for symbolizer in /usr/lib/llvm-14/bin/llvm-symbolizer "$(command -v llvm-symbolizer || true)"; do
  if [ -x "$symbolizer" ]; then
    export ASAN_SYMBOLIZER_PATH=$symbolizer
    break
  fi
done
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The targets write pages and thumbnails for every input: in memory where there is a place.
scratch_root=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_root=/dev/shm

# known TARGET REPORT: whether a line "TARGET: PATTERN [&& PATTERN]..." of fuzz/known.txt
# matches the report, that is each of its extended regular expressions is found in it.
known() {
  local target=$1 report=$2 line patterns pattern all
  while IFS= read -r line; do
    case "$line" in "$target":*) ;; *) continue ;; esac
    patterns=${line#*:}
    all=1
    while [ -n "$patterns" ]; do
      pattern=${patterns%%&&*}
      if [ "$pattern" = "$patterns" ]; then patterns=; else patterns=${patterns#*&&}; fi
      pattern=$(sed 's/^ *//; s/ *$//' <<<"$pattern")
      grep -qE -- "$pattern" "$report" || all=
    done
    [ -n "$all" ] && return 0
  done <fuzz/known.txt
  return 1
}

runs=$build/fuzz-runs
limits=(-rss_limit_mb=1024 -timeout=5)

# A seed named by hand stays as it is; what libFuzzer adds is named by the SHA-1 of its bytes.
found_name() { [[ $(basename "$1") =~ ^[0-9a-f]{40}$ ]]; }

# merge_corpus TARGET: the named seeds of fuzz/corpus/TARGET, and of the inputs the run
# grew from them (earlier campaigns' finds included) the fewest and smallest that reach every
# feature the run reached beyond the seeds, merged by libFuzzer into a fresh folder that then
# replaces fuzz/corpus/TARGET. Inputs that crash or time out during the merge are left out.
# A found input is kept to its first 16 KB: the named seeds stand for the larger files (the
# JPEG seeds over 64 KB), and the corpus stays a few megabytes that every CI run reads.
found_max_len=16384
merge_corpus() {
  local target=$1 work=$runs/$1 file before after added=0 status=0
  local merged=$work/merged scratch
  rm -rf "$merged"
  mkdir -p "$merged"
  for file in fuzz/corpus/"$target"/*; do
    found_name "$file" || cp "$file" "$merged/"
  done
  scratch=$(mktemp -d "$scratch_root/pelmora-fuzz.XXXXXX")
  TMPDIR=$scratch "$build/fuzz/fuzz_$target" "${limits[@]}" -max_len="$found_max_len" -merge=1 \
    "$merged" "$work/corpus" \
    >"$work/merge.log" 2>&1 || status=$?
  rm -rf "$scratch"
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $target: the merge failed, fuzz/corpus/$target is left as it was; see $work/merge.log" >&2
    return 1
  fi
  before=$(find fuzz/corpus/"$target" -type f | wc -l)
  for file in "$merged"/*; do
    [ -e fuzz/corpus/"$target"/"$(basename "$file")" ] || added=$((added + 1))
  done
  rm -rf fuzz/corpus/"$target"
  cp -r "$merged" fuzz/corpus/"$target"
  after=$(find fuzz/corpus/"$target" -type f | wc -l)
  echo "fuzz: $target: corpus kept, $before files before, $after after ($added new), $(($(cat fuzz/corpus/"$target"/* | wc -c) / 1024)) KB"
}
# run_target TARGET: fuzzes TARGET for the whole time; its last line says how it went.
run_target() {
  local target=$1 work=$runs/$1
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/findings"
  cp fuzz/corpus/"$target"/* "$work/corpus/"
  local options=("${limits[@]}" -print_final_stats=1 -artifact_prefix="$work/findings/")
  [ -f fuzz/dict/"$target".dict ] && options+=(-dict=fuzz/dict/"$target".dict)
  # libFuzzer stops at a finding; after a known one it goes on from the grown corpus with
  # the next seed until the time is used up.
  local started=$SECONDS deadline=$((SECONDS + seconds)) seed=1 left log status input scratch result=passed
  local known_findings=0
  while left=$((deadline - SECONDS)); [ "$left" -gt 0 ]; do
    log=$work/seed-$seed.log
    scratch=$(mktemp -d "$scratch_root/pelmora-fuzz.XXXXXX")
    status=0
    TMPDIR=$scratch "$build/fuzz/fuzz_$target" "${options[@]}" -seed="$seed" -max_total_time="$left" \
      "$work/corpus" >"$log" 2>&1 || status=$?
    rm -rf "$scratch"
    [ "$status" -eq 0 ] && break
    input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
    if [ -n "$input" ] && known "$target" "$log"; then
      echo "fuzz: $target: known fault (fuzz/known.txt), input $input"
      result="passed with known findings"
      known_findings=$((known_findings + 1))
      seed=$((seed + 1))
      continue
    fi
    grep -E '^==.*(ERROR|RULE BROKEN)|^SUMMARY|runtime error' "$log" | head -n 4 >&2 || true
    echo "fuzz: $target: FINDING, input ${input:-(none saved)}, report $log" >&2
    result=failed
    break
  done
  local executions
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work"/seed-*.log | awk '{s += $1} END {print s + 0}')
  echo "fuzz: $target: $result, $executions inputs in $((SECONDS - started)) s, $known_findings known findings"
  [ "$result" != failed ] || return 1
  # A failed run keeps its corpus out: the finding comes first.
  [ -z "$keep_corpus" ] || merge_corpus "$target"
}

mkdir -p "$runs"
failed=()
declare -A names
running=0
# Waits for whichever target ends first, so that one stopped early by a finding frees its place.
collect() {
  local pid status=0
  wait -n -p pid || status=$?
  running=$((running - 1))
  [ "$status" -eq 0 ] || failed+=("${names[$pid]}")
}
for target in "${targets[@]}"; do
  while [ "$running" -ge "$jobs" ]; do collect; done
  run_target "$target" &
  names[$!]=$target
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do collect; done

[ ${#failed[@]} -eq 0 ] || echo "fuzz: findings in ${failed[*]}" >&2
echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
