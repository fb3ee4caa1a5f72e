import { encode } from 'uqr';

// The QR symbols of the warehouse's labels: error correction level H, the
// smallest version that holds the text, one mode for the whole text (numeric,
// else alphanumeric, else UTF-8 bytes), the mask of lowest penalty, and no
// quiet zone, because the label's white box around the symbol is the quiet zone.
//
// The package draws the symbol; the mask is chosen here. The package scores
// the eight masks on nested arrays, which takes milliseconds per symbol, and
// a receipt prints a hundred labels at once: here the symbol is drawn once
// with mask 0, then re-masked and scored with its rows and its columns packed
// 32 modules to a word, so that a mask is a few XORs, the dark share and the
// 2 × 2 blocks are counted a word at a time, and a line's runs are read from
// its colour changes instead of module by module.

export interface QrSymbol {
  /** 1..40. */
  readonly version: number;
  /** Modules per side: 17 + 4 × version. */
  readonly size: number;
  readonly mask: number;
  /** modules[row][column], true for a dark module. */
  readonly modules: readonly (readonly boolean[])[];
}

const NUMERIC = /^[0-9]*$/;
const ALPHANUMERIC = /^[0-9A-Z $%*+\-./:]*$/;
const utf8 = new TextEncoder();

const MASKS: readonly ((row: number, col: number) => boolean)[] = [
  (i, j) => (i + j) % 2 === 0,
  (i) => i % 2 === 0,
  (_, j) => j % 3 === 0,
  (i, j) => (i + j) % 3 === 0,
  (i, j) => (((i / 2) | 0) + ((j / 3) | 0)) % 2 === 0,
  (i, j) => ((i * j) % 2) + ((i * j) % 3) === 0,
  (i, j) => (((i * j) % 2) + ((i * j) % 3)) % 2 === 0,
  (i, j) => (((i + j) % 2) + ((i * j) % 3)) % 2 === 0,
];

/** Format information of level H (indicator 10) with `mask`: BCH(15,5), then the fixed XOR pattern. */
function formatBits(mask: number): number {
  const data = (0b10 << 3) | mask;
  let remainder = data;
  for (let i = 0; i < 10; i++) remainder = (remainder << 1) ^ ((remainder >>> 9) * 0x537);
  return ((data << 10) | (remainder & 0x3ff)) ^ 0x5412;
}

/**
 * A symbol's modules twice over: row by row and column by column, each line
 * `words` 32-bit words long, module k of a line in bit k % 32 of word k >> 5,
 * and the bits past the symbol's edge always 0.
 */
class PackedModules {
  readonly words: number;
  readonly rows: Int32Array;
  readonly columns: Int32Array;

  constructor(readonly n: number) {
    this.words = (n + 31) >>> 5;
    this.rows = new Int32Array(n * this.words);
    this.columns = new Int32Array(n * this.words);
  }

  set(row: number, col: number, dark: number): void {
    const w = this.words;
    const inRow = row * w + (col >>> 5);
    const inColumn = col * w + (row >>> 5);
    this.rows[inRow] = (this.rows[inRow] & ~(1 << (col & 31))) | (dark << (col & 31));
    this.columns[inColumn] = (this.columns[inColumn] & ~(1 << (row & 31))) | (dark << (row & 31));
  }

  dark(row: number, col: number): boolean {
    return ((this.rows[row * this.words + (col >>> 5)] >>> (col & 31)) & 1) === 1;
  }

  /** This = a XOR b, word by word. */
  xor(a: PackedModules, b: PackedModules): void {
    for (let i = 0; i < a.rows.length; i++) {
      this.rows[i] = a.rows[i] ^ b.rows[i];
      this.columns[i] = a.columns[i] ^ b.columns[i];
    }
  }
}

/** Sets the two copies of the format bits. */
function drawFormat(modules: PackedModules, mask: number): void {
  const bits = formatBits(mask);
  const n = modules.n;
  const set = (row: number, col: number, i: number) => modules.set(row, col, (bits >>> i) & 1);
  for (let i = 0; i <= 5; i++) set(i, 8, i);
  set(7, 8, 6);
  set(8, 8, 7);
  set(8, 7, 8);
  for (let i = 9; i < 15; i++) set(8, 14 - i, i);
  for (let i = 0; i < 8; i++) set(8, n - 1 - i, i);
  for (let i = 8; i < 15; i++) set(n - 15 + i, 8, i);
}

function bitCount(x: number): number {
  x -= (x >>> 1) & 0x55555555;
  x = (x & 0x33333333) + ((x >>> 2) & 0x33333333);
  x = (x + (x >>> 4)) & 0x0f0f0f0f;
  return Math.imul(x, 0x01010101) >>> 24;
}

/** The low `count` bits set (all 32 from 32 up, none from 0 down). */
const lowBits = (count: number) => (count >= 32 ? -1 : count <= 0 ? 0 : (1 << count) - 1);

/**
 * Penalty of one row or column (`words` words from `start`): runs of five or
 * more (3 + length − 5), and finder-like runs 1:1:3:1:1 with four light
 * modules before or after them, the light margin outside the symbol counting
 * as four light modules. `runs` receives the run lengths with that margin
 * added at both ends as light, so that they always go light, dark, ..., light.
 */
