import { renderToString } from 'react-dom/server';
import { beforeEach, describe, expect, it } from 'vitest';
import { ClientShell } from './ClientShell';
import { renderLoginScreen } from './prerenderLogin';
import { SessionKeys } from './sessionStore';

// What the root draws in its first render, before any effect has run: the
// screen that replaces whatever the start page showed.
describe('first screen of the client root', () => {
  beforeEach(() => localStorage.clear());

  const cases: ReadonlyArray<{ drawn: boolean; flag: string | null; shows: 'loading' | 'login' | 'main' }> = [
    { drawn: false, flag: null, shows: 'loading' },
    { drawn: false, flag: 'true', shows: 'loading' },
    { drawn: true, flag: null, shows: 'login' },
    { drawn: true, flag: 'TRUE', shows: 'login' },
    { drawn: true, flag: 'true', shows: 'main' },
  ];

  it.each(cases)('start page drew a screen: $drawn, stored flag $flag → $shows', ({ drawn, flag, shows }) => {
    if (flag !== null) localStorage.setItem(SessionKeys.authenticated, flag);
    localStorage.setItem(SessionKeys.userName, 'Оксана');
    const html = renderToString(<ClientShell startPageDrewScreen={drawn} />);
    expect(html.includes('Завантаження системи...')).toBe(shows === 'loading');
    expect(html.includes('Вхід в систему')).toBe(shows === 'login');
    expect(html.includes('Оксана')).toBe(shows === 'main');
  });

  it('the login screen drawn into the start page is the one the client draws', () => {
    const html = renderLoginScreen();
    expect(html).toContain('id="login-name"');
    expect(html).toContain('id="login-password"');
    expect(html).toContain("background-image:url(&#x27;/bg.jpg&#x27;)");
    expect(html).toBe(renderToString(<ClientShell startPageDrewScreen />));
  });
});
