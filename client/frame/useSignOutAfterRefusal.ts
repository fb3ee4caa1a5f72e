import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { watchRefusedAccess } from './refusedAccessWatch';

// The refused-access watch and its sign-out: while signed in, a 401/403 answer
// marks the session "compromised", and 4 s later the user is signed out. Later
// refusals within those 4 s find the state already "compromised" and do not
// restart the timer.

export const SIGN_OUT_DELAY_MS = 4000;

export type SecurityState = 'secure' | 'compromised';

export function useSignOutAfterRefusal(signedIn: boolean, onLogout: () => void) {
  const [security, setSecurity] = useState<SecurityState>('secure');
  const signedInRef = useRef(signedIn);
  signedInRef.current = signedIn;
  const onLogoutRef = useRef(onLogout);
  onLogoutRef.current = onLogout;

  // Sections send their first requests from their own effects, which React
  // runs before this (their parent's) effects; a layout effect runs before
  // any of them, so not even the first request of the section that is shown
  // at sign-in escapes the watch.
  useLayoutEffect(() => {
    if (!signedIn) return;
    // An answer that arrives after sign-out (e.g. to the sign-out's own
    // DELETE) must not mark a later session.
    return watchRefusedAccess(() => {
      if (signedInRef.current) setSecurity('compromised');
    });
  }, [signedIn]);

  useEffect(() => {
    if (security !== 'compromised') return;
    const timer = setTimeout(() => {
      onLogoutRef.current();
      setSecurity('secure');
    }, SIGN_OUT_DELAY_MS);
    return () => clearTimeout(timer);
  }, [security]);

  const markSecure = useCallback(() => setSecurity('secure'), []);
  return { security, markSecure };
}

/** What the header's security badge shows. */
export type SecurityStatus = 'secure' | 'unsecured' | 'compromised';

export function securityStatus(security: SecurityState, isApiConnected: boolean): SecurityStatus {
  if (security === 'compromised') return 'compromised';
  return isApiConnected ? 'secure' : 'unsecured';
}
