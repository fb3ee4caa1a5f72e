import { afterEach, describe, expect, it, vi } from 'vitest';
import { api, forgetKeptLists, WmsAccessCode } from './request';

describe('api', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('sends the warehouse code only with warehouse-location calls', async () => {
    const fetch = vi.fn(async () => new Response('[]', { status: 200 }));
    vi.stubGlobal('fetch', fetch);
    await api.get('/api/Wms/racks');
    await api.get('/api/Stock/history');
    const headersOf = (call: number) => (fetch.mock.calls[call] as unknown as [string, RequestInit])[1].headers;
    expect(WmsAccessCode).toMatch(/^\d{5}$/);
    expect(headersOf(0)).toEqual({ 'X-WMS-Auth': WmsAccessCode });
    expect(headersOf(1)).toEqual({});
  });
});

describe('api.list', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    forgetKeptLists();
  });

  // Answers in turn; each call's If-None-Match and cache mode are recorded.
  function serve(...answers: (() => Response)[]) {
    const sent: { ifNoneMatch: string | undefined; cache: RequestCache | undefined }[] = [];
    vi.stubGlobal(
      'fetch',
      vi.fn(async (_url: string, init: RequestInit) => {
        sent.push({ ifNoneMatch: (init.headers as Record<string, string>)['If-None-Match'], cache: init.cache });
        return answers[sent.length - 1]();
      }),
    );
    return sent;
  }
  const json = (body: unknown, etag?: string) => () =>
    new Response(JSON.stringify(body), { status: 200, headers: etag ? { ETag: etag } : {} });
  const notModified = (etag: string) => () => new Response(null, { status: 304, headers: { ETag: etag } });

  it('keeps the decoded list on 304 without reading or decoding a body, and takes a changed one', async () => {
    const sent = serve(json([1, 2], '"a"'), notModified('"a"'), json([3], '"b"'), notModified('"b"'));
    const decode = vi.fn((data: unknown) => (data as number[]).map((n) => ({ n })));
    const first = await api.list('/api/Materials', decode);
    const second = await api.list('/api/Materials', decode);
    expect(second).toEqual({ kind: 'ok', status: 200, data: [{ n: 1 }, { n: 2 }] });
    expect(second.kind === 'ok' && first.kind === 'ok' && second.data === first.data).toBe(true);
    expect(decode).toHaveBeenCalledTimes(1);
    expect(await api.list('/api/Materials', decode)).toEqual({ kind: 'ok', status: 200, data: [{ n: 3 }] });
    expect(await api.list('/api/Materials', decode)).toEqual({ kind: 'ok', status: 200, data: [{ n: 3 }] });
    expect(sent).toEqual([
      { ifNoneMatch: undefined, cache: undefined },
      { ifNoneMatch: '"a"', cache: 'no-store' },
      { ifNoneMatch: '"a"', cache: 'no-store' },
      { ifNoneMatch: '"b"', cache: 'no-store' },
    ]);
  });

  it('reads a list that comes without a validator in full every time, as before', async () => {
    const sent = serve(json([1]), json([1]), () => new Response(null, { status: 304 }));
    const decode = vi.fn((data: unknown) => data as unknown[]);
    await api.list('/api/Materials', decode);
    expect(await api.list('/api/Materials', decode)).toEqual({ kind: 'ok', status: 200, data: [1] });
    expect(decode).toHaveBeenCalledTimes(2);
    expect(sent.every((s) => s.ifNoneMatch === undefined && s.cache === undefined)).toBe(true);
    // With nothing kept, a 304 is no success.
    expect((await api.list('/api/Materials', decode)).kind).toBe('refused');
  });

  it('forgets what it kept after a refusal, on sign-out, and per path', async () => {
    const sent = serve(
      json([1], '"a"'),
      json([9], '"z"'),
      () => new Response('Відмовлено', { status: 409 }),
      json([1], '"a"'),
      json([1], '"a"'),
    );
    await api.list('/api/Materials', (d) => d as unknown[]);
    await api.list('/api/Employees', (d) => d as unknown[]);
    expect((await api.list('/api/Materials', (d) => d as unknown[])).kind).toBe('refused');
    await api.list('/api/Materials', (d) => d as unknown[]);
    forgetKeptLists();
    await api.list('/api/Materials', (d) => d as unknown[]);
    expect(sent.map((s) => s.ifNoneMatch)).toEqual([undefined, undefined, '"a"', undefined, undefined]);
  });
  it('reads a long list in slices, its first rows heard first; a malformed one fails with the reason and keeps nothing', async () => {
    const entries = Array.from({ length: 4000 }, (_, id) => ({ id, name: `Матеріал ${id} "},{"`, note: 'x'.repeat(100) }));
    const body = JSON.stringify(entries);
    const sent = serve(
      () => new Response(body, { status: 200, headers: { ETag: '"a"' } }),
      () => new Response(body.slice(0, -1), { status: 200, headers: { ETag: '"b"' } }),
      () => new Response(body, { status: 200 }),
    );
    const decode = (data: unknown) => data as typeof entries;
    const heard: number[] = [];
    expect(await api.list('/api/Materials', decode, { onFirstRows: (rows) => heard.push(rows.length) })).toEqual({
      kind: 'ok',
      status: 200,
      data: entries,
    });
    expect(heard[0]).toBeLessThan(entries.length);

    const broken = await api.list('/api/Materials', decode);
    expect(broken).toEqual({ kind: 'failed', message: expect.stringMatching(/JSON/) });
    await api.list('/api/Materials', decode);
    expect(sent.map((s) => s.ifNoneMatch)).toEqual([undefined, '"a"', undefined]);
  });
});
