#!/usr/bin/env bash
# Runs a test program as the unprivileged user nobody when called as root, and as the caller
# otherwise: tests of files that may not be read or written mean nothing to root, who reads
# and writes every file. The program runs from a copy in a scratch folder of the user's own
# (the build folder may lie where the user cannot reach it, such as under /root), with
# TMPDIR there, so that the test's own folders are the user's.
# Usage: run_unprivileged.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
if [ "$(id -u)" != 0 ]; then
  exec "$@"
fi
user_id=65534 # nobody, present on every Debian system
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 0755 "$scratch"
install -m 0755 "$1" "$scratch/program"
install -d -m 0700 -o "$user_id" -g "$user_id" "$scratch/tmp"
shift
status=0
TMPDIR="$scratch/tmp" setpriv --reuid="$user_id" --regid="$user_id" --clear-groups --no-new-privs -- \
  "$scratch/program" "$@" || status=$?
exit "$status"
