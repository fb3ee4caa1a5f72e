import { useEffect, useState } from 'react';
import { formatClock } from '../ui/format';

/**
 * The header's clock: shows the time at once and ticks every second while shown.
 * Below 1280 px it gives its room to the title and the controls (see Header).
 */
export function HeaderClock() {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = setInterval(() => setNow(new Date()), 1000);
    return () => clearInterval(timer);
  }, []);
  return (
    <time dateTime={now.toISOString()} className="hidden whitespace-nowrap font-mono text-sm tabular-nums text-slate-300 xl:block">
      {formatClock(now)}
    </time>
  );
}
