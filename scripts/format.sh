#!/usr/bin/env bash
# clang-format (.clang-format) over every C++ file git knows of.
# Usage: format.sh [--check]   --check changes nothing and lists the files that need it
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  clang-format --dry-run -Werror "${files[@]}"
  echo "format: ${#files[@]} files are formatted."
else
  clang-format -i "${files[@]}"
fi
