import { afterEach, describe, expect, it, vi } from 'vitest';
import { api, WmsAccessCode } from './request';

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
