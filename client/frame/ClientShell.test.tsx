import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useEffect } from 'react';
import { renderToString } from 'react-dom/server';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ClientShell } from './ClientShell';
import { renderLoginScreen } from './prerenderLogin';
import { api } from './request';
import { SessionKeys } from './sessionStore';

// Every section here sends one request as soon as it is shown, as the real
// sections load their lists.
vi.mock('./sections', async (importOriginal) => ({
  ...(await importOriginal<typeof import('./sections')>()),
  sectionScreen: () => SectionThatLoads,
}));

function SectionThatLoads() {
  useEffect(() => void api.get('/api/Materials'), []);
  return <p>Розділ відкрито</p>;
}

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
    expect(html).toContain('background-image:url(&#x27;/bg.jpg&#x27;)');
    expect(html).toBe(renderToString(<ClientShell startPageDrewScreen />));
  });
});

describe('refused-access watch around the sections', () => {
  const pageFetch = window.fetch;
  beforeEach(() => {
    localStorage.clear();
    // The probe is answered; the section's own request is refused.
    window.fetch = vi.fn(async (input: RequestInfo | URL, init?: RequestInit) => {
      const url = String(input);
      if (url.endsWith('/api/Login') && init?.method === 'POST') return Response.json({ role: 'Менеджер' });
      if (url.endsWith('/api/Login')) return new Response(null, { status: 200 });
      return new Response('Потрібна авторизація', { status: 401 });
    });
  });
  afterEach(() => {
    window.fetch = pageFetch;
  });

  const header = () => within(screen.getByRole('banner'));

  it('sees a refusal of the first request of a section shown at start and after a new sign-in', async () => {
    localStorage.setItem(SessionKeys.authenticated, 'true');
    render(<ClientShell startPageDrewScreen />);
    expect(await header().findByTitle('Compromised')).toBeInTheDocument();

    const user = userEvent.setup();
    await user.click(header().getByRole('button', { name: 'Вийти з системи' }));
    await user.type(screen.getByLabelText("Ім'я користувача"), 'Оксана');
    await user.type(screen.getByLabelText('Пароль'), 'пароль');
    await user.click(screen.getByRole('button', { name: 'Увійти' }));
    expect(await screen.findByText('Розділ відкрито')).toBeInTheDocument();
    expect(await header().findByTitle('Compromised')).toBeInTheDocument();
  });
});
