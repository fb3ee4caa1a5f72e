import { encode } from 'uqr';

// The QR symbols of the warehouse's labels: error correction level H, the
// smallest version that holds the text, one mode for the whole text (numeric,
// else alphanumeric, else UTF-8 bytes), the mask of lowest penalty, and no
// quiet zone, because the label's white box around the symbol is the quiet zone.
//
// The package draws the symbol; the mask is chosen here. The package scores
// the eight masks on nested arrays, which takes milliseconds per symbol, and
// a receipt prints a hundred labels at once: here the symbol is drawn once
// with mask 0 and re-masked and scored on a flat byte grid.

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

/** Sets the two copies of the format bits into a flat grid (row-major). */
function drawFormat(grid: Uint8Array, n: number, mask: number): void {
  const bits = formatBits(mask);
  const set = (row: number, col: number, i: number) => (grid[row * n + col] = (bits >>> i) & 1);
  for (let i = 0; i <= 5; i++) set(i, 8, i);
  set(7, 8, 6);
  set(8, 8, 7);
  set(8, 7, 8);
  for (let i = 9; i < 15; i++) set(8, 14 - i, i);
  for (let i = 0; i < 8; i++) set(8, n - 1 - i, i);
  for (let i = 8; i < 15; i++) set(n - 15 + i, 8, i);
}

/**
 * Penalty of one row or column (n modules from `start`, `step` apart): runs
 * of five or more (3 + length − 5), and finder-like runs 1:1:3:1:1 with four
 * light modules before or after them, the light margin outside the symbol
 * counting as such.
 */
function linePenalty(grid: Uint8Array, start: number, step: number, n: number, runs: Int32Array, dark: Uint8Array): number {
  let score = 0;
  let count = 0;
  let colour = grid[start];
  let length = 1;
  for (let i = 1, at = start + step; i <= n; i++, at += step) {
    const next = i < n ? grid[at] : 2;
    if (next === colour) {
      length++;
      continue;
    }
    if (length >= 5) score += length - 2;
    runs[count] = length;
    dark[count++] = colour;
    colour = next;
    length = 1;
  }
  for (let k = 0; k + 4 < count; k++) {
    const u = runs[k];
    if (!dark[k] || runs[k + 1] !== u || runs[k + 2] !== 3 * u || runs[k + 3] !== u || runs[k + 4] !== u) continue;
    const before = k === 0 ? 4 : runs[k - 1] + (k === 1 ? 4 : 0);
    const after = k + 5 === count ? 4 : runs[k + 5] + (k + 6 === count ? 4 : 0);
    if (before >= 4 * u) score += 40;
    if (after >= 4 * u) score += 40;
  }
  return score;
}

function penalty(grid: Uint8Array, n: number, runs: Int32Array, dark: Uint8Array): number {
  let score = 0;
  for (let r = 0; r < n; r++) score += linePenalty(grid, r * n, 1, n, runs, dark);
  for (let c = 0; c < n; c++) score += linePenalty(grid, c, n, n, runs, dark);
  let darkCount = 0;
  for (let r = 0; r < n; r++) {
    for (let c = 0; c < n; c++) {
      const v = grid[r * n + c];
      darkCount += v;
      if (r + 1 < n && c + 1 < n && grid[r * n + c + 1] === v && grid[(r + 1) * n + c] === v && grid[(r + 1) * n + c + 1] === v) score += 3;
    }
  }
  // 10 for every whole 5 % by which the dark share departs from half.
  score += 10 * Math.floor(Math.abs((darkCount * 100) / (n * n) - 50) / 5);
  return score;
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
  const grid = new Uint8Array(n * n);
  const isData = new Uint8Array(n * n);
  for (let r = 0; r < n; r++) {
    for (let c = 0; c < n; c++) {
      const i = r * n + c;
      isData[i] = drawn.types[r][c] === 0 ? 1 : 0;
      // Unmasked: the data bits as placed, before any mask.
      grid[i] = (drawn.data[r][c] ? 1 : 0) ^ (isData[i] && MASKS[0](r, c) ? 1 : 0);
    }
  }
  const trial = new Uint8Array(n * n);
  const runs = new Int32Array(n + 1);
  const dark = new Uint8Array(n + 1);
  let best = 0;
  let bestScore = Infinity;
  for (let mask = 0; mask < 8; mask++) {
    applyMask(grid, trial, isData, n, mask);
    const score = penalty(trial, n, runs, dark);
    if (score < bestScore) {
      best = mask;
      bestScore = score;
    }
  }
  applyMask(grid, trial, isData, n, best);
  const modules = Array.from({ length: n }, (_, r) => Array.from({ length: n }, (_, c) => trial[r * n + c] === 1));
  return { version: drawn.version, size: n, mask: best, modules };
}

function applyMask(unmasked: Uint8Array, out: Uint8Array, isData: Uint8Array, n: number, mask: number): void {
  const flips = MASKS[mask];
  for (let r = 0; r < n; r++)
    for (let c = 0; c < n; c++) {
      const i = r * n + c;
      out[i] = unmasked[i] ^ (isData[i] && flips(r, c) ? 1 : 0);
    }
  drawFormat(out, n, mask);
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
