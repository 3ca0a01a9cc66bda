#!/usr/bin/env bash
# Screenshots of the real windows for the help pages: the window tests draw the windows
# under a virtual display, and the pictures they keep are scaled into data/help/images.
# Usage: help_screenshots.sh [BUILD_DIR]   (a build with the window tests; default: build)
# Then run help_pages.py, whose pages show them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
out="$(cd "$here/../.." && pwd)/data/help/images"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=xcb QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
display=(xvfb-run -a -s "-screen 0 1280x1024x24")
PELMORA_TEST_ARTIFACTS="$work/builder" "${display[@]}" "$build/tests/album_builder_flow_test" >/dev/null
PELMORA_ARTEFACT_DIR="$work/editor" "${display[@]}" "$build/tests/test_editor_window" screenshotOfTheEditor >/dev/null
mkdir -p "$out"
shot() {  # FROM TO WIDTH
  convert "$1" -resize "$3x" -strip "PNG8:$out/$2"
  echo "wrote $out/$2"
}
# Only windows that show no file paths of the machine the pictures were taken on.
shot "$work/builder/welcome_with_album.png" welcome.png 640
shot "$work/builder/album_root.png" album_index_page.png 640
shot "$work/builder/section_theme.png" theme_tab.png 640
shot "$work/builder/online_settings.png" online_settings.png 640
shot "$work/editor/pelmedit-main.png" pelmedit.png 560
