// A list answer of several megabytes would hold the page for hundreds of
// milliseconds if it were parsed and decoded in one go. A long array is
// therefore cut between its top-level entries into slices of about
// SLICE_CHARS characters; each slice is parsed and decoded on its own, and the
// page gets its turn (input, a frame) whenever a slice has used up TURN_MS.
// The first slice's rows can be shown before the rest is read, with a frame
// to paint them. A list decoder works entry by entry, so decoding the slices
// one after another gives exactly the list that decoding the whole would.
//
// Anything that is not one JSON array (an object, null, a short answer) is
// parsed whole, as it always was. A malformed answer fails as JSON.parse
// fails for the whole text, whichever slice holds the fault.

const SLICE_CHARS = 128 * 1024;
const TURN_MS = 8;

export interface ListReading<T> {
  /** Aborted when the answer no longer matters: the decoding stops at the next slice. */
  readonly signal?: AbortSignal;
  /** Hears the first rows of a long list, before the rest is decoded; a frame follows. */
  readonly onFirstRows?: (rows: T[]) => void;
}

const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const COMMA = 0x2c;
const OPEN_BRACE = 0x7b;
const OPEN_BRACKET = 0x5b;
const CLOSE_BRACE = 0x7d;
const CLOSE_BRACKET = 0x5d;

/** The index of the quote that closes the string opened at `open`. */
function closingQuote(text: string, open: number): number {
  let at = open;
  for (;;) {
    at = text.indexOf('"', at + 1);
    if (at < 0) throw new SyntaxError('Unterminated string in JSON');
    let slashes = 0;
    while (text.charCodeAt(at - 1 - slashes) === BACKSLASH) slashes++;
    if (slashes % 2 === 0) return at;
  }
}

/**
 * Where the slice that starts at `from` (inside the top-level array) ends: at
 * the first top-level comma at or after `atLeast`, or at the array's closing
 * bracket (`last`).
 */
function sliceEnd(text: string, from: number, atLeast: number): { readonly end: number; readonly last: boolean } {
  let depth = 0;
  for (let at = from; at < text.length; at++) {
    const code = text.charCodeAt(at);
    if (code === QUOTE) at = closingQuote(text, at);
    else if (code === OPEN_BRACE || code === OPEN_BRACKET) depth++;
    else if (code === CLOSE_BRACE || code === CLOSE_BRACKET) {
      if (depth > 0) depth--;
      else if (code === CLOSE_BRACKET) return { end: at, last: true };
      else throw new SyntaxError(`Unexpected token '}' in JSON at position ${at}`);
    } else if (code === COMMA && depth === 0 && at >= atLeast) return { end: at, last: false };
  }
  throw new SyntaxError('Unexpected end of JSON input');
}

/** Lets the page handle input and draw a frame; without a page, one task later. */
function pageTurn(frame: boolean): Promise<void> {
  return new Promise((resume) => {
    if (frame && typeof requestAnimationFrame === 'function') {
      let resumed = false;
      const once = () => {
        if (resumed) return;
        resumed = true;
        resume();
      };
      requestAnimationFrame(() => setTimeout(once, 0));
      // A hidden page draws no frames; the list is still read.
      setTimeout(once, 50);
      return;
    }
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resume();
    };
    channel.port2.postMessage(null);
  });
}

const parsedWhole = <T>(text: string, decode: (data: unknown) => T[]): T[] => decode(text.trim() === '' ? null : JSON.parse(text));

/**
 * The body of a list answer, read by `decode` in slices when it is long.
 * Throws what JSON.parse throws for a malformed body, and the signal's reason
 * once it is aborted.
 */
export async function decodeList<T>(text: string, decode: (data: unknown) => T[], reading: ListReading<T> = {}): Promise<T[]> {
  const start = text.search(/\S/);
  if (text.length <= SLICE_CHARS || start < 0 || text.charCodeAt(start) !== OPEN_BRACKET) return parsedWhole(text, decode);
  const rows: T[] = [];
  let from = start + 1;
  let turnEnds = performance.now() + TURN_MS;
  for (let first = true; ; first = false) {
    const { end, last } = sliceEnd(text, from, from + SLICE_CHARS);
    const entries = text.slice(from, end);
    // An empty slice is the empty list, or the fault of a comma with nothing after it.
    if (entries.trim() === '' && !(first && last)) throw new SyntaxError(`Unexpected token ']' in JSON at position ${end}`);
    for (const row of decode(JSON.parse(`[${entries}]`))) rows.push(row);
    if (last) {
      if (text.slice(end + 1).trim() !== '') throw new SyntaxError(`Unexpected non-whitespace character after JSON at position ${end + 1}`);
      return rows;
    }
    from = end + 1;
    const heard = first && reading.onFirstRows !== undefined;
    if (heard) reading.onFirstRows?.(rows.slice());
    if (heard || performance.now() >= turnEnds) {
      await pageTurn(heard);
      reading.signal?.throwIfAborted();
      turnEnds = performance.now() + TURN_MS;
    }
  }
}
