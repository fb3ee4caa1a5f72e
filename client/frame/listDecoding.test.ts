import { describe, expect, it, vi } from 'vitest';
import { decodeList, decodeListStream } from './listDecoding';

// Long answers are cut between their entries; whatever the cut meets inside
// an entry (strings with brackets, commas, quotes and escapes, nested lists),
// the slices decode to exactly the whole list, and a fault anywhere fails the
// whole answer as JSON.parse would.

/** An entry-by-entry decoder, as every list decoder is: objects with an integer id, the rest skipped. */
const decode = (data: unknown) =>
  (Array.isArray(data) ? data : [])
    .filter((entry): entry is { id: number } => typeof entry?.id === 'number')
    .map((entry) => ({ ...entry, seen: true }));

const TRICKY = ['},{"id":0}', '[', ']', '\\', '\\"', '"', ',', '\\\\', 'рядок, "цитата" і \\ знак', '{"jsonData":[{"a":1},{"b":2}]}'];

/** About `count` entries of a few hundred characters each, well past one slice. */
function longList(count: number): unknown[] {
  return Array.from({ length: count }, (_, i) => ({
    id: i,
    name: `Замовлення ${i} ${TRICKY[i % TRICKY.length]}`,
    lines: [{ q: i / 3, text: TRICKY[(i + 3) % TRICKY.length] }, [], {}],
    jsonData: JSON.stringify({ rows: [{ i }, { text: TRICKY[(i + 5) % TRICKY.length] }] }),
    note: 'x'.repeat(200),
  }));
}

const LONG = JSON.stringify(longList(3000));

/**
 * The text's UTF-8 bytes as a body arriving in pieces whose sizes go round
 * `sizes`: small odd sizes cut multi-byte letters, escapes and quotes apart.
 */
function arriving(text: string, sizes: readonly number[]): ReadableStream<Uint8Array> {
  const bytes = new TextEncoder().encode(text);
  let at = 0;
  let turn = 0;
  return new ReadableStream({
    pull(controller) {
      if (at >= bytes.length) return controller.close();
      const size = sizes[turn++ % sizes.length];
      controller.enqueue(bytes.slice(at, at + size));
      at += size;
    },
  });
}

/** Ways an answer arrives: whole, in network-sized pieces, in ragged small ones. */
const ARRIVALS: readonly (readonly number[])[] = [[1 << 30], [16384, 65536], [1, 7, 2, 3, 4093, 5, 30011]];

describe('decodeList', () => {
  it.each([
    ['a long list', LONG],
    [
      'a long list with blanks around and between its entries',
      ` \n[ ${longList(3000)
        .map((entry) => JSON.stringify(entry, null, 2))
        .join(' ,\n ')} ]\n `,
    ],
    [
      'a long list with entries that are skipped',
      JSON.stringify([...longList(1500), 'не запис', null, { name: 'без id' }, ...longList(1500)]),
    ],
    ['a short list', '[{"id":1},{"id":2}]'],
    ['an empty list', '[]'],
    ['an object', `{"value":${LONG}}`],
    ['no body', ''],
  ])('reads %s exactly as decoding it whole', async (_, text) => {
    const whole = decode(text.trim() === '' ? null : JSON.parse(text));
    await expect(decodeList(text, decode)).resolves.toEqual(whole);
    for (const sizes of ARRIVALS) await expect(decodeListStream(arriving(text, sizes), decode)).resolves.toEqual(whole);
  });

  it('reads an answer without a body as no body', async () => {
    await expect(decodeListStream(null, decode)).resolves.toEqual([]);
  });

  it('hears the first rows before the rest is decoded, and the whole list after', async () => {
    const heard: unknown[][] = [];
    const rows = await decodeList(LONG, decode, { onFirstRows: (first) => heard.push(first) });
    expect(rows).toHaveLength(3000);
    expect(heard).toHaveLength(1);
    expect(heard[0].length).toBeGreaterThan(0);
    expect(heard[0].length).toBeLessThan(3000);
    expect(heard[0]).toEqual(rows.slice(0, heard[0].length));
  });

  it('hears the first rows of an answer still arriving, once, and not again when a later fault makes it read whole', async () => {
    const bytes = new TextEncoder().encode(`${LONG.slice(0, -1)},]`);
    let sent = 0;
    const heard: unknown[][] = [];
    let sentWhenHeard = 0;
    const body = new ReadableStream<Uint8Array>({
      pull(controller) {
        if (sent >= bytes.length) return controller.close();
        controller.enqueue(bytes.slice(sent, sent + 65536));
        sent += 65536;
      },
    });
    const reading = decodeListStream(body, decode, {
      onFirstRows: (first) => {
        heard.push(first);
        sentWhenHeard = sent;
      },
    });
    await expect(reading).rejects.toThrow(SyntaxError);
    expect(heard).toHaveLength(1);
    expect(sentWhenHeard).toBeLessThan(bytes.length / 2);
  });

  it.each([
    ['a missing closing bracket', LONG.slice(0, -1)],
    ['a comma before the closing bracket', `${LONG.slice(0, -1)},]`],
    ['a text after the list', `${LONG} x`],
    ['a broken entry in the middle', LONG.replace('"id":1500,', '"id":1500,,')],
    ['an unterminated string', `${LONG.slice(0, LONG.length / 2)}"never closed`],
    ['a stray closing brace', LONG.replace('},{"id":2000', '}},{"id":2000')],
  ])('fails on %s, as parsing the whole would', async (_, text) => {
    expect(() => JSON.parse(text)).toThrow(SyntaxError);
    await expect(decodeList(text, decode)).rejects.toThrow(SyntaxError);
    for (const sizes of ARRIVALS) await expect(decodeListStream(arriving(text, sizes), decode)).rejects.toThrow(SyntaxError);
  });

  it('stops at the next slice once its answer no longer matters', async () => {
    const controller = new AbortController();
    const spied = vi.fn(decode);
    const reading = decodeList(LONG, spied, { signal: controller.signal, onFirstRows: () => controller.abort() });
    await expect(reading).rejects.toThrow();
    expect(spied).toHaveBeenCalledTimes(1);
  });
});
