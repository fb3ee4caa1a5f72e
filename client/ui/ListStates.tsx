import type { ReactNode } from 'react';
import type { LucideIcon } from 'lucide-react';
import { ListFailure } from './ListFailure';
import { Spinner } from './Spinner';

// What stands in a list's place: the list is loading, could not be read, or
// has nothing to show. The first that holds is drawn; otherwise the list.

export function ListLoading({ text }: { text: string }) {
  return (
    <div className="flex flex-1 flex-col items-center justify-center gap-3 py-16 text-slate-400" role="status">
      <Spinner size={32} className="text-blue-500" />
      <p>{text}</p>
    </div>
  );
}

/** What an empty list says: a line, with a symbol and a hint where the screen has them. */
export interface EmptyList {
  readonly text: string;
  readonly hint?: string;
  readonly icon?: LucideIcon;
}

export function ListEmpty({ text, hint, icon: Icon }: EmptyList) {
  return (
    <div className="flex flex-1 flex-col items-center justify-center gap-2 py-16 text-center">
      {Icon && <Icon size={40} className="text-slate-600" aria-hidden="true" />}
      <p className="text-lg font-semibold text-slate-300">{text}</p>
      {hint && <p className="text-sm text-slate-500">{hint}</p>}
    </div>
  );
}

export interface ListStatesProps {
  /** The loading text while the list is loading with nothing to show yet, else null. */
  readonly loading: string | null;
  /** Why the list could not be read, while there are no rows to show instead. */
  readonly failure: string | null;
  readonly onRetry?: () => void;
  /** What to say when there is nothing to show, else null. */
  readonly empty: EmptyList | null;
  readonly children: ReactNode;
}

export function ListStates({ loading, failure, onRetry, empty, children }: ListStatesProps) {
  if (loading !== null) return <ListLoading text={loading} />;
  if (failure !== null) return <ListFailure text={failure} onRetry={onRetry} />;
  if (empty !== null) return <ListEmpty {...empty} />;
  return <>{children}</>;
}
