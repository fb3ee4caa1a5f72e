import { useEffect, useState } from 'react';
import { formatClock } from '../ui/format';

/**
 * The header's clock: shows the time at once and ticks every second while
 * shown. In a box ten characters wide the date and the time stand on two lines
 * (how a narrow header fits it); the text is always "DD.MM.YYYY HH:MM:SS".
 */
export function HeaderClock({ className = '' }: { readonly className?: string }) {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = setInterval(() => setNow(new Date()), 1000);
    return () => clearInterval(timer);
  }, []);
  return (
    <time dateTime={now.toISOString()} className={`font-mono tabular-nums text-slate-300 ${className}`}>
      {formatClock(now)}
    </time>
  );
}
