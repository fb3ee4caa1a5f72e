import { act, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { HeaderClock } from './HeaderClock';

afterEach(() => vi.useRealTimers());

it('shows DD.MM.YYYY HH:MM:SS at once, zero-padded, and ticks every second', () => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date(2026, 1, 3, 9, 0, 5));
  render(<HeaderClock />);
  expect(screen.getByText('03.02.2026 09:00:05')).toBeInTheDocument();
  act(() => vi.advanceTimersByTime(1000));
  expect(screen.getByText('03.02.2026 09:00:06')).toBeInTheDocument();
});
