#!/bin/sh
# Renders the host's window and bundle icons into this folder.
#
# When the client's vector logo exists it is the source; until then a plain
# mark of our own is drawn: a blue-to-indigo rounded square with a white "K".
# Re-run after the logo changes:  sh icons/make-icons.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
logo="$here/../client/static/public/favicon.svg"
master=$(mktemp --suffix=.png)
trap 'rm -f "$master"' EXIT

if [ -f "$logo" ]; then
    convert -background none -density 1024 "$logo" -resize 1024x1024 "PNG32:$master"
else
    convert -size 1024x1024 gradient:'#2563eb-#4338ca' \
        \( -size 1024x1024 xc:none -fill white -draw 'roundrectangle 0,0 1023,1023 220,220' \) \
        -alpha set -compose DstIn -composite \
        -font DejaVu-Sans-Bold -pointsize 700 -fill white -gravity center -compose over \
        -annotate +0+20 'K' "PNG32:$master"
fi

for size in 32 128 256; do
    convert "$master" -filter Lanczos -resize "${size}x${size}" -strip "PNG32:$here/icon-$size.png"
done
mv "$here/icon-32.png" "$here/32x32.png"
mv "$here/icon-128.png" "$here/128x128.png"
mv "$here/icon-256.png" "$here/128x128@2x.png"
