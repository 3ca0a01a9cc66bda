#!/usr/bin/env bash
# Set-up, build, then the main job: a small album made, reported on and saved again by
# pelmora-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cli=build/app/pelmora-cli
work=$(mktemp -d)
pictures="$work/Pictures"
mkdir -p "$pictures"
for i in 1 2 3; do
  convert -size 640x480 "plasma:fractal" -seed "$i" "$pictures/photo$i.jpg" 2>/dev/null ||
    convert -size 640x480 xc:skyblue "$pictures/photo$i.jpg"
done
cat > "$work/Trip.pma" <<PMA
[Album]
name=Trip
sectioncount=1
title=A short trip
[Section_1]
name=Day1
caption=The first day
picture1=$pictures/photo1.jpg
picture2=$pictures/photo2.jpg
picture3=$pictures/photo3.jpg
PMA
"$cli" resave "$work/Trip.pma" "$work/Trip copy.pma"
"$cli" info "$work/Trip copy.pma"
echo "The album was written to: $work/Trip copy.pma"
