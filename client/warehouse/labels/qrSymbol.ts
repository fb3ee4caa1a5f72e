import { encode } from 'uqr';

// The QR symbols of the warehouse's labels: error correction level H, the
// smallest version that holds the text, one mode for the whole text (numeric,
// else alphanumeric, else UTF-8 bytes), the mask of lowest penalty, and no
// quiet zone, because the label's white box around the symbol is the quiet zone.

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

/** The symbol of `text`, or null when even version 40 cannot hold it. */
export function encodeQrSymbol(text: string): QrSymbol | null {
  // The package reads a string as numeric or alphanumeric when it can; any
  // other text goes in as bytes, encoded here so that a lone surrogate becomes
  // U+FFFD instead of an exception from the package's URI-based encoder.
  const data = NUMERIC.test(text) || ALPHANUMERIC.test(text) ? text : Array.from(utf8.encode(text));
  try {
    const { version, size, maskPattern, data: modules } = encode(data, { ecc: 'H', boostEcc: false, border: 0 });
    return { version, size, mask: maskPattern, modules };
  } catch (error) {
    console.warn('QR text does not fit a symbol:', error);
    return null;
  }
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
