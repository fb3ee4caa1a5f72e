import { useCallback, useEffect, useRef, useState } from 'react';
import { employeeRequests } from '../frame/resources/employees';
import { materialRequests } from '../frame/resources/materials';
import { api, type ApiOutcome } from '../frame/request';
import type { ListOutcome } from '../frame/resources/resourceRequests';
import type { Employee, Material } from '../records/reference';
import {
  decodeReservedOrders,
  decodeStockHistory,
  decodeSuppliers,
  type ReservedOrder,
  type StockHistoryEntry,
  type Supplier,
} from './stockRecords';

// The warehouse's lists, read one after another. An answer with a failure
// status leaves its list as it was; a request that gets no answer (or an
// answer that is not JSON) stops the sequence and is reported. Every list is
// replaced whole: nothing on screen is patched after a change.

export interface WarehouseLists {
  readonly history: readonly StockHistoryEntry[];
  readonly materials: readonly Material[];
  readonly suppliers: readonly Supplier[];
  readonly employees: readonly Employee[];
  readonly reservedOrders: readonly ReservedOrder[];
}

const EMPTY: WarehouseLists = { history: [], materials: [], suppliers: [], employees: [], reservedOrders: [] };

type Step = {
  readonly [K in keyof WarehouseLists]: { readonly list: K; readonly read: () => Promise<ApiOutcome<WarehouseLists[K]>> };
}[keyof WarehouseLists];

const decoded =
  <T>(path: string, decode: (data: unknown) => T) =>
  async (): Promise<ApiOutcome<T>> => {
    const outcome = await api.get(path);
    return outcome.kind === 'ok' ? { ...outcome, data: decode(outcome.data) } : outcome;
  };

const fromResource =
  <T>(list: () => Promise<ListOutcome<T>>) =>
  async (): Promise<ApiOutcome<T[]>> => {
    const outcome = await list();
    return outcome.kind === 'ok' ? { kind: 'ok', status: 200, data: outcome.records } : outcome;
  };

const STEPS: readonly Step[] = [
  { list: 'history', read: decoded('/api/Stock/history', decodeStockHistory) },
  { list: 'materials', read: fromResource<Material>(materialRequests.list) },
  { list: 'suppliers', read: decoded('/api/Stock/suppliers', decodeSuppliers) },
  { list: 'employees', read: fromResource<Employee>(employeeRequests.list) },
  { list: 'reservedOrders', read: decoded('/api/CalculatedOrders/reserved-materials', decodeReservedOrders) },
];

export interface WarehouseData {
  readonly lists: WarehouseLists;
  readonly loading: boolean;
  /** Reads every list again. */
  readonly load: () => Promise<void>;
}

/** Loads once when the section opens; `onUnreachable` gets the error text when a request fails. */
export function useWarehouseData(onUnreachable: (message: string) => void): WarehouseData {
  const [lists, setLists] = useState<WarehouseLists>(EMPTY);
  const [loads, setLoads] = useState(0);
  // Reported through the section's current banner; a new callback does not reload.
  const report = useRef(onUnreachable);
  useEffect(() => {
    report.current = onUnreachable;
  });
  const alive = useRef(true);

  const load = useCallback(async () => {
    setLoads((count) => count + 1);
    try {
      for (const step of STEPS) {
        const outcome = await step.read();
        if (!alive.current) return;
        if (outcome.kind === 'failed') {
          report.current(outcome.message);
          return;
        }
        if (outcome.kind === 'ok') setLists((current) => ({ ...current, [step.list]: outcome.data }));
      }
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

  return { lists, loading: loads > 0, load };
}
