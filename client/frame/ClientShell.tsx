import { useCallback, useEffect, useState } from 'react';
import { MessageBoxProvider } from '../ui/MessageBox';
import { Spinner } from '../ui/Spinner';
import { startConnectivityProbe } from './connectivityProbe';
import { LoginScreen } from './LoginScreen';
import { MainLayout } from './MainLayout';
import { api } from './request';
import type { TabId } from './sections';
import { forgetSessionMemory } from './sessionMemory';
import { clearSignIn, readStoredSession, readStoredTheme, storeSignIn, type Theme } from './sessionStore';
import { applyTheme, otherTheme, storeTheme } from './theme';
import { useRefreshPulse } from './useRefreshPulse';
import { securityStatus, useSignOutAfterRefusal } from './useSignOutAfterRefusal';

/** Below this width (a phone, a handheld scanner's browser) the open sidebar would leave no room. */
const NARROW_WINDOW_PX = 640;

// The client's root: owns the session, the theme, the chosen section and the
// sidebar's collapse flag, and decides between loading, login and main layout.
//
// When the start page has already drawn a screen from the stored sign-in flag,
// the stored session is read before the first render, so that screen is
// replaced by the right one and never by the loading screen.
export function ClientShell({ startPageDrewScreen = false }: { readonly startPageDrewScreen?: boolean }) {
  const [startSession] = useState(() => (startPageDrewScreen ? readStoredSession() : null));
  const [loading, setLoading] = useState(startSession === null);
  const [signedIn, setSignedIn] = useState(startSession?.signedIn ?? false);
  const [username, setUsername] = useState(startSession?.username ?? '');
  const [role, setRole] = useState(startSession?.role ?? '');
  const [activeTab, setActiveTab] = useState<TabId>('dashboard');
  // A phone or a handheld's browser starts with the sidebar folded to its icons.
  const [collapsed, setCollapsed] = useState(() => window.innerWidth < NARROW_WINDOW_PX);
  const [isApiConnected, setIsApiConnected] = useState(false);
  const [theme, setTheme] = useState<Theme>(readStoredTheme);
  const { isRefreshing, onRefresh } = useRefreshPulse();

  const onLogout = useCallback(() => {
    clearSignIn();
    forgetSessionMemory();
    setUsername('');
    setRole('');
    setSignedIn(false);
    // End the session on the server too, so the cookie is not a standing
    // credential; the answer changes nothing here.
    void api.delete('/api/Login', { read: 'none' });
  }, []);

  const { security, markSecure } = useSignOutAfterRefusal(signedIn, onLogout);

  const onLoginSuccess = useCallback(
    (name: string, newRole: string) => {
      storeSignIn(name, newRole);
      setUsername(name);
      setRole(newRole);
      markSecure();
      setSignedIn(true);
    },
    [markSecure],
  );

  const onToggleTheme = useCallback(() => {
    const next = otherTheme(theme);
    storeTheme(next);
    setTheme(next);
  }, [theme]);

  useEffect(() => applyTheme(theme), [theme]);

  // Otherwise the stored session is read once, after the first paint.
  useEffect(() => {
    if (startSession !== null) return;
    const stored = readStoredSession();
    setUsername(stored.username);
    setRole(stored.role);
    setSignedIn(stored.signedIn);
    setLoading(false);
  }, [startSession]);

  useEffect(() => startConnectivityProbe(setIsApiConnected), []);

  return (
    <MessageBoxProvider>
      {loading ? (
        <LoadingScreen />
      ) : !signedIn ? (
        <LoginScreen onLoginSuccess={onLoginSuccess} />
      ) : (
        <MainLayout
          activeTab={activeTab}
          setActiveTab={setActiveTab}
          collapsed={collapsed}
          setCollapsed={setCollapsed}
          onRefresh={onRefresh}
          isRefreshing={isRefreshing}
          username={username}
          role={role}
          onLogout={onLogout}
          theme={theme}
          onToggleTheme={onToggleTheme}
          isApiConnected={isApiConnected}
          securityStatus={securityStatus(security, isApiConnected)}
        />
      )}
    </MessageBoxProvider>
  );
}

function LoadingScreen() {
  return (
    <div className="theme-fade flex h-full flex-col items-center justify-center gap-4 bg-slate-950 text-slate-400">
      <Spinner size={40} className="text-blue-500" />
      <p>Завантаження системи...</p>
    </div>
  );
}
