import { beforeEach, describe, expect, it } from 'vitest';
import { clearSignIn, readStoredSession, readStoredTheme, SessionKeys, storeSignIn } from './sessionStore';

describe('stored session', () => {
  beforeEach(() => localStorage.clear());

  it.each([
    ['true', true],
    ['TRUE', false],
    ['1', false],
    [' true', false],
    [null, false],
  ])('flag %j signs in: %s', (flag, signedIn) => {
    if (flag !== null) localStorage.setItem(SessionKeys.authenticated, flag);
    expect(readStoredSession().signedIn).toBe(signedIn);
  });

  it('missing name and role read as empty; sign-out removes exactly the three session keys', () => {
    expect(readStoredSession()).toEqual({ username: '', role: '', signedIn: false });
    localStorage.setItem(SessionKeys.theme, 'light');
    localStorage.setItem('korvant_manager_start_subtab', 'drafts');
    storeSignIn('Олена', 'admin');
    expect(readStoredSession()).toEqual({ username: 'Олена', role: 'admin', signedIn: true });
    clearSignIn();
    expect(readStoredSession()).toEqual({ username: '', role: '', signedIn: false });
    expect(localStorage.getItem(SessionKeys.theme)).toBe('light');
    expect(localStorage.getItem('korvant_manager_start_subtab')).toBe('drafts');
  });

  it.each([
    [null, 'dark'],
    ['light', 'light'],
    ['dark', 'dark'],
    ['Light', 'dark'],
  ])('stored theme %j reads as %s', (stored, theme) => {
    if (stored !== null) localStorage.setItem(SessionKeys.theme, stored);
    expect(readStoredTheme()).toBe(theme);
  });
});
