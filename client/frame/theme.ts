import { SessionKeys, SessionStore, type Theme } from './sessionStore';

// The dark theme is the `dark` class on <html>; the start page's inline script
// sets it before the first paint, and this keeps it in step afterwards.
export function applyTheme(theme: Theme): void {
  document.documentElement.classList.toggle('dark', theme === 'dark');
}

export function storeTheme(theme: Theme): void {
  SessionStore.set(SessionKeys.theme, theme);
}

export function otherTheme(theme: Theme): Theme {
  return theme === 'dark' ? 'light' : 'dark';
}
