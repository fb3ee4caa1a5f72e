import { useCallback, useEffect, useState } from 'react';
import type { Failure } from './request';
import type { ListOutcome } from './resources/resourceRequests';

// A list read from the back-end while a screen shows it. The list is replaced
// whole on every load; nothing is patched on screen. A newer load makes an
// older answer moot, so a slow answer for a list the screen has left never
// lands in the one it shows now.

/**
 * What a load gives: the records or why there are none. Records may come with
 * `alsoFailed` when something loaded together with them (a side list) failed.
 */
export type ListLoad<T> = ListOutcome<T> & { readonly alsoFailed?: Failure };

export interface ResourceList<T> {
  readonly records: readonly T[];
  readonly loading: boolean;
  /** Why the last load failed; stays until the next load starts or it is cleared. */
  readonly failure: Failure | null;
  readonly clearFailure: () => void;
  /** Loads the same list again; its rows stay shown until the answer arrives. */
  readonly reload: () => void;
}

/**
 * Loads with `load` at once, again on `reload`, and afresh whenever `load`
 * itself changes (keep it stable, e.g. with useCallback): another list never
 * shows the previous one's rows, even when its load fails. `load` gets a
 * signal that is aborted as soon as its answer no longer matters, so it can
 * skip work that only the current load should do.
 */
export function useResourceList<T>(load: (signal: AbortSignal) => Promise<ListLoad<T>>): ResourceList<T> {
  // Rows are kept with the load that read them, so the first render after a
  // change of list already shows none of the old rows.
  const [shown, setShown] = useState<{ readonly load: typeof load; readonly records: readonly T[] }>({ load, records: [] });
  const [loading, setLoading] = useState(true);
  const [failure, setFailure] = useState<Failure | null>(null);
  const [reloads, setReloads] = useState(0);

  useEffect(() => {
    const controller = new AbortController();
    setShown((current) => (current.load === load ? current : { load, records: [] }));
    setLoading(true);
    setFailure(null);
    void load(controller.signal).then((outcome) => {
      if (controller.signal.aborted) return;
      if (outcome.kind === 'ok') {
        setShown({ load, records: outcome.records });
        setFailure(outcome.alsoFailed ?? null);
      } else {
        setFailure(outcome);
      }
      setLoading(false);
    });
    return () => controller.abort();
  }, [load, reloads]);

  const reload = useCallback(() => setReloads((count) => count + 1), []);
  const clearFailure = useCallback(() => setFailure(null), []);
  const current = shown.load === load;
  return { records: current ? shown.records : [], loading: loading || !current, failure: current ? failure : null, clearFailure, reload };
}
