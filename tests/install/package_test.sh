#!/usr/bin/env bash
# Installs Pelmora the two ways a person would, into scratch folders, and builds the shipped
# sample album with the installed pelmora-cli: `cmake --install` into a prefix, and the
# Debian package that CPack makes, unpacked with dpkg -x. Also validates the desktop files,
# the MIME type and the AppStream metainfo that the installation carries, checks that the
# prefix's file manager databases know album files afterwards, and holds the package to
# lintian.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Builds the sample album "Coast" with the pelmora-cli of an installation whose programs
# are in $1/bin, as a user with a fresh home folder, and checks the site.
build_sample() {
  local prefix=$1 home=$2
  mkdir -p "$home"
  HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" PELMORA_APP_DIR= \
    "$prefix/bin/pelmora-cli" build "$prefix/share/pelmora/samples/Coast.pma" "$home/site" >"$home/out.txt" 2>&1 ||
    { cat "$home/out.txt" >&2; fail "the installed pelmora-cli could not build the sample album"; }
  [ -f "$home/site/index.html" ] || fail "no index page in $home/site"
  [ -f "$home/site/Harbour/index.html" ] || fail "no section page in $home/site"
  # The user's own application folder was made from the installed data.
  [ -d "$home/data/pelmora/app/themes" ] || fail "no application folder made in \$XDG_DATA_HOME"
  [ -d "$home/data/pelmora/app/preview" ] || fail "the application folder has no preview folder"
  # Nothing was written into the installation.
  if find "$prefix/share/pelmora" -newer "$home/out.txt" -print -quit | grep -q .; then
    fail "the installation was written to"
  fi
}

# 1. cmake --install into a prefix.
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for f in bin/pelmora-cli share/pelmora/VERSION share/pelmora/themes share/pelmora/samples/Coast.pma \
         share/applications/net.pelmora.Pelmora.desktop share/metainfo/net.pelmora.Pelmora.metainfo.xml \
         share/mime/packages/net.pelmora.Pelmora.xml share/icons/hicolor/48x48/apps/net.pelmora.Pelmora.png \
         share/icons/hicolor/scalable/apps/net.pelmora.Pelmora.svg \
         share/man/man1/pelmora-cli.1.gz share/bash-completion/completions/pelmora-cli \
         share/doc/pelmora/copyright share/doc/pelmora/changelog.gz; do
  [ -e "$scratch/prefix/$f" ] || fail "cmake --install did not lay out $f"
done
# The prefix's MIME and desktop-file databases know album files: the file manager shows a
# *.pma file as an album and offers the album builder for it.
grep -q '^application/x-pelmora-album:\*\.pma$' "$scratch/prefix/share/mime/globs" ||
  fail "the MIME database of the prefix does not know *.pma"
grep -q '^application/x-pelmora-album=.*net\.pelmora\.Pelmora\.desktop' \
    "$scratch/prefix/share/applications/mimeinfo.cache" ||
  fail "the desktop-file database of the prefix does not offer the album builder for albums"
desktop-file-validate "$scratch"/prefix/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$scratch/prefix/share/metainfo/net.pelmora.Pelmora.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate"
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' \
    "$scratch/prefix/share/mime/packages/net.pelmora.Pelmora.xml" || fail "the MIME type file is not well-formed"
build_sample "$scratch/prefix" "$scratch/home1"

# An upgrade of that installation keeps what the user made or changed in their application
# folder, says so once, and follows no link planted there.
upgrade_keeps_the_users_themes() {
  local prefix=$1 home=$2 app=$2/data/pelmora/app
  printf 'Mine=1\r\n' >>"$app/themes/Espresso/this.theme"
  mkdir -p "$app/themes/Lighthouse" "$home/outside"
  printf '[Main]\r\nName=My Lighthouse\r\n' >"$app/themes/Lighthouse/this.theme"
  echo mine >"$home/outside/about.htm"
  rm -rf "$app/help" && ln -s "$home/outside" "$app/help"
  # The newer version: another version number, a new factory theme, a changed help page.
  chmod -R u+w "$prefix/share/pelmora"
  echo "$(cat "$prefix/share/pelmora/VERSION").1" >"$prefix/share/pelmora/VERSION"
  mkdir -p "$prefix/share/pelmora/themes/Lighthouse"
  printf '[Main]\r\nName=Lighthouse\r\nFactory=1\r\n' >"$prefix/share/pelmora/themes/Lighthouse/this.theme"
  echo newer >>"$prefix/share/pelmora/help/about.htm"
  local run=(env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" PELMORA_APP_DIR=
             "$prefix/bin/pelmora-cli" themes)
  "${run[@]}" >"$home/themes.txt" 2>"$home/notice.txt" || fail "pelmora-cli themes after the upgrade"
  grep -qx 'Your theme "Espresso" was kept as it is; the new factory theme of that name is in "Espresso (factory)".' \
    "$home/notice.txt" || { cat "$home/notice.txt" >&2; fail "the upgrade did not say where the new Espresso went"; }
  grep -qx 'Your theme "Lighthouse" was kept as it is; the new factory theme of that name is in "Lighthouse (factory)".' \
    "$home/notice.txt" || fail "the upgrade did not say where the new Lighthouse went"
  grep -q 'Mine=1' "$app/themes/Espresso/this.theme" || fail "the user's change of Espresso was lost"
  grep -q 'My Lighthouse' "$app/themes/Lighthouse/this.theme" || fail "the user's theme Lighthouse was replaced"
  [ -f "$app/themes/Espresso (factory)/this.theme" ] || fail "the new Espresso was not installed beside"
  [ "$(cat "$home/outside/about.htm")" = mine ] || fail "the refresh wrote through the link at help"
  [ ! -L "$app/help" ] && grep -q newer "$app/help/about.htm" || fail "the help pages were not refreshed"
  "${run[@]}" >/dev/null 2>"$home/again.txt" || fail "pelmora-cli themes a second time"
  [ ! -s "$home/again.txt" ] || fail "the upgrade was told again: $(cat "$home/again.txt")"
}
upgrade_keeps_the_users_themes "$scratch/prefix" "$scratch/home1"

# 2. The Debian package, unpacked into a scratch root.
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >/dev/null) ||
  fail "cpack -G DEB"
deb=$(ls "$scratch"/deb/pelmora_*.deb)
# A Debian package as Debian wants it: no error and no warning of lintian.
if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
  printf '%s\n' "$report" >&2
  fail "lintian finds errors or warnings in the package"
fi
# The caches are made on the system it is installed on, never shipped.
if dpkg-deb -c "$deb" | grep -qE 'share/mime/(globs|mime\.cache)|applications/mimeinfo\.cache'; then
  fail "the package ships a MIME or desktop-file cache"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libcurl4 libjpeg62-turbo libsodium23 libexiv2-27 libqt6webenginewidgets6; do
  case "$depends" in *"$needed"*) ;; *) fail "the package does not depend on $needed: $depends" ;; esac
done
dpkg -x "$deb" "$scratch/root"
for f in share/man/man1/pelmora-cli.1.gz share/bash-completion/completions/pelmora-cli \
         share/doc/pelmora/copyright share/doc/pelmora/changelog.gz; do
  [ -e "$scratch/root/usr/$f" ] || fail "the package does not hold $f"
done
build_sample "$scratch/root/usr" "$scratch/home2"

