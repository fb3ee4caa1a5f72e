import { act, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { Banner, useBanner, type BannerState } from './Banner';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

function Harness({ onState }: { onState: (s: BannerState) => void }) {
  const banner = useBanner();
  onState(banner);
  return <Banner banner={banner} />;
}

it.each([
  ['success', 4000, 'status'],
  ['error', 5000, 'alert'],
] as const)('a %s banner stays %i ms; a new message restarts the time', (kind, ms, role) => {
  let banner!: BannerState;
  render(<Harness onState={(s) => (banner = s)} />);
  const show = (text: string) => act(() => (kind === 'success' ? banner.showSuccess(text) : banner.showError(text)));
  show('перше');
  act(() => vi.advanceTimersByTime(ms - 1000));
  show('друге');
  act(() => vi.advanceTimersByTime(ms - 1));
  expect(screen.getByRole(role)).toHaveTextContent('друге');
  act(() => vi.advanceTimersByTime(1));
  expect(screen.getByRole(role)).toBeEmptyDOMElement();
});

it('keeps both live regions in the page before and after a message, each with its own kind', () => {
  let banner!: BannerState;
  render(<Harness onState={(s) => (banner = s)} />);
  // A screen reader announces what is put into a region that was already there.
  const status = screen.getByRole('status');
  const alert = screen.getByRole('alert');
  expect(status).toBeEmptyDOMElement();
  expect(alert).toBeEmptyDOMElement();

  act(() => banner.showError('Помилка: відмова'));
  expect(screen.getByRole('alert')).toBe(alert);
  expect(alert).toHaveTextContent('Помилка: відмова');
  expect(status).toBeEmptyDOMElement();

  act(() => banner.showSuccess('Запис створено'));
  expect(screen.getByRole('status')).toBe(status);
  expect(status).toHaveTextContent('Запис створено');
  expect(alert).toBeEmptyDOMElement();
});
