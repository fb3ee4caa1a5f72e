import { api, type ApiOutcome } from './request';

// What the login screen sends and how it reads the answer, apart from the
// screen so the rules can be checked without drawing it.

export const CLIENT_VERSION = 'Web-1.0.0';
export const BLANK_FIELDS_TEXT = 'Будь ласка, введіть логін та пароль.';
export const WRONG_CREDENTIALS_TEXT = 'Невірний логін або пароль';
export const CONNECTION_ERROR_PREFIX = 'Помилка підключення до сервера: ';

export type LoginResult =
  { readonly kind: 'signedIn'; readonly username: string; readonly role: string } | { readonly kind: 'error'; readonly text: string };

/** Reads the role from a login answer; an answer without one gives an empty role. */
function roleOf(data: unknown): string | null {
  if (data === null || typeof data !== 'object' || Array.isArray(data)) return null;
  const role = (data as Record<string, unknown>).role;
  return role === undefined || role === null ? '' : String(role);
}

export function loginResult(username: string, outcome: ApiOutcome): LoginResult {
  switch (outcome.kind) {
    case 'ok': {
      const role = roleOf(outcome.data);
      if (role === null) return { kind: 'error', text: CONNECTION_ERROR_PREFIX + 'the answer is not a JSON object' };
      return { kind: 'signedIn', username, role };
    }
    case 'refused':
      return { kind: 'error', text: outcome.text.trim() === '' ? WRONG_CREDENTIALS_TEXT : outcome.text };
    case 'failed':
      return { kind: 'error', text: CONNECTION_ERROR_PREFIX + outcome.message };
  }
}

/** Sends the trimmed name and password; the name handed on is the trimmed one as typed. */
export async function signIn(name: string, password: string): Promise<LoginResult> {
  const username = name.trim();
  const outcome = await api.post('/api/Login', {
    Username: username,
    Password: password.trim(),
    ClientVersion: CLIENT_VERSION,
  });
  return loginResult(username, outcome);
}