function linePenalty(lines: Int32Array, start: number, words: number, n: number, runs: Int32Array): number {
  let score = 0;
  let count = 0;
  let runStart = 0;
  const firstDark = lines[start] & 1;
  if (firstDark) runs[count++] = 4;
  for (let w = 0; w < words; w++) {
    const x = lines[start + w];
    const next = w + 1 < words ? lines[start + w + 1] : 0;
    // Bit j: module j differs from module j + 1; the last module has no successor.
    let changes = (x ^ ((x >>> 1) | (next << 31))) & lowBits(n - 1 - 32 * w);
    while (changes !== 0) {
      const end = 32 * w + 32 - Math.clz32(changes & -changes);
      const length = end - runStart;
      if (length >= 5) score += length - 2;
      runs[count++] = length;
      runStart = end;
      changes &= changes - 1;
    }
  }
  const last = n - runStart;
  if (last >= 5) score += last - 2;
  runs[count++] = last;
  if (!firstDark) runs[0] += 4;
  // The last run is dark when the count of runs so far is even (they began light).
  if (count % 2 === 0) runs[count++] = 4;
  else runs[count - 1] += 4;
  for (let k = 1; k + 4 < count; k += 2) {
    const u = runs[k];
    if (runs[k + 1] !== u || runs[k + 2] !== 3 * u || runs[k + 3] !== u || runs[k + 4] !== u) continue;
    if (runs[k - 1] >= 4 * u) score += 40;
    if (runs[k + 5] >= 4 * u) score += 40;
  }
  return score;
}

/**
 * The penalty of a masked symbol, or some figure at or above `limit` as soon
 * as it cannot come in under it: every part of the score is positive, so a
 * mask that has already reached the best score so far cannot win any more.
 */
function penalty(modules: PackedModules, limit: number, runs: Int32Array): number {
  const { n, words, rows, columns } = modules;
  let darkCount = 0;
  for (let i = 0; i < rows.length; i++) darkCount += bitCount(rows[i]);
  // 10 for every whole 5 % by which the dark share departs from half.
  let score = 10 * Math.floor(Math.abs((darkCount * 100) / (n * n) - 50) / 5);
  // Blocks of 2 × 2 modules of one colour: bit j of a word is such a block's top left corner.
  for (let r = 0; r + 1 < n; r++) {
    for (let w = 0, a = r * words, b = a + words; w < words; w++, a++, b++) {
      const top = rows[a];
      const bottom = rows[b];
      const nextTop = w + 1 < words ? rows[a + 1] : 0;
      const nextBottom = w + 1 < words ? rows[b + 1] : 0;
      const sameAcrossTop = ~(top ^ ((top >>> 1) | (nextTop << 31)));
      const sameAcrossBottom = ~(bottom ^ ((bottom >>> 1) | (nextBottom << 31)));
      score += 3 * bitCount(sameAcrossTop & sameAcrossBottom & ~(top ^ bottom) & lowBits(n - 1 - 32 * w));
    }
  }
  for (let r = 0; r < n && score < limit; r++) score += linePenalty(rows, r * words, words, n, runs);
  for (let c = 0; c < n && score < limit; c++) score += linePenalty(columns, c * words, words, n, runs);
  return score;
}

/** For each mask, the data modules it turns over in a symbol of a version. */
const maskFlips = new Map<number, readonly PackedModules[]>();

function flipsOf(version: number, n: number, types: readonly (readonly number[])[]): readonly PackedModules[] {
  let flips = maskFlips.get(version);
  if (!flips) {
    flips = MASKS.map((turns) => {
      const plane = new PackedModules(n);
      for (let r = 0; r < n; r++) for (let c = 0; c < n; c++) if (types[r][c] === 0 && turns(r, c)) plane.set(r, c, 1);
      return plane;
    });
    maskFlips.set(version, flips);
  }
  return flips;
}

/** The symbol of `text`, or null when even version 40 cannot hold it. */
export function encodeQrSymbol(text: string): QrSymbol | null {
  // The package reads a string as numeric or alphanumeric when it can; any
  // other text goes in as bytes, encoded here so that a lone surrogate becomes
  // U+FFFD instead of an exception from the package's URI-based encoder.
  const data = NUMERIC.test(text) || ALPHANUMERIC.test(text) ? text : Array.from(utf8.encode(text));
  let drawn;
  try {
    drawn = encode(data, { ecc: 'H', boostEcc: false, border: 0, maskPattern: 0 });
  } catch (error) {
    console.warn('QR text does not fit a symbol:', error);
    return null;
  }
  const n = drawn.size;
  const flips = flipsOf(drawn.version, n, drawn.types);
  // The symbol as drawn with mask 0, packed; mask 0 undone, it is the data bits as placed.
  const unmasked = new PackedModules(n);
  for (let r = 0; r < n; r++) {
    const row = drawn.data[r];
    for (let c = 0; c < n; c++) if (row[c]) unmasked.set(r, c, 1);
  }
  unmasked.xor(unmasked, flips[0]);
  const trial = new PackedModules(n);
  const runs = new Int32Array(n + 2);
  let best = 0;
  let bestScore = Infinity;
  for (let mask = 0; mask < 8; mask++) {
    trial.xor(unmasked, flips[mask]);
    drawFormat(trial, mask);
    const score = penalty(trial, bestScore, runs);
    if (score < bestScore) {
      best = mask;
      bestScore = score;
    }
  }
  trial.xor(unmasked, flips[best]);
  drawFormat(trial, best);
  const modules: boolean[][] = new Array(n);
  for (let r = 0; r < n; r++) {
    const row: boolean[] = new Array(n);
    for (let c = 0; c < n; c++) row[c] = trial.dark(r, c);
    modules[r] = row;
  }
  return { version: drawn.version, size: n, mask: best, modules };
}

/** The dark modules as one SVG path in module units, rows of runs merged. */
export function symbolPath(symbol: QrSymbol): string {
  let path = '';
  symbol.modules.forEach((row, y) => {
    let x = 0;
    while (x < row.length) {
      if (!row[x]) {
        x++;
        continue;
      }
      const start = x;
      while (x < row.length && row[x]) x++;
      path += `M${start} ${y}h${x - start}v1h${start - x}z`;
    }
  });
  return path;
}
