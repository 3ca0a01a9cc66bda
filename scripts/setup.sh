#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Pelmora needs,
# and only those that are missing. Safe to run again; works as root or through sudo.
set -euo pipefail

packages=(
  # build
  locales build-essential cmake ninja-build pkg-config git
  # core libraries
  libjpeg62-turbo-dev libcurl4-openssl-dev libsodium-dev
  # tests and benchmarks of the core
  libgtest-dev libgmock-dev libbenchmark-dev libjpeg-turbo-progs imagemagick hyperfine
  # windows
  qt6-base-dev qt6-webengine-dev qt6-multimedia-dev libqt6svg6 libxkbcommon-dev libgl-dev
  # window and end-to-end tests: a display, an FTP server, a browser
  xvfb xauth python3 python3-pyftpdlib chromium fonts-dejavu-core
  # making the shipped pictures, sounds and sample photos
  povray sox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  sudo=(false)
fi

# The tests pin a locale with a decimal comma to check that numbers follow the user's locale.
ensure_test_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "setup: generating the de_DE.UTF-8 locale for the tests"
    "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is installed already."
  ensure_test_locale
  exit 0
fi

if [ "${sudo[0]:-}" = false ]; then
  echo "setup: these packages are missing and there is neither root nor sudo: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${#missing[@]} missing package(s): ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_test_locale
echo "setup: done."
