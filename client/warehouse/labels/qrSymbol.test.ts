import { createHash } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import { encodeQrSymbol } from './qrSymbol';

// The symbols that labels already carry must stay the same to the module
// whenever the encoder is changed: each text's version, mask and a digest of
// its modules, row by row as 0 and 1, recorded from the encoder as it was
// before its mask scoring was packed into words. Versions from 1 to 40 and
// every mode; readers and the mask rule are checked in the browser tests.

const digest = (modules: readonly (readonly boolean[])[]) =>
  createHash('sha256')
    .update(modules.map((row) => row.map((dark) => (dark ? '1' : '0')).join('')).join('\n'))
    .digest('hex')
    .slice(0, 32);

const SYMBOLS: readonly (readonly [text: string, version: number, mask: number, digest: string])[] = [
  ['', 1, 6, '969aefbb2971ea7195db557ce9ecdb16'],
  ['0', 1, 4, '1c23e0de16c39ec00b6a6c6ddc8fb489'],
  ['RACK-0A1B2C3D', 2, 0, '3b14c5d803f289328b6d9737b6b8af1d'],
  ['RACK-FFFFFFFF', 2, 2, '0c074648e95b9a7de6b5645115d1f7c5'],
  ['R-000123', 1, 6, 'b128deb99d797a9b8e57365d709033a5'],
  ['R-9223372036854775807', 3, 1, '2450f52b5703a97d7186efa8898c7749'],
  ['0123456789', 1, 6, '05a39f0e789b7b755d47b3528d609d41'],
  [
    '31415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253421170679',
    5,
    7,
    'ddeb5d34b2da95c0d5f2525bf71b4130',
  ],
  ['HELLO WORLD $%*+-./:', 2, 0, '57bd49367b195c102695614588e893e4'],
  ['рулон плівка bopp 0.33', 4, 1, '1ba82eea4a48c95083f6d10a0f63f7ec'],
  ['Плівка BOPP прозора 20 мкм, ширина 0.33 м, партія 2026-12-16', 9, 5, 'f641c14ca0eaac79a83eaa868655725f'],
  ['lower case ascii with punctuation!?', 5, 7, '6774a1bf1c019c9799cb104974cd5762'],
  ['\u{1F600} emoji and a lone surrogate \uD800 end', 5, 6, '5b814c17789d12afa72fde0e224feeb6'],
  ['A'.repeat(200), 11, 2, '8cdacce17f681e3dec56e3fc8eb4cfd1'],
  ['x'.repeat(400), 21, 0, '2eef4a9d856371d534c6cb7f7e8c4563'],
  ['9'.repeat(1500), 27, 6, 'edbb99e007f1f9e17330386b7e5e28b4'],
  ['Z'.repeat(1000), 29, 2, '3a7042b8768e6599971d5f18e4e8e073'],
  ['byte '.repeat(250), 40, 2, '04c4829626d197a0de53963da7ddc865'],
];

describe('encodeQrSymbol', () => {
  it.each(SYMBOLS)('draws %j as before, module for module', (text, version, mask, expected) => {
    const symbol = encodeQrSymbol(text)!;
    expect({ version: symbol.version, size: symbol.size, mask: symbol.mask }).toEqual({ version, size: 17 + 4 * version, mask });
    expect(symbol.modules.every((row) => row.length === symbol.size)).toBe(true);
    expect(digest(symbol.modules)).toBe(expected);
  });

  it('gives no symbol for a text that even version 40 cannot hold', () => {
    expect(encodeQrSymbol('byte '.repeat(300))).toBeNull();
  });
});
