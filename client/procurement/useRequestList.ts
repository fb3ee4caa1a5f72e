import { useCallback, useEffect, useRef, useState } from 'react';
import type { Failure } from '../frame/request';
import type { ProcurementRequest } from '../records/procurement';
import { procurementRequests } from './procurementRequests';

// The purchase requests while the screen shows them: read once on opening
// and again on every `load`. A failed load keeps the list shown before; when
// loads overlap, the one started last decides what is shown, so an older
// answer that arrives late never replaces a newer list.

export interface RequestList {
  readonly requests: readonly ProcurementRequest[];
  /** A load has given the list at least once; until then an empty list says nothing. */
  readonly loaded: boolean;
  readonly loading: boolean;
  readonly load: () => Promise<void>;
}

const NO_REQUESTS: readonly ProcurementRequest[] = [];

export function useRequestList(onFailure: (failure: Failure) => void): RequestList {
  const [requests, setRequests] = useState<readonly ProcurementRequest[] | null>(null);
  const [loads, setLoads] = useState(0);
  const report = useRef(onFailure);
  useEffect(() => {
    report.current = onFailure;
  });
  const latest = useRef(0);
  const alive = useRef(true);

  const load = useCallback(async () => {
    const ticket = ++latest.current;
    setLoads((count) => count + 1);
    try {
      const outcome = await procurementRequests.list();
      if (!alive.current || ticket !== latest.current) return;
      if (outcome.kind === 'ok') setRequests(outcome.data);
      else report.current(outcome);
    } finally {
      if (alive.current) setLoads((count) => count - 1);
    }
  }, []);

  useEffect(() => {
    alive.current = true;
    void load();
    return () => {
      alive.current = false;
    };
  }, [load]);

  return { requests: requests ?? NO_REQUESTS, loaded: requests !== null, loading: loads > 0, load };
}
