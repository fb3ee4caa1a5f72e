import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { startConnectivityProbe } from './connectivityProbe';

// A fetch whose answers the test hands out one call at a time.
function controllableFetch() {
  const calls: { url: string; init: RequestInit; answer: (r: Response) => void; fail: (e: unknown) => void }[] = [];
  const fetch = vi.fn((url: string, init: RequestInit) => {
    return new Promise<Response>((resolve, reject) => {
      init.signal?.addEventListener('abort', () => reject(new DOMException('The operation was aborted.', 'AbortError')));
      calls.push({ url, init, answer: resolve, fail: reject });
    });
  });
  return { fetch, calls };
}

describe('connectivity probe', () => {
  let net: ReturnType<typeof controllableFetch>;
  beforeEach(() => {
    vi.useFakeTimers();
    net = controllableFetch();
    vi.stubGlobal('fetch', net.fetch);
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.useRealTimers();
  });

  it('asks GET /api/Login at start and then every 10 s', async () => {
    const stop = startConnectivityProbe(() => {});
    expect(net.calls).toHaveLength(1);
    expect(net.calls[0].url).toMatch(/\/api\/Login$/);
    expect(net.calls[0].init.method).toBe('GET');
    expect(net.calls[0].init.body).toBeUndefined();
    await vi.advanceTimersByTimeAsync(9_999);
    expect(net.calls).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(net.calls).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(20_000);
    expect(net.calls).toHaveLength(4);
    stop();
    await vi.advanceTimersByTimeAsync(30_000);
    expect(net.calls).toHaveLength(4);
  });

  it.each([
    ['a 200', 200, true],
    ['a 401 (any answer counts)', 401, true],
    ['a 500', 500, true],
  ])('reports connected for %s', async (_name, status, connected) => {
    const report = vi.fn();
    startConnectivityProbe(report);
    net.calls[0].answer(new Response('x', { status }));
    await vi.advanceTimersByTimeAsync(0);
    expect(report).toHaveBeenLastCalledWith(connected);
  });

  it('aborts an unanswered probe after 2 s and reports disconnected', async () => {
    const report = vi.fn();
    startConnectivityProbe(report);
    await vi.advanceTimersByTimeAsync(1_999);
    expect(report).not.toHaveBeenCalled();
    expect(net.calls[0].init.signal?.aborted).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(net.calls[0].init.signal?.aborted).toBe(true);
    expect(report).toHaveBeenLastCalledWith(false);
  });

  it('reports disconnected when the request cannot complete, and connected again on the next answer', async () => {
    const report = vi.fn();
    startConnectivityProbe(report);
    net.calls[0].fail(new TypeError('Failed to fetch'));
    await vi.advanceTimersByTimeAsync(0);
    expect(report).toHaveBeenLastCalledWith(false);
    await vi.advanceTimersByTimeAsync(10_000);
    net.calls[1].answer(new Response(null, { status: 204 }));
    await vi.advanceTimersByTimeAsync(0);
    expect(report).toHaveBeenLastCalledWith(true);
  });
});
