#!/usr/bin/env bash
# The window programs start without printing the web engine's start-up information ("GL
# Type: desktop", "Init Parameters: ..."), and a user's own QT_LOGGING_RULES still brings
# it back. Runs each program for a few seconds on a copy of the application folder.
set -euo pipefail
app_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$app_dir" "$scratch/app"
mkdir -m700 "$scratch/rt"

# Prints what program wrote on standard error in its first seconds; extra arguments are
# more environment settings.
start_output() {
  local program=$1
  shift
  env -u QT_LOGGING_RULES HOME="$scratch" XDG_RUNTIME_DIR="$scratch/rt" XDG_CACHE_HOME="$scratch/cache" \
    XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu "$@" \
    timeout -s TERM 12 "$scratch/app/$program" 2>&1 >/dev/null || true
}

failed=0
for program in pelmora pelmedit; do
  quiet=$(start_output "$program")
  for chatter in "GL Type" "Init Parameters" "Sandboxing disabled"; do
    if grep -q "$chatter" <<<"$quiet"; then
      echo "FAIL: $program printed \"$chatter\" at start:"
      printf '%s\n' "$quiet"
      failed=1
    fi
  done
  loud=$(start_output "$program" QT_LOGGING_RULES=qt.webenginecontext.info=true)
  if ! grep -q "Init Parameters" <<<"$loud"; then
    echo "FAIL: $program ignored the user's QT_LOGGING_RULES:"
    printf '%s\n' "$loud"
    failed=1
  fi
done
exit "$failed"
