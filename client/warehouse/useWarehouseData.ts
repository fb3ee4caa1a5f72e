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
import type { Rack, Roll } from './wmsRecords';
import { wmsRequests } from './wmsRequests';

// The warehouse's lists, read one after another. An answer with a failure
// status leaves its list as it was; a request that gets no answer (or an
// answer that is not JSON) stops the sequence and is reported. Every list is
// replaced whole: nothing on screen is patched after a change. A list that no
// load has read yet keeps why, so its view shows the failure, not an empty
// stock.

export interface WarehouseLists {
  readonly history: readonly StockHistoryEntry[];
  readonly materials: readonly Material[];
  readonly suppliers: readonly Supplier[];
  readonly employees: readonly Employee[];
  readonly reservedOrders: readonly ReservedOrder[];
  readonly racks: readonly Rack[];
  readonly rolls: readonly Roll[];
}

const EMPTY: WarehouseLists = { history: [], materials: [], suppliers: [], employees: [], reservedOrders: [], racks: [], rolls: [] };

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
  { list: 'racks', read: wmsRequests.racks },
  { list: 'rolls', read: wmsRequests.rolls },
];

/** The lists a roll's move changes. */
const PLACES = STEPS.filter((step) => step.list === 'racks' || step.list === 'rolls');

export type ListName = keyof WarehouseLists;

export interface WarehouseData {
  readonly lists: WarehouseLists;
  /** Lists no load has read yet, each with why (a status or the error's text). */
  readonly unread: Readonly<Partial<Record<ListName, string>>>;
  readonly loading: boolean;
  /** Reads every list again. */
  readonly load: () => Promise<void>;
  /** Reads the locations and rolls again: what a roll's move changes. */
  readonly loadPlaces: () => Promise<void>;
}

/**
 * Loads once when the section opens; `onUnreachable` gets the error text when
 * a request fails, `onRacks` every list of locations read (so the page can
 * pick a rack before the rolls arrive).
 */
export function useWarehouseData(onUnreachable: (message: string) => void, onRacks?: (racks: readonly Rack[]) => void): WarehouseData {
  const [lists, setLists] = useState<WarehouseLists>(EMPTY);
  const [unread, setUnread] = useState<Readonly<Partial<Record<ListName, string>>>>({});
  const read = useRef(new Set<ListName>());
  const [loads, setLoads] = useState(0);
  // Reported through the section's current banner; a new callback does not reload.
  const report = useRef(onUnreachable);
  const racksRead = useRef(onRacks);
  useEffect(() => {
    report.current = onUnreachable;
    racksRead.current = onRacks;
  });
  const alive = useRef(true);

  const readLists = useCallback(async (steps: readonly Step[]) => {
    /** A list that was read once keeps its rows; only the others say why they are empty. */
    const notRead = (names: readonly ListName[], reason: string) =>
      setUnread((current) => {
        const next = { ...current };
        for (const name of names) if (!read.current.has(name)) next[name] = reason;
        return next;
      });
    setLoads((count) => count + 1);
    try {
      for (const [index, step] of steps.entries()) {
        const outcome = await step.read();
        if (!alive.current) return;
        if (outcome.kind === 'failed') {
          report.current(outcome.message);
          notRead(
            steps.slice(index).map((later) => later.list),
            outcome.message,
          );
          return;
        }
        if (outcome.kind !== 'ok') {
          notRead([step.list], `Помилка API: статус ${outcome.status}`);
          continue;
        }
        read.current.add(step.list);
        setUnread((current) => {
          if (!(step.list in current)) return current;
          const { [step.list]: _, ...rest } = current;
          return rest;
        });
        setLists((current) => ({ ...current, [step.list]: outcome.data }));
        // The step's list names the type of its data; TypeScript cannot follow the pair through the loop.
        if (step.list === 'racks') racksRead.current?.(outcome.data as readonly Rack[]);
      }
    } finally {
      if (alive.current) setLoads((count) => count - 1);
    }
  }, []);
  const load = useCallback(() => readLists(STEPS), [readLists]);
  const loadPlaces = useCallback(() => readLists(PLACES), [readLists]);

  useEffect(() => {
    alive.current = true;
    void load();
    return () => {
      alive.current = false;
    };
  }, [load]);

  return { lists, unread, loading: loads > 0, load, loadPlaces };
}
