// An independent reading of a QR symbol as the standard describes it, for the
// label tests: where the function patterns lie, the format information, the
// eight data masks, the mask penalty and the data bit stream. Written from
// the rules, not from the encoder, so that each can check the other.
// Covers versions 1 to 4 (no version information, one alignment pattern, equal blocks).

export type Matrix = readonly (readonly boolean[])[];

/** Level H: number of blocks and data codewords per block, by version. */
const H_BLOCKS: Record<number, { blocks: number; dataPerBlock: number }> = {
  1: { blocks: 1, dataPerBlock: 9 },
  2: { blocks: 1, dataPerBlock: 16 },
  3: { blocks: 2, dataPerBlock: 13 },
  4: { blocks: 4, dataPerBlock: 9 },
};
/** Level H data capacity in codewords, versions 1..10. */
export const H_DATA_CODEWORDS = [0, 9, 16, 26, 36, 46, 60, 66, 86, 100, 122];

export const MODE_INDICATOR = { numeric: 0b0001, alphanumeric: 0b0010, byte: 0b0100 } as const;
export type Mode = keyof typeof MODE_INDICATOR;
const ALPHANUMERIC_SET = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:';

export function modeOf(text: string): Mode {
  if (/^[0-9]*$/.test(text)) return 'numeric';
  if ([...text].every((c) => ALPHANUMERIC_SET.includes(c))) return 'alphanumeric';
  return 'byte';
}

/** Bits of one segment holding all of `text` in `mode`, for versions 1..9. */
export function segmentBits(text: string, mode: Mode): number {
  const countBits = { numeric: 10, alphanumeric: 9, byte: 8 }[mode];
  const n = mode === 'byte' ? new TextEncoder().encode(text).length : text.length;
  const data =
    mode === 'numeric'
      ? Math.floor(n / 3) * 10 + [0, 4, 7][n % 3]
      : mode === 'alphanumeric'
        ? Math.floor(n / 2) * 11 + (n % 2) * 6
        : n * 8;
  return 4 + countBits + data;
}

export const versionOfSize = (size: number) => (size - 17) / 4;

/** True where a module belongs to a function pattern or the format areas. */
export function functionModules(size: number): boolean[][] {
  const version = versionOfSize(size);
  if (!(version >= 1 && version <= 6)) throw new Error(`version ${version} is outside what this check reads`);
  const map = Array.from({ length: size }, () => Array<boolean>(size).fill(false));
  const mark = (row: number, col: number) => (map[row][col] = true);
  for (let i = 0; i < size; i++) {
    mark(6, i);
    mark(i, 6);
  }
  // Finders with separators and the format areas beside them (and the dark module).
  for (let r = 0; r < 9; r++) for (let c = 0; c < 9; c++) mark(r, c);
  for (let r = 0; r < 9; r++) for (let c = size - 8; c < size; c++) mark(r, c);
  for (let r = size - 8; r < size; r++) for (let c = 0; c < 9; c++) mark(r, c);
  if (version >= 2) {
    const centre = 4 * version + 10;
    for (let r = centre - 2; r <= centre + 2; r++) for (let c = centre - 2; c <= centre + 2; c++) mark(r, c);
  }
  return map;
}

const MASKS: ((row: number, col: number) => boolean)[] = [
  (i, j) => (i + j) % 2 === 0,
  (i) => i % 2 === 0,
  (_, j) => j % 3 === 0,
  (i, j) => (i + j) % 3 === 0,
  (i, j) => (Math.floor(i / 2) + Math.floor(j / 3)) % 2 === 0,
  (i, j) => ((i * j) % 2) + ((i * j) % 3) === 0,
  (i, j) => (((i * j) % 2) + ((i * j) % 3)) % 2 === 0,
  (i, j) => (((i + j) % 2) + ((i * j) % 3)) % 2 === 0,
];

/** The 15 format bits of level H with `mask`: BCH(15,5) and the fixed XOR pattern. */
export function formatBits(mask: number): number {
  const data = (0b10 << 3) | mask; // level H is 10
  let remainder = data << 10;
  for (let bit = 14; bit >= 10; bit--) if ((remainder >> bit) & 1) remainder ^= 0x537 << (bit - 10);
  return ((data << 10) | remainder) ^ 0x5412;
}

/** Positions [row, col] of format bit i (0 = least significant), first and second copy. */
function formatPositions(size: number, i: number): [[number, number], [number, number]] {
  const first: [number, number] = i < 6 ? [i, 8] : i === 6 ? [7, 8] : i === 7 ? [8, 8] : i === 8 ? [8, 7] : [8, 14 - i];
  const second: [number, number] = i < 8 ? [8, size - 1 - i] : [size - 15 + i, 8];
  return [first, second];
}

/** The format bits as the symbol carries them, from each copy. */
export function readFormat(matrix: Matrix): [number, number] {
  let first = 0;
  let second = 0;
  for (let i = 0; i < 15; i++) {
    const [[r1, c1], [r2, c2]] = formatPositions(matrix.length, i);
    if (matrix[r1][c1]) first |= 1 << i;
    if (matrix[r2][c2]) second |= 1 << i;
  }
  return [first, second];
}

