// The web view's persistent key/value storage of the page's origin. Only the
// name, the role and the signed-in flag are kept; the session itself is an
// HttpOnly cookie that scripts never see.

export const SessionKeys = {
  userName: 'korvant_user_name',
  userRole: 'korvant_user_role',
  authenticated: 'korvant_authenticated',
  theme: 'korvant_theme',
  /** The manager section's first sub-tab; only its landing page writes it. */
  managerStartSubTab: 'korvant_manager_start_subtab',
} as const;

export type Theme = 'dark' | 'light';

function storage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null; // storage disabled: behave as a first start
  }
}

export const SessionStore = {
  get(key: string): string | null {
    try {
      return storage()?.getItem(key) ?? null;
    } catch {
      return null;
    }
  },
  set(key: string, value: string): void {
    try {
      storage()?.setItem(key, value);
    } catch (error) {
      console.warn('SessionStore: could not store', key, error);
    }
  },
  remove(key: string): void {
    try {
      storage()?.removeItem(key);
    } catch {
      /* nothing stored, nothing to remove */
    }
  },
};

export interface StoredSession {
  readonly username: string;
  readonly role: string;
  readonly signedIn: boolean;
}

export function readStoredSession(): StoredSession {
  return {
    username: SessionStore.get(SessionKeys.userName) ?? '',
    role: SessionStore.get(SessionKeys.userRole) ?? '',
    // Only the exact text "true" signs in; "TRUE", "1" and the rest do not.
    signedIn: SessionStore.get(SessionKeys.authenticated) === 'true',
  };
}

export function storeSignIn(username: string, role: string): void {
  SessionStore.set(SessionKeys.userName, username);
  SessionStore.set(SessionKeys.userRole, role);
  SessionStore.set(SessionKeys.authenticated, 'true');
}

export function clearSignIn(): void {
  SessionStore.remove(SessionKeys.userName);
  SessionStore.remove(SessionKeys.userRole);
  SessionStore.remove(SessionKeys.authenticated);
}

export function readStoredTheme(): Theme {
  return SessionStore.get(SessionKeys.theme) === 'light' ? 'light' : 'dark';
}
