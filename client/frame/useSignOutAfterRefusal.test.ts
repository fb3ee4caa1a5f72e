import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { securityStatus, useSignOutAfterRefusal } from './useSignOutAfterRefusal';

describe('refused-access watch', () => {
  const pageFetch = vi.fn(async (input: RequestInfo | URL) => new Response('', { status: Number(String(input)) }));
  const answer = (status: number) => act(() => window.fetch(String(status)).then(() => undefined));

  beforeEach(() => {
    vi.useFakeTimers();
    window.fetch = pageFetch as typeof window.fetch;
  });
  afterEach(() => vi.useRealTimers());

  it('signs out 4 s after the first refusal; a second one within the 4 s does not restart the timer', async () => {
    const onLogout = vi.fn();
    const { result } = renderHook(() => useSignOutAfterRefusal(true, onLogout));
    await answer(401);
    expect(result.current.security).toBe('compromised');
    await act(() => vi.advanceTimersByTimeAsync(2_000));
    await answer(403);
    await act(() => vi.advanceTimersByTimeAsync(1_999));
    expect(onLogout).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(onLogout).toHaveBeenCalledTimes(1);
    expect(result.current.security).toBe('secure');
  });

  it('passes other answers through unchanged and leaves the state secure', async () => {
    const { result } = renderHook(() => useSignOutAfterRefusal(true, vi.fn()));
    let status = 0;
    await act(async () => {
      status = (await window.fetch('500')).status;
    });
    expect(status).toBe(500);
    expect(result.current.security).toBe('secure');
  });

  it('ignores refusals while signed out and puts the page fetch back on sign-out', async () => {
    const onLogout = vi.fn();
    const { result, rerender } = renderHook(({ signedIn }) => useSignOutAfterRefusal(signedIn, onLogout), {
      initialProps: { signedIn: true },
    });
    expect(window.fetch).not.toBe(pageFetch);
    rerender({ signedIn: false });
    expect(window.fetch).toBe(pageFetch);
    await answer(401);
    await act(() => vi.advanceTimersByTimeAsync(5_000));
    expect(result.current.security).toBe('secure');
    expect(onLogout).not.toHaveBeenCalled();
  });

  it.each([
    ['compromised', true, 'compromised'],
    ['compromised', false, 'compromised'],
    ['secure', true, 'secure'],
    ['secure', false, 'unsecured'],
  ] as const)('shows %s with link %s as %s', (security, connected, shown) => {
    expect(securityStatus(security, connected)).toBe(shown);
  });
});
