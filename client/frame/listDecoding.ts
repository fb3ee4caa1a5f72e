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
//
// An answer still arriving is cut the same way as its text comes in
// (decodeListStream): the first rows are on screen before the last byte of a
// list of ten thousand orders has arrived, and the text already decoded is
// not held twice.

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

/**
 * Where a slice is being cut, in a whole text or in a body that arrives in
 * pieces: the scan is at
 * `at` in the current piece, `depth` levels into the slice, inside a string
 * or not, owing an escaped character or not; `before` characters of the slice
 * came in earlier pieces.
 */
interface Cut {
  at: number;
  depth: number;
  inString: boolean;
  escaped: boolean;
  before: number;
}

const STRAY_BRACE = -2;

/**
 * Scans `piece` on from `cut.at` for the end of the slice that started at
 * `from` (or in an earlier piece): a top-level comma once the slice is
 * SLICE_CHARS long, or the list's closing bracket. -1 when the piece ends
 * first, STRAY_BRACE at a brace that closes nothing (the scan stops at it).
 * Kept apart from the asynchronous reading so that it runs as plain compiled
 * code.
 */
function scan(piece: string, from: number, cut: Cut): { readonly end: number; readonly last: boolean } {
  let { at, depth, inString, escaped } = cut;
  let end = -1;
  let last = false;
  while (end < 0 && at < piece.length) {
    if (inString) {
      if (escaped) {
        escaped = false;
        at++;
        continue;
      }
      const quote = piece.indexOf('"', at);
      const stop = quote < 0 ? piece.length : quote;
      let slashes = 0;
      while (stop - 1 - slashes >= at && piece.charCodeAt(stop - 1 - slashes) === BACKSLASH) slashes++;
      if (quote < 0) {
        escaped = slashes % 2 === 1;
        at = piece.length;
      } else {
        inString = slashes % 2 === 1;
        at = quote + 1;
      }
      continue;
    }
    const code = piece.charCodeAt(at);
    if (code === QUOTE) inString = true;
    else if (code === OPEN_BRACE || code === OPEN_BRACKET) depth++;
    else if (code === CLOSE_BRACE || code === CLOSE_BRACKET) {
      if (depth > 0) depth--;
      else if (code === CLOSE_BRACKET) [end, last] = [at, true];
      else {
        end = STRAY_BRACE;
        break;
      }
    } else if (code === COMMA && depth === 0 && cut.before + at - from >= SLICE_CHARS) end = at;
    if (end < 0) at++;
  }
  Object.assign(cut, { at, depth, inString, escaped });
  return { end, last };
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
  const cut: Cut = { at: from, depth: 0, inString: false, escaped: false, before: 0 };
  let turnEnds = performance.now() + TURN_MS;
  for (let first = true; ; first = false) {
    const { end, last } = scan(text, from, cut);
    if (end === STRAY_BRACE) throw new SyntaxError(`Unexpected token '}' in JSON at position ${cut.at}`);
    if (end < 0) throw new SyntaxError(cut.inString ? 'Unterminated string in JSON' : 'Unexpected end of JSON input');
    const entries = text.slice(from, end);
    // An empty slice is the empty list, or the fault of a comma with nothing after it.
    if (entries.trim() === '' && !(first && last)) throw new SyntaxError(`Unexpected token ']' in JSON at position ${end}`);
    for (const row of decode(JSON.parse(`[${entries}]`))) rows.push(row);
    if (last) {
      if (text.slice(end + 1).trim() !== '') throw new SyntaxError(`Unexpected non-whitespace character after JSON at position ${end + 1}`);
      return rows;
    }
    from = cut.at = end + 1;
    const heard = first && reading.onFirstRows !== undefined;
    if (heard) reading.onFirstRows?.(rows.slice());
    if (heard || performance.now() >= turnEnds) {
      await pageTurn(heard);
      reading.signal?.throwIfAborted();
      turnEnds = performance.now() + TURN_MS;
    }
  }
}

