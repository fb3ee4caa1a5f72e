#!/bin/sh
# Renders the client's icons and login background from the SVG artwork: the
# logo public/favicon.svg (published as is) and the background bg.svg. Needs
# ImageMagick with an SVG reader (Debian: imagemagick and librsvg2-bin). The
# results are committed; run this only after changing the artwork.
#
#   client/static/make-artwork.sh [ICONS_DIR]
#
# With ICONS_DIR, also writes the desktop host's icons there (32x32.png,
# 128x128.png, 128x128@2x.png) from the same logo.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
public="$here/public"

logo="$public/favicon.svg"
# PNG32 keeps the alpha channel (RGBA) even where the artwork is opaque.
convert -background none -density 96 "$logo" -resize 1024x1024 -strip PNG32:"$public/favicon.png"
cp "$public/favicon.png" "$public/icon-192.png"
cp "$public/favicon.png" "$public/icon-512.png"
convert "$here/bg.svg" -resize '1024x576!' -strip -quality 80 "$public/bg.jpg"

if [ $# -ge 1 ]; then
  mkdir -p "$1"
  for size in 32 128 256; do
    name="${size}x${size}.png"
    [ "$size" = 256 ] && name='128x128@2x.png'
    convert -background none -density 96 "$logo" -resize "${size}x${size}" -strip PNG32:"$1/$name"
  done
fi
