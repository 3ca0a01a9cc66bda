#!/usr/bin/env bash
# Renders the desktop icon (dist/linux/icons/net.pelmora.Pelmora.svg, the two photos of the
# logo) at the hicolor theme's usual sizes. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../.."
svg=dist/linux/icons/net.pelmora.Pelmora.svg
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "dist/linux/icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "dist/linux/icons/${size}x${size}/net.pelmora.Pelmora.png"
done
