#!/usr/bin/env bash
# Unpacks proftpd (with its TLS module) and pure-ftpd into a folder, for the tests to run
# beside the installed vsftpd: Debian's packages of FTP servers exclude one another, so they
# cannot all be installed. The libraries they need are installed by scripts/setup.sh.
# Usage: unpack-servers.sh DEST   writes DEST/usr/sbin/proftpd, DEST/usr/sbin/pure-ftpd, ...
set -euo pipefail
dest=$1
packages=(proftpd-core proftpd-mod-crypto pure-ftpd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The download writes into the current folder and needs no root; it waits for the package
# lock as every call of the scripts does.
(cd "$work" && apt-get -o DPkg::Lock::Timeout=600 download -q "${packages[@]}" 2>&1 |
  grep -v '^W: Download is performed unsandboxed' || true)
for package in "${packages[@]}"; do
  deb=$(ls "$work"/"${package}"_*.deb 2>/dev/null | head -n 1)
  if [ -z "$deb" ]; then
    echo "unpack-servers: could not download the package $package (is the package list current?)" >&2
    exit 1
  fi
done
rm -rf "$dest"
mkdir -p "$dest"
for deb in "$work"/*.deb; do dpkg-deb -x "$deb" "$dest"; done
touch "$dest/unpacked"
