import { useCallback, useEffect, useRef, useState } from 'react';
import type { ListReading } from './listDecoding';
import type { Failure } from './request';
import type { ListOutcome } from './resources/resourceRequests';

// What a screen reads from the back-end while it shows it: a list, or a few
// lists read together. The value is replaced whole on every load; nothing is
// patched on screen. A newer load makes an older answer moot, so a slow
// answer for a list the screen has left never lands in the one it shows now.

/**
 * What a load gives: the value or why there is none. A value may come with
 * `alsoFailed` when something loaded together with it (a side list) failed.
 */
export type Loaded<V> = ({ readonly kind: 'ok'; readonly data: V } | Failure) & { readonly alsoFailed?: Failure };

export type ListLoad<T> = ListOutcome<T> & { readonly alsoFailed?: Failure };

export interface Resource<V> {
  readonly value: V;
  /** A load is on its way; the value shown stays until its answer arrives. */
  readonly loading: boolean;
  /** A load has given a value at least once; until then the empty value says nothing. */
  readonly loaded: boolean;
  /** The value is what a load still on its way has shown so far. */
  readonly partial: boolean;
  /** Why the last load failed; stays until the next load starts or it is cleared. */
  readonly failure: Failure | null;
  readonly clearFailure: () => void;
  /** Loads again. */
  readonly reload: () => void;
}

/**
 * Loads with `load` at once, again on `reload`, and afresh whenever `load`
 * itself changes (keep it stable, e.g. with useCallback): another resource
 * never shows the previous one's value, even when its load fails; it starts
 * from `empty` (a constant). `load` gets a signal that is aborted as soon as
 * its answer no longer matters, the value shown, so it can keep what it
 * could not read again, and `show`, for a load of several lists that shows
 * each as it arrives. `onFailure` hears every failure of a load whose
 * answer counts (a section that reports it in a banner); a new callback does
 * not load again.
 */
export function useResource<V>(
  load: (signal: AbortSignal, shown: V, show: (partial: V) => void) => Promise<Loaded<V>>,
  empty: V,
  onFailure?: (failure: Failure) => void,
): Resource<V> {
  // The value is kept with the load that read it, so the first render after a
  // change of resource already shows none of the old one.
  const [shown, setShown] = useState<{
    readonly load: typeof load;
    readonly value: V;
    readonly loaded: boolean;
    readonly partial: boolean;
  }>({
    load,
    value: empty,
    loaded: false,
    partial: false,
  });
  const [loading, setLoading] = useState(true);
  const [failure, setFailure] = useState<Failure | null>(null);
  const [reloads, setReloads] = useState(0);
  const latest = useRef({ shown, onFailure });
  useEffect(() => {
    latest.current = { shown, onFailure };
  });

  useEffect(() => {
    const controller = new AbortController();
    const current = latest.current.shown;
    const previous = current.load === load ? current.value : empty;
    setShown((kept) => (kept.load === load ? kept : { load, value: empty, loaded: false, partial: false }));
    setLoading(true);
    setFailure(null);
    const show = (partial: V) => {
      if (!controller.signal.aborted) setShown({ load, value: partial, loaded: true, partial: true });
    };
    void load(controller.signal, previous, show).then((outcome) => {
      if (controller.signal.aborted) return;
      const failed = outcome.kind === 'ok' ? (outcome.alsoFailed ?? null) : outcome;
      if (outcome.kind === 'ok') setShown({ load, value: outcome.data, loaded: true, partial: false });
      else setShown((kept) => (kept.partial ? { ...kept, partial: false } : kept));
      setFailure(failed);
      setLoading(false);
      if (failed) latest.current.onFailure?.(failed);
    });
    return () => controller.abort();
  }, [load, empty, reloads]);

  const reload = useCallback(() => {
    // Busy from the click on, not from the next render's effect.
    setLoading(true);
    setReloads((count) => count + 1);
  }, []);
  const clearFailure = useCallback(() => setFailure(null), []);
  const current = shown.load === load;
  return {
    value: current ? shown.value : empty,
    loading: loading || !current,
    loaded: current && shown.loaded,
    partial: current && shown.partial,
    failure: current ? failure : null,
    clearFailure,
    reload,
  };
}

export interface ResourceList<T> extends Omit<Resource<readonly T[]>, 'value'> {
  readonly records: readonly T[];
}

const NO_RECORDS: readonly never[] = [];

/**
 * A list read while shown; see useResource. `load` reads with the list
 * layer's `reading`: its signal, and, while nothing is shown yet, where the
 * first rows of a long list go, so they paint before the rest is decoded.
 */
export function useResourceList<T>(
  load: (reading: ListReading<T> & { readonly signal: AbortSignal }) => Promise<ListLoad<T>>,
  onFailure?: (failure: Failure) => void,
): ResourceList<T> {
  const loadList = useCallback(
    (signal: AbortSignal, shown: readonly T[], show: (rows: readonly T[]) => void) =>
      // Rows already shown stay until the whole new list is read: a reload never shrinks the list for a moment.
      load({ signal, onFirstRows: shown.length === 0 ? show : undefined }),
    [load],
  );
  const { value, ...rest } = useResource<readonly T[]>(loadList, NO_RECORDS, onFailure);
  return { records: value, ...rest };
}
