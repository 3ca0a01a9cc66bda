#!/usr/bin/env bash
# clazy's Qt checks (levels 0 and 1: detaching copies, wrong connects, needless allocations and
# the like) over the window programs' sources, through the compile database of a build that
# has them (their sources need the build's generated files, so build first: bash scripts/build.sh).
# Usage: clazy.sh [--jobs N] [BUILD_DIR]
#   --jobs N    files checked at a time (default: one per core)
#   BUILD_DIR   default: build
# Prints each warning once, then a count per check; exits 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
if [ "${1:-}" = --jobs ]; then
  jobs=${2:?clazy: --jobs needs a number}
  shift 2
fi
build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "clazy: $build/compile_commands.json is missing; build first (bash scripts/build.sh)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files 'src/gui/*.cpp' 'src/editor/*.cpp' 'src/builder/*.cpp')
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The compile commands are the build's: its warnings as errors would stop at clazy's first
# warning, and the compiler's own warnings are the build's business.
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 4 clazy-standalone -p "$build" -checks=level0,level1 \
  -header-filter="^$root/src/" --extra-arg=-Wno-error --extra-arg=-Wno-unknown-warning-option \
  >"$log" 2>&1 || true
if grep -qE '^(/[^:]+):[0-9]+:[0-9]+: (fatal )?error: ' "$log"; then
  grep -E '^(/[^:]+):[0-9]+:[0-9]+: (fatal )?error: ' "$log" | sort -u >&2
  echo "clazy: clang could not compile the files above" >&2
  exit 2
fi
warnings=$(grep -E '^/[^:]+:[0-9]+:[0-9]+: warning: .*\[-Wclazy-[a-z0-9-]+\]$' "$log" | sed "s|^$root/||" | sort -u || true)
if [ -z "$warnings" ]; then
  echo "clazy: no warnings in ${#files[@]} files."
  exit 0
fi
echo "$warnings"
echo "== warnings per check"
grep -oE '\[-Wclazy-[a-z0-9-]+\]$' <<<"$warnings" | sort | uniq -c | sort -rn
echo "clazy: $(wc -l <<<"$warnings") warnings"
exit 1
