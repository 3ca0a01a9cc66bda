#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy over the project's sources, through the compile
# database of a build (the window programs' sources need their build's generated files, so
# build first: bash scripts/build.sh).
# Usage: tidy.sh [--jobs N] [BUILD_DIR [PATH_REGEX]]
#   --jobs N    files checked at a time (default: one per core)
#   BUILD_DIR   default: build
#   PATH_REGEX  which sources, relative to the source folder (default: src/|tests/|bench/)
# Prints each warning once, then a count per check; exits 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
if [ "${1:-}" = --jobs ]; then
  jobs=${2:?tidy: --jobs needs a number}
  shift 2
fi
build=${1:-build}
paths=${2:-src/|tests/|bench/}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: $build/compile_commands.json is missing; build first (bash scripts/build.sh)" >&2
  exit 2
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Headers of the source tree only: not Qt's, nor the moc and resource files of the build.
run-clang-tidy -quiet -p "$build" -j "$jobs" -header-filter="^$root/(src|tests|bench)/" \
  "^$root/($paths)" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" || true
if grep -qE '^(/[^:]+):[0-9]+:[0-9]+: error: ' "$log"; then
  grep -E '^(/[^:]+):[0-9]+:[0-9]+: error: ' "$log" | sort -u >&2
  echo "tidy: clang-tidy could not compile the files above" >&2
  exit 2
fi
warnings=$(grep -E '^/[^:]+:[0-9]+:[0-9]+: warning: .*\[[a-z0-9.,-]+\]$' "$log" | sed "s|^$root/||" | sort -u || true)
if [ -z "$warnings" ]; then
  echo "tidy: no warnings."
  exit 0
fi
echo "$warnings"
echo "== warnings per check"
grep -oE '\[[a-z0-9.,-]+\]$' <<<"$warnings" | sort | uniq -c | sort -rn
echo "tidy: $(wc -l <<<"$warnings") warnings"
exit 1
