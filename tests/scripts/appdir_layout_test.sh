#!/usr/bin/env bash
# The build's copy of data/ into the application folder follows data/: files that left it
# leave the folder (with the folders they leave empty), changed files are copied again, and
# what the programs wrote into the folder stays.
# Usage: appdir_layout_test.sh CMAKE LAY_OUT_SCRIPT
set -uo pipefail
cmake=${1:?usage: appdir_layout_test.sh CMAKE LAY_OUT_SCRIPT}
script=${2:?usage: appdir_layout_test.sh CMAKE LAY_OUT_SCRIPT}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED $*"; failures=$((failures + 1)); }
lay_out() {
  "$cmake" -DDATA_DIR="$work/data" -DAPP_DIR="$work/app" -DLIST_FILE="$work/shipped.txt" -P "$script" ||
    fail "lay_out.cmake ended with status $?"
}

mkdir -p "$work/data/help/images" "$work/data/themes/Old Theme" "$work/data/themes/Kept" "$work/app"
echo page > "$work/data/help/index.htm"
echo picture > "$work/data/help/images/a.png"
echo old > "$work/data/themes/Old Theme/theme.ini"
echo kept > "$work/data/themes/Kept/theme.ini"
echo gone > "$work/data/themes/Kept/gone.gif"
echo tip > "$work/data/tip.htm"
lay_out
# What a program writes: a file of its own beside shipped ones, and one in a shipped folder.
echo mine > "$work/app/history.data"
echo mine > "$work/app/themes/Kept/user.ini"

rm -r "$work/data/themes/Old Theme" "$work/data/themes/Kept/gone.gif" "$work/data/tip.htm"
echo new page > "$work/data/help/index.htm"
lay_out

# path in the application folder, expected content ("-" for absent)
expected=(
  "help/index.htm|new page"
  "help/images/a.png|picture"
  "themes/Kept/theme.ini|kept"
  "themes/Kept/user.ini|mine"
  "history.data|mine"
  "themes/Kept/gone.gif|-"
  "tip.htm|-"
  "themes/Old Theme/theme.ini|-"
  "themes/Old Theme|-"
)
for e in "${expected[@]}"; do
  path=${e%%|*} want=${e#*|}
  if [ "$want" = - ]; then
    [ ! -e "$work/app/$path" ] || fail "$path is still in the application folder"
  elif [ ! -f "$work/app/$path" ]; then
    fail "$path is missing"
  else
    [ "$(cat "$work/app/$path")" = "$want" ] || fail "$path holds '$(cat "$work/app/$path")', expected '$want'"
  fi
done

[ "$failures" -eq 0 ] && echo "passed"
exit $((failures > 0))
