import { CloudOff, RefreshCw } from 'lucide-react';
import { secondaryButton } from './controls';

// What stands in a list's place when the list could not be read: the reason,
// never the empty-list text, so a failed load is not taken for "nothing
// there". A list that still shows the rows of an earlier load reports the
// failure beside them instead.

export function ListFailure({ text, onRetry }: { text: string; onRetry?: () => void }) {
  return (
    <div role="alert" className="flex flex-1 flex-col items-center justify-center gap-3 px-6 py-16 text-center">
      <CloudOff size={40} className="text-rose-500" aria-hidden="true" />
      <p className="max-w-xl text-base font-semibold break-words text-rose-500">{text}</p>
      {onRetry && (
        <button type="button" className={secondaryButton} onClick={onRetry}>
          <RefreshCw size={16} aria-hidden="true" />
          Спробувати ще раз
        </button>
      )}
    </div>
  );
}
