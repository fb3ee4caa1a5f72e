import { useCallback, useEffect, useRef, useState } from 'react';

// The header's refresh button only spins its symbol for 800 ms; nothing is
// reloaded. A click during the spin does not prolong it: the spin stops
// 800 ms after the click that started it.

export const REFRESH_PULSE_MS = 800;

export function useRefreshPulse(): { isRefreshing: boolean; onRefresh: () => void } {
  const [isRefreshing, setIsRefreshing] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const onRefresh = useCallback(() => {
    if (timer.current !== undefined) return;
    setIsRefreshing(true);
    timer.current = setTimeout(() => {
      timer.current = undefined;
      setIsRefreshing(false);
    }, REFRESH_PULSE_MS);
  }, []);

  useEffect(() => () => clearTimeout(timer.current), []);
  return { isRefreshing, onRefresh };
}
