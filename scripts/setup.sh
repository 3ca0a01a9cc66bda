#!/usr/bin/env bash
# Installs the Debian packages that Pelmora needs, and only those that are missing. Safe to run
# again; works as root or through sudo.
#
#   setup.sh               what building, running and testing need
#   setup.sh --dev         that, and the developer tools: the makers of the shipped pictures,
#                          sounds and sample photos, the benchmarks' tools, clang's tools
#   setup.sh --fuzz        that, and what the fuzz targets need (scripts/fuzz.sh)
#   setup.sh --ci          that, and what the checks of CI run: clang-format, clang-tidy, clazy
#   setup.sh --apt-get ARGS...
#                          apt-get ARGS through the same wrapper as the installation (it waits
#                          for the package lock), then exits with apt-get's status
set -euo pipefail

base_packages=(
  # build
  locales build-essential cmake ninja-build pkg-config git
  # core libraries (Exiv2 reads the captions and dates the photos carry)
  libjpeg62-turbo-dev libcurl4-openssl-dev libsodium-dev libexiv2-dev
  # Expat reads the folder listings of WebDAV servers
  libexpat1-dev
  # tests and benchmark programs of the core (the benchmarks are part of the default build)
  libgtest-dev libgmock-dev libbenchmark-dev
  # windows
  qt6-base-dev qt6-webengine-dev qt6-multimedia-dev libqt6svg6 libxkbcommon-dev libgl-dev
  # window and end-to-end tests: a display, an FTP server, a browser
  xvfb xauth python3 python3-pyftpdlib chromium fonts-dejavu-core
  # the secure connections' tests: FTP with TLS (pyftpdlib's TLS needs pyOpenSSL) and SFTP
  # against an sshd of their own
  python3-openssl openssh-server openssh-client
  # the uploads' tests run against a second FTP server, the one many web hosts run
  vsftpd
  # and against proftpd and pure-ftpd, which exclude vsftpd as packages: the build unpacks
  # them (scripts/unpack-servers.sh) and these are the libraries they run on; openssl makes
  # the TLS servers' certificates
  openssl libhiredis0.14 libmemcached11 libmemcachedutil2 libpcre2-posix3 libsodium23 libcap2 libssl3 zlib1g
  # the WebDAV uploads' tests run against Apache httpd with mod_dav and mod_ssl (in the
  # binaries' package, without the system service of apache2)
  apache2-bin
  # the metadata tests tag their photos with exiftool
  libimage-exiftool-perl
  # the manual pages are rendered with warnings on in a test
  man-db
  # the page checkers of the Modern pages' tests: Node.js runs axe-core and Lighthouse in
  # Chromium, Java the Nu Html Checker (their npm packages: ensure_page_checkers below)
  nodejs default-jre-headless
  # installation tests: the package (and lintian's judgement of it), the desktop files, the
  # MIME database and the AppStream metainfo
  dpkg-dev lintian desktop-file-utils shared-mime-info appstream
)
dev_packages=(
  # making the shipped pictures, sounds and sample photos (tools/make-assets)
  povray sox imagemagick librsvg2-bin
  # the benchmark scripts (bench/*.sh) time whole commands against djpeg and convert, and
  # count their instructions
  libjpeg-turbo-progs hyperfine time valgrind
  # tests/core/images/fixtures/make_orientation_fixtures.sh turns the photos with jpegtran
  # (above) and tags them with exiftool (a package of the tests, above)
)
check_packages=(
  # formatting and static analysis (scripts/format.sh, tidy.sh and clazy.sh), which CI runs
  clang-format clang-tidy clazy
)
fuzz_packages=(
  # clang with libFuzzer and the sanitizers' run-time libraries; llvm-symbolizer names the
  # functions and lines in a finding's report
  clang libclang-rt-dev llvm
)

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  sudo=(false)
fi

# Every apt-get call goes through apt_get: on a new desktop the automatic updates hold the
# package lock for minutes after the first boot, and apt-get fails at once without a timeout.
lock_timeout=600
apt_get_command=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout="$lock_timeout")

