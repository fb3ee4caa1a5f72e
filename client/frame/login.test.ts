import { afterEach, describe, expect, it, vi } from 'vitest';
import { loginResult, signIn } from './login';

describe('login answer', () => {
  it.each([
    ['a role', { kind: 'ok', status: 200, data: { role: 'admin' } }, { kind: 'signedIn', username: 'ivan', role: 'admin' }],
    ['no role: an empty role', { kind: 'ok', status: 200, data: {} }, { kind: 'signedIn', username: 'ivan', role: '' }],
    [
      'a refusal with a text',
      { kind: 'refused', status: 401, text: 'Користувача заблоковано' },
      { kind: 'error', text: 'Користувача заблоковано' },
    ],
    ['a refusal with no text', { kind: 'refused', status: 401, text: '' }, { kind: 'error', text: 'Невірний логін або пароль' }],
    [
      'a failure',
      { kind: 'failed', message: 'Failed to fetch' },
      { kind: 'error', text: 'Помилка підключення до сервера: Failed to fetch' },
    ],
  ] as const)('%s', (_name, outcome, expected) => {
    expect(loginResult('ivan', outcome)).toEqual(expected);
  });

  it.each([null, [], 'text', 5])('a success that is not a JSON object (%j) is a connection error', (data) => {
    const result = loginResult('ivan', { kind: 'ok', status: 200, data });
    expect(result.kind).toBe('error');
    expect(result.kind === 'error' && result.text).toMatch(/^Помилка підключення до сервера: /);
  });
});

describe('login request', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('posts the trimmed name and password in order with the client version, and hands on the trimmed name', async () => {
    const fetch = vi.fn(async () => new Response('{"role":"Менеджер"}', { status: 200 }));
    vi.stubGlobal('fetch', fetch);
    const result = await signIn('  ivan ', ' pass word  ');
    const [url, init] = fetch.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toMatch(/\/api\/Login$/);
    expect(init.method).toBe('POST');
    expect((init.headers as Record<string, string>)['Content-Type']).toBe('application/json');
    expect(init.body).toBe('{"Username":"ivan","Password":"pass word","ClientVersion":"Web-1.0.0"}');
    expect(result).toEqual({ kind: 'signedIn', username: 'ivan', role: 'Менеджер' });
  });
});
