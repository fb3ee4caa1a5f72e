// @vitest-environment node
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';

// The emoji that the texts use are drawn from the font the client ships
// (make-emoji-font.sh). A new emoji in a text needs the font made again, or it
// shows as an empty box on machines without an emoji font.

const client = join(__dirname, '..');
const listed = readFileSync(join(__dirname, 'fonts/emoji-codepoints.txt'), 'utf8').trim().split(',');

function sources(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return entry.name === 'node_modules' ? [] : sources(path);
    return /\.(ts|tsx|html)$/.test(entry.name) && !entry.name.includes('.test.') ? [path] : [];
  });
}

const codePoint = (character: string) => `U+${character.codePointAt(0)!.toString(16).toUpperCase()}`;

describe('shipped emoji', () => {
  it('cover every emoji of the texts', () => {
    const missing: string[] = [];
    for (const path of sources(client)) {
      const text = readFileSync(path, 'utf8');
      for (const found of text.matchAll(/\p{Emoji_Presentation}|\p{Extended_Pictographic}\uFE0F|[\u{1F000}-\u{1FFFF}]/gu)) {
        const point = codePoint(found[0]);
        if (!listed.includes(point)) missing.push(`${found[0]} ${point} in ${relative(client, path)}`);
      }
    }
    expect(missing).toEqual([]);
  });

  it('are the code points that the style sheet gives the font face', () => {
    const css = readFileSync(join(client, 'frame/styles.css'), 'utf8');
    const range = /font-family: 'Korvant Emoji';[^}]*unicode-range:([^;]*);/.exec(css)?.[1] ?? '';
    expect(range.split(',').map((point) => point.trim())).toEqual(listed);
  });
});