/** The text of a UTF-8 body as it arrives, decoded as Response.text() decodes it whole. */
class TextFeed {
  private readonly reader: ReadableStreamDefaultReader<Uint8Array>;
  private readonly decoder = new TextDecoder();
  /** Everything read so far, for an answer that has to be read whole after all. */
  private readonly pieces: string[] = [];
  done = false;

  constructor(body: ReadableStream<Uint8Array>) {
    this.reader = body.getReader();
  }

  /** The next piece of text, '' at the end. */
  async next(): Promise<string> {
    if (this.done) return '';
    const { done, value } = await this.reader.read();
    this.done = done;
    const text = done ? this.decoder.decode() : this.decoder.decode(value, { stream: true });
    if (text !== '') this.pieces.push(text);
    return text;
  }

  /** The whole body: what was read and the rest. */
  async whole(): Promise<string> {
    while (!this.done) await this.next();
    return this.pieces.join('');
  }
}

/**
 * A list answer's body read by `decode` in slices as it arrives: the same
 * slices, rows and failures as decodeList gives for the whole text. Whatever
 * is not a plain long list (a short answer, an object, a fault anywhere) is
 * handed to decodeList whole.
 *
 * The pieces are scanned each on its own, as they came: a text grown piece by
 * piece would be read character by character through its joins, many times
 * slower.
 */
export async function decodeListStream<T>(
  body: ReadableStream<Uint8Array> | null,
  decode: (data: unknown) => T[],
  reading: ListReading<T> = {},
): Promise<T[]> {
  if (body === null) return parsedWhole('', decode);
  const feed = new TextFeed(body);
  // Rows heard already are not heard again from the whole text.
  const whole = async () => decodeList(await feed.whole(), decode, { signal: reading.signal });

  // Enough of the answer to tell a long list from anything else.
  const queue: string[] = [];
  for (let queued = 0; !feed.done && queued <= SLICE_CHARS;) {
    const piece = await feed.next();
    queue.push(piece);
    queued += piece.length;
  }
  let index = queue.findIndex((piece) => /\S/.test(piece));
  if (feed.done || index < 0 || queue[index].charCodeAt(queue[index].search(/\S/)) !== OPEN_BRACKET) return whole();
  /** The next piece with text in it; null at the end of the answer. */
  const nextPiece = async (): Promise<string | null> => {
    while (index + 1 < queue.length) if (queue[++index] !== '') return queue[index];
    while (!feed.done) {
      const piece = await feed.next();
      if (piece !== '') return piece;
    }
    return null;
  };

  const rows: T[] = [];
  // The slice being cut: its text in earlier pieces, and from `from` in this one.
  let piece = queue[index];
  let from = piece.search(/\S/) + 1;
  const cut: Cut = { at: from, depth: 0, inString: false, escaped: false, before: 0 };
  const earlier: string[] = [];
  let turnEnds = performance.now() + TURN_MS;
  for (let first = true; ;) {
    const { end, last } = scan(piece, from, cut);
    if (end === STRAY_BRACE) return whole();
    if (end < 0) {
      // The slice goes on past what has arrived.
      earlier.push(piece.slice(from));
      cut.before += piece.length - from;
      const next = await nextPiece();
      reading.signal?.throwIfAborted();
      if (next === null) return whole();
      piece = next;
      from = cut.at = 0;
      continue;
    }
    const entries = earlier.join('') + piece.slice(from, end);
    earlier.length = 0;
    cut.before = 0;
    if (entries.trim() === '' && !(first && last)) return whole();
    let parsed: unknown;
    try {
      parsed = JSON.parse(`[${entries}]`);
    } catch {
      return whole();
    }
    for (const row of decode(parsed)) rows.push(row);
    if (last) {
      // Nothing but blanks may follow the list.
      for (let after: string | null = piece.slice(end + 1); after !== null; after = await nextPiece()) {
        if (after.trim() !== '') return whole();
      }
      return rows;
    }
    from = cut.at = end + 1;
    const heard = first && reading.onFirstRows !== undefined;
    first = false;
    if (heard) reading.onFirstRows?.(rows.slice());
    if (heard || performance.now() >= turnEnds) {
      await pageTurn(heard);
      reading.signal?.throwIfAborted();
      turnEnds = performance.now() + TURN_MS;
    }
  }
}