# True when another process holds FILE's POSIX record lock, the kind apt and dpkg take.
lock_held() {
  local id
  id=$(stat -c '%Hd %Ld %i' "$1" 2>/dev/null) || return 1
  # shellcheck disable=SC2086 # the three numbers are meant to split
  id=$(printf '%02x:%02x:%s' $id)
  grep -qE "^[0-9]+: +(POSIX|OFDLCK) +[A-Z]+ +[A-Z]+ +[0-9-]+ +$id " /proc/locks
}

apt_get() {
  local dpkg_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock) lists_lock=/var/lib/apt/lists/lock
  local lock busy=
  for lock in "${dpkg_locks[@]}" "$lists_lock"; do
    if lock_held "$lock"; then busy=1; fi
  done
  if [ -n "$busy" ]; then
    echo "setup: another package manager is busy (on a new system, often the automatic updates); waiting up to $((lock_timeout / 60)) minutes for it to finish"
  fi
  # apt waits for the dpkg locks itself (DPkg::Lock::Timeout), but "apt-get update" gives up at
  # once on the lock of the package lists: wait for that one here.
  local deadline=$((SECONDS + lock_timeout))
  while lock_held "$lists_lock" && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 1
  done
  "${apt_get_command[@]}" "$@"
}

dev=
checks=
fuzz=
case "${1:-}" in
  --apt-get)
    shift
    status=0
    apt_get "$@" || status=$?
    exit "$status"
    ;;
  --dev) dev=1 checks=1 fuzz=1 ;;
  --ci) checks=1 fuzz=1 ;;
  --fuzz) fuzz=1 ;;
  "") ;;
  *)
    echo "usage: setup.sh [--dev | --ci | --fuzz | --apt-get ARGS...]" >&2
    exit 2
    ;;
esac

packages=("${base_packages[@]}")
# Debian's nodejs comes without npm; other builds of it bring their own.
command -v npm >/dev/null 2>&1 || packages+=(npm)
if [ -n "$dev" ]; then
  packages+=("${dev_packages[@]}")
fi
if [ -n "$checks" ]; then
  packages+=("${check_packages[@]}")
fi
if [ -n "$fuzz" ]; then
  packages+=("${fuzz_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The tests pin a locale with a decimal comma to check that numbers follow the user's locale.
ensure_test_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "setup: generating the de_DE.UTF-8 locale for the tests"
    "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

# The page checkers (tests/e2e/checkers): the npm packages of its lock file, installed beside
# it when they are missing or older than the lock file. No install scripts: one of them would
# download a Java of its own, where Debian's is there.
ensure_page_checkers() {
  local dir
  dir=$(cd "$(dirname "$0")/.." && pwd)/tests/e2e/checkers
  local installed=$dir/node_modules/.package-lock.json
  if [ -f "$installed" ] && [ "$installed" -nt "$dir/package-lock.json" ]; then return 0; fi
  command -v npm >/dev/null 2>&1 || return 0  # a failed installation said so already
  echo "setup: installing the page checkers (npm ci in tests/e2e/checkers)"
  if ! npm ci --prefix "$dir" --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null; then
    echo "setup: could not install the page checkers; to try by hand: npm ci --prefix $dir --ignore-scripts" >&2
    exit 1
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is installed already."
  ensure_test_locale
  ensure_page_checkers
  exit 0
fi

if [ "${sudo[0]:-}" = false ]; then
  echo "setup: these packages are missing and there is neither root nor sudo: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${#missing[@]} missing package(s): ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
install=(install -y -qq --no-install-recommends "${missing[@]}")
if ! apt_get update -qq; then
  echo "setup: could not refresh the package lists; installing from the lists there are" >&2
fi
if ! apt_get "${install[@]}"; then
  echo "setup: could not install ${missing[*]}; to try by hand: ${apt_get_command[*]} install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
# Debian starts vsftpd as a system service on port 21, where every local user could log in
# with a password sent in the clear; the tests start their own. Only a service this run
# installed is stopped.
if [[ " ${missing[*]} " == *" vsftpd "* ]] && [ -d /run/systemd/system ]; then
  if ! "${sudo[@]}" systemctl disable --now vsftpd >/dev/null 2>&1; then
    echo "setup: could not stop the vsftpd service the package started; the tests do not need it: ${sudo[*]} systemctl disable --now vsftpd" >&2
  fi
fi
ensure_test_locale
ensure_page_checkers
echo "setup: done."
