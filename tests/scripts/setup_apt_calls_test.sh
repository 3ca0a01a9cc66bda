#!/usr/bin/env bash
# Every apt-get call of the scripts waits for the package lock, and a failed installation says
# in one line what it was installing and how to do it by hand.
# Usage: setup_apt_calls_test.sh SOURCE_DIR
set -uo pipefail
source_dir=${1:?usage: setup_apt_calls_test.sh SOURCE_DIR}
failures=0
fail() { echo "FAILED $*"; failures=$((failures + 1)); }

# 1. Every apt-get in the scripts, outside comments, is on a line that gives the lock timeout
#    ("--apt-get", the set-up script's option, is not a call).
while IFS= read -r hit; do
  fail "apt-get without DPkg::Lock::Timeout: $hit"
done < <(grep -nE '(^|[^-[:alnum:]_])apt-get([^-[:alnum:]_]|$)' "$source_dir"/scripts/*.sh "$source_dir"/.ci/run |
  grep -vE '^[^:]+:[0-9]+: *#' | grep -v 'DPkg::Lock::Timeout=')

# 2. The installation's flows, with apt-get, dpkg-query, sudo and locale replaced by stand-ins
#    that report every package missing and record the calls.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat > "$work/bin/apt-get" <<'STUB'
#!/bin/bash
echo "$*" >> "$STUB_LOG"
case " $* " in
  *" update "*) exit "$STUB_UPDATE_STATUS" ;;
  *" install "*) exit "$STUB_INSTALL_STATUS" ;;
esac
exit 0
STUB
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
printf '#!/bin/sh\necho de_DE.utf8\n' > "$work/bin/locale"
# The flows must not reach the system's services.
printf '#!/bin/sh\necho "systemctl $*" >> "$STUB_LOG.services"\n' > "$work/bin/systemctl"
chmod +x "$work/bin"/*

sudo_prefix=
[ "$(id -u)" -eq 0 ] || sudo_prefix="sudo "
# update status, install status, expected exit status, expected lines of the standard error
cases=(
  "0   0   0 -"
  "0   100 1 install"
  "100 100 1 lists,install"
  "100 0   0 lists"
)
for c in "${cases[@]}"; do
  read -r update_status install_status want_status want_errors <<<"$c"
  log="$work/calls-$update_status-$install_status"
  : > "$log"
  STUB_LOG=$log STUB_UPDATE_STATUS=$update_status STUB_INSTALL_STATUS=$install_status \
    PATH="$work/bin:$PATH" bash "$source_dir/scripts/setup.sh" >"$work/out" 2>"$work/err"
  status=$?
  name="update $update_status, install $install_status"
  [ "$status" -eq "$want_status" ] || fail "$name: exit status $status, expected $want_status"
  mapfile -t calls < "$log"
  [ "${#calls[@]}" -eq 2 ] || fail "$name: ${#calls[@]} apt-get calls, expected update and install"
  for call in "${calls[@]}"; do
    case " $call " in
      *" -o DPkg::Lock::Timeout=600 "*) ;;
      *) fail "$name: apt-get $call has no lock timeout" ;;
    esac
  done
  packages=$(grep -o ' install .*' "$log" | sed 's/ install -y -qq --no-install-recommends //')
  errors=()
  [[ $want_errors == *lists* ]] && errors+=("setup: could not refresh the package lists; installing from the lists there are")
  [[ $want_errors == *install* ]] && errors+=("setup: could not install $packages; to try by hand: ${sudo_prefix}apt-get -o DPkg::Lock::Timeout=600 install --no-install-recommends $packages")
  expected=$(printf '%s\n' "${errors[@]}")
  [ "$(cat "$work/err")" = "$expected" ] || fail "$name: standard error was '$(cat "$work/err")', expected '$expected'"
  [[ $packages == *libjpeg62-turbo-dev* && $packages != *povray* ]] ||
    fail "$name: installed '$packages', expected the base packages only"
done

# 3. --dev adds the developer tools.
: > "$log"
STUB_LOG=$log STUB_UPDATE_STATUS=0 STUB_INSTALL_STATUS=0 PATH="$work/bin:$PATH" \
  bash "$source_dir/scripts/setup.sh" --dev >/dev/null 2>&1 || fail "--dev: exit status $?"
grep -q ' install .*libjpeg62-turbo-dev.* povray .*clang-tidy' "$log" ||
  fail "--dev: installed '$(grep install "$log")', expected the base and the developer packages"

# 4. --fuzz adds clang with libFuzzer and the symbolizer, and no other developer tool.
: > "$log"
STUB_LOG=$log STUB_UPDATE_STATUS=0 STUB_INSTALL_STATUS=0 PATH="$work/bin:$PATH" \
  bash "$source_dir/scripts/setup.sh" --fuzz >/dev/null 2>&1 || fail "--fuzz: exit status $?"
{ grep -q ' install .*libjpeg62-turbo-dev.* clang libclang-rt-dev llvm$' "$log" && ! grep -q povray "$log"; } ||
  fail "--fuzz: installed '$(grep install "$log")', expected the base and the fuzzing packages"

# 5. --ci adds what CI runs: the checks' tools and the fuzzing packages, no other developer tool.
: > "$log"
STUB_LOG=$log STUB_UPDATE_STATUS=0 STUB_INSTALL_STATUS=0 PATH="$work/bin:$PATH" \
  bash "$source_dir/scripts/setup.sh" --ci >/dev/null 2>&1 || fail "--ci: exit status $?"
{ grep -q ' install .*libjpeg62-turbo-dev.* clang-format clang-tidy clazy clang libclang-rt-dev llvm$' "$log" &&
  ! grep -q povray "$log"; } ||
  fail "--ci: installed '$(grep install "$log")', expected the base, check and fuzzing packages"

[ "$failures" -eq 0 ] && echo "passed"
exit $((failures > 0))