/** The symbol with its data modules re-masked from `from` to `to` and the format bits of `to`. */
export function remask(matrix: Matrix, from: number, to: number): boolean[][] {
  const size = matrix.length;
  const fixed = functionModules(size);
  const out = matrix.map((row, r) => row.map((dark, c) => (fixed[r][c] ? dark : dark !== MASKS[from](r, c) !== MASKS[to](r, c))));
  const bits = formatBits(to);
  for (let i = 0; i < 15; i++) for (const [r, c] of formatPositions(size, i)) out[r][c] = ((bits >> i) & 1) === 1;
  out[size - 8][8] = true;
  return out;
}

function lines(matrix: Matrix): boolean[][] {
  const size = matrix.length;
  const columns = Array.from({ length: size }, (_, c) => matrix.map((row) => row[c]));
  return [...matrix.map((row) => [...row]), ...columns];
}

function runs(line: readonly boolean[]): { dark: boolean; length: number }[] {
  const out: { dark: boolean; length: number }[] = [];
  for (const dark of line) {
    const last = out[out.length - 1];
    if (last && last.dark === dark) last.length++;
    else out.push({ dark, length: 1 });
  }
  return out;
}

/**
 * The mask penalty: N1 runs of five or more of one colour in a row or column
 * (3 + length − 5); N2 blocks of 2 × 2 of one colour (3 each); N3 the finder
 * ratio 1:1:3:1:1 with four light modules before or after it, outside the
 * symbol counting as light (40 each side); N4 10 for every whole 5 % that the
 * dark share departs from half.
 */
export function penalty(matrix: Matrix): number {
  const size = matrix.length;
  let score = 0;
  for (const line of lines(matrix)) {
    for (const run of runs(line)) if (run.length >= 5) score += 3 + run.length - 5;
    // The quiet zone around the symbol is light.
    const padded = runs([...Array(4).fill(false), ...line, ...Array(4).fill(false)]);
    for (let k = 1; k + 4 < padded.length - 1; k++) {
      const [a, b, c, d, e] = padded.slice(k, k + 5);
      const n = a.length;
      if (!a.dark || b.length !== n || c.length !== 3 * n || d.length !== n || e.length !== n) continue;
      if (padded[k - 1].length >= 4 * n) score += 40;
      if (padded[k + 5].length >= 4 * n) score += 40;
    }
  }
  for (let r = 0; r + 1 < size; r++)
    for (let c = 0; c + 1 < size; c++) {
      const v = matrix[r][c];
      if (matrix[r][c + 1] === v && matrix[r + 1][c] === v && matrix[r + 1][c + 1] === v) score += 3;
    }
  const dark = matrix.flat().filter(Boolean).length;
  score += 10 * Math.floor(Math.abs((dark * 100) / (size * size) - 50) / 5);
  return score;
}

/** The data codewords of each block in order, read from the modules and unmasked. */
export function dataCodewords(matrix: Matrix, mask: number): number[] {
  const size = matrix.length;
  const fixed = functionModules(size);
  const bits: number[] = [];
  let upward = true;
  for (let right = size - 1; right >= 1; right -= 2) {
    if (right === 6) right = 5; // the vertical timing pattern is no part of any column pair
    for (let step = 0; step < size; step++) {
      const r = upward ? size - 1 - step : step;
      for (const c of [right, right - 1]) if (!fixed[r][c]) bits.push(matrix[r][c] !== MASKS[mask](r, c) ? 1 : 0);
    }
    upward = !upward;
  }
  const stream: number[] = [];
  for (let i = 0; i + 8 <= bits.length; i += 8) stream.push(bits.slice(i, i + 8).reduce((v, b) => (v << 1) | b, 0));
  const { blocks, dataPerBlock } = H_BLOCKS[versionOfSize(size)];
  const out: number[] = [];
  for (let b = 0; b < blocks; b++) for (let i = 0; i < dataPerBlock; i++) out.push(stream[i * blocks + b]);
  return out;
}

/** The segments at the start of the data: mode, count and text, until the terminator. */
export function readSegments(codewords: readonly number[]): { mode: number; text: string }[] {
  const bits = codewords.flatMap((w) => Array.from({ length: 8 }, (_, i) => (w >> (7 - i)) & 1));
  let at = 0;
  const take = (n: number) => {
    let v = 0;
    for (let i = 0; i < n; i++) v = (v << 1) | (bits[at++] ?? 0);
    return v;
  };
  const out: { mode: number; text: string }[] = [];
  while (at + 4 <= bits.length) {
    const mode = take(4);
    if (mode === 0) break;
    if (mode === MODE_INDICATOR.numeric) {
      let count = take(10);
      let text = '';
      for (; count >= 3; count -= 3) text += String(take(10)).padStart(3, '0');
      if (count === 2) text += String(take(7)).padStart(2, '0');
      if (count === 1) text += String(take(4));
      out.push({ mode, text });
    } else if (mode === MODE_INDICATOR.alphanumeric) {
      let count = take(9);
      let text = '';
      for (; count >= 2; count -= 2) {
        const v = take(11);
        text += ALPHANUMERIC_SET[Math.floor(v / 45)] + ALPHANUMERIC_SET[v % 45];
      }
      if (count === 1) text += ALPHANUMERIC_SET[take(6)];
      out.push({ mode, text });
    } else if (mode === MODE_INDICATOR.byte) {
      const count = take(8);
      const bytes = Uint8Array.from({ length: count }, () => take(8));
      out.push({ mode, text: new TextDecoder().decode(bytes) });
    } else {
      throw new Error(`unexpected mode indicator ${mode}`);
    }
  }
  return out;
}
