import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { useRefreshPulse } from './useRefreshPulse';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

it('spins for 800 ms from the first click; a second click 500 ms later does not prolong it', () => {
  const { result } = renderHook(() => useRefreshPulse());
  act(() => result.current.onRefresh());
  expect(result.current.isRefreshing).toBe(true);
  act(() => vi.advanceTimersByTime(500));
  act(() => result.current.onRefresh());
  act(() => vi.advanceTimersByTime(299));
  expect(result.current.isRefreshing).toBe(true);
  act(() => vi.advanceTimersByTime(1));
  expect(result.current.isRefreshing).toBe(false);
  // and a later click starts a new pulse
  act(() => result.current.onRefresh());
  expect(result.current.isRefreshing).toBe(true);
});
