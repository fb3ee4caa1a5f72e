import { screen, within } from '@testing-library/react';

// Test queries for banners. A page keeps its banners' live regions while they
// are empty, so there is more than one `status` and `alert` region: a banner
// is found by its kind and its text.

/** The banner of that kind (`status` for a success, `alert` for an error) that shows `text`. */
export function findBanner(kind: 'status' | 'alert', text: string, container?: HTMLElement): Promise<HTMLElement> {
  return (container ? within(container) : screen).findByText(text, { selector: `[role="${kind}"] *` });
}

/** True when no error banner shows anything. */
export function noErrorBanner(): boolean {
  return screen.queryAllByRole('alert').every((region) => region.textContent === '');
}
