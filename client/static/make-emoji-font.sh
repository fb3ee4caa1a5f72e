#!/bin/sh
# Cuts the emoji that the client's texts use out of Noto Color Emoji, so they
# show on machines without an emoji font, and writes the face's code points
# for the style sheet. Needs Debian's fonts-noto-color-emoji, fonttools and
# unicode-data.
# The result is committed; run this again after a text gains a new emoji.
#
#   client/static/make-emoji-font.sh
#
# Taken: every character that shows as an emoji by default (Unicode's
# Emoji_Presentation, from Debian's unicode-data), every pictograph from
# U+1F000 on (text fonts lack them, "🛠"), and any other character followed by
# the emoji selector U+FE0F ("✂️", "⏱️"). Older symbols written without the
# selector ("▶") keep their text form.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
client=$(dirname "$here")
source_font=/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf
out="$here/fonts"

/usr/bin/python3 - "$client" "$source_font" "$out/emoji-codepoints.txt" <<'PY'
import pathlib, re, sys
from fontTools.ttLib import TTFont

client, font, listing = pathlib.Path(sys.argv[1]), sys.argv[2], pathlib.Path(sys.argv[3])
covered = TTFont(font).getBestCmap()
emoji_by_default = set()
for line in open('/usr/share/unicode/emoji/emoji-data.txt', encoding='utf8'):
    found = re.match(r'([0-9A-F]+)(?:\.\.([0-9A-F]+))?\s*;\s*Emoji_Presentation\b', line)
    if found:
        first = int(found.group(1), 16)
        emoji_by_default.update(range(first, int(found.group(2) or found.group(1), 16) + 1))
taken = set()
for path in sorted(client.rglob('*')):
    if 'node_modules' in path.parts or path.suffix not in ('.ts', '.tsx', '.html') or '.test.' in path.name:
        continue
    text = path.read_text(encoding='utf8')
    for at, ch in enumerate(text):
        point = ord(ch)
        selected = text[at + 1 : at + 2] == '\ufe0f'
        if point in covered and (point in emoji_by_default or point >= 0x1F000 or (selected and point > 0x7F)):
            taken.add(point)
taken.add(0xFE0F)
listing.write_text(','.join(f'U+{point:X}' for point in sorted(taken)) + '\n')
PY

pyftsubset "$source_font" --unicodes-file="$out/emoji-codepoints.txt" \
  --output-file="$out/emoji.woff2" --flavor=woff2 --layout-features='*' --no-hinting
cp /usr/share/doc/fonts-noto-color-emoji/copyright "$out/emoji-LICENSE"
echo "unicode-range: $(sed 's/,/, /g' "$out/emoji-codepoints.txt")"
