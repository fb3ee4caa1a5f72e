import { useCallback, useEffect, useRef } from 'react';
import { employeeRequests } from '../frame/resources/employees';
import { materialRequests } from '../frame/resources/materials';
import type { ApiOutcome, Failure } from '../frame/request';
import { useResource, type Loaded } from '../frame/useResourceList';
import type { Employee, Material } from '../records/reference';
import type { ReservedOrder, StockHistoryEntry, Supplier } from './stockRecords';
import { stockRequests } from './stockRequests';
import type { Rack, Roll } from './wmsRecords';
import { wmsRequests } from './wmsRequests';

// The warehouse's lists, read one after another. An answer with a failure
// status leaves its list as it was; a request that gets no answer (or an
// answer that is not JSON) stops the sequence and is reported. Every list is
// replaced whole: nothing on screen is patched after a change. A list that no
// load has read yet keeps why, so its view shows the failure, not an empty
// stock.
//
// The stock history is by far the largest list and only the receipt journal
// shows it (the balances come with the materials, the history dialog reads
// one material's entries), so it is read when the journal is opened and with
// every load while the journal is shown, never on the other sub-views.

export interface WarehouseLists {
  readonly history: readonly StockHistoryEntry[];
  readonly materials: readonly Material[];
  readonly suppliers: readonly Supplier[];
  readonly employees: readonly Employee[];
  readonly reservedOrders: readonly ReservedOrder[];
  readonly racks: readonly Rack[];
  readonly rolls: readonly Roll[];
}

export type ListName = keyof WarehouseLists;

export interface WarehouseData {
  readonly lists: WarehouseLists;
  /** Lists some load has read: they keep their rows whatever later loads meet. */
  readonly read: ReadonlySet<ListName>;
  /** Lists no load has read yet, each with why. */
  readonly unread: Readonly<Partial<Record<ListName, Failure>>>;
}

const NOTHING_READ: WarehouseData = {
  lists: { history: [], materials: [], suppliers: [], employees: [], reservedOrders: [], racks: [], rolls: [] },
  read: new Set(),
  unread: {},
};

type Step = {
  readonly [K in ListName]: { readonly list: K; readonly read: () => Promise<ApiOutcome<WarehouseLists[K]>> };
}[ListName];

const STEPS: readonly Step[] = [
  { list: 'history', read: stockRequests.history },
  { list: 'materials', read: materialRequests.list },
  { list: 'suppliers', read: stockRequests.suppliers },
  { list: 'employees', read: employeeRequests.list },
  { list: 'reservedOrders', read: stockRequests.reservedOrders },
  { list: 'racks', read: wmsRequests.racks },
  { list: 'rolls', read: wmsRequests.rolls },
];

/** The lists a roll's move changes. */
const PLACES = STEPS.filter((step) => step.list === 'racks' || step.list === 'rolls');
const HISTORY = STEPS.filter((step) => step.list === 'history');
const WITHOUT_HISTORY = STEPS.filter((step) => step.list !== 'history');

/** What a load was asked to read: every list (the history only while shown), or only some. */
type Asked = 'nothing' | 'places' | 'history' | 'all';

async function readSteps(
  steps: readonly Step[],
  signal: AbortSignal,
  shown: WarehouseData,
  show: (partial: WarehouseData) => void,
): Promise<Loaded<WarehouseData>> {
  let { lists, read } = shown;
  const unread = { ...shown.unread };
  /** A list that was read once keeps its rows; only the others say why they are empty. */
  const notRead = (steps: readonly Step[], why: Failure) => {
    for (const { list } of steps) if (!read.has(list)) unread[list] = why;
  };
  for (const [index, step] of steps.entries()) {
    const outcome = await step.read();
    if (signal.aborted) break;
    if (outcome.kind === 'failed') {
      notRead(steps.slice(index), outcome);
      return { kind: 'ok', data: { lists, read, unread }, alsoFailed: outcome };
    }
    if (outcome.kind === 'refused') {
      notRead([step], outcome);
      continue;
    }
    // A list that came back unchanged (a 304 hands back the list kept) is already on screen.
    if (read.has(step.list) && outcome.data === lists[step.list]) continue;
    lists = { ...lists, [step.list]: outcome.data };
    read = new Set(read).add(step.list);
    delete unread[step.list];
    // Each list shows as soon as it is read: the balances need not wait for the rolls.
    show({ lists, read, unread: { ...unread } });
  }
  return { kind: 'ok', data: { lists, read, unread } };
}

/**
 * Loads once when the section opens and again on `reload`, only the
 * locations and rolls on `reloadPlaces`, and the history on `readHistory`;
 * `historyShown` says whether a view that shows the history is open, so that
 * every load reads it too. `onUnreachable` hears the failure of a request
 * that got no answer.
 */
export function useWarehouseData(onUnreachable: (failure: Failure) => void, historyShown: boolean) {
  const asked = useRef<Asked>('nothing');
  const withHistory = useRef(historyShown);
  useEffect(() => {
    withHistory.current = historyShown;
  }, [historyShown]);
  const load = useCallback((signal: AbortSignal, shown: WarehouseData, show: (partial: WarehouseData) => void) => {
    const what = asked.current;
    asked.current = 'nothing';
    const steps = what === 'places' ? PLACES : what === 'history' ? HISTORY : withHistory.current ? STEPS : WITHOUT_HISTORY;
    return readSteps(steps, signal, shown, show);
  }, []);
  const { value, loading, reload: reloadResource } = useResource(load, NOTHING_READ, onUnreachable);

  /**
   * Asks the next load for `what`. A load that replaces one still on its way,
   * or that is asked for two different things, reads every list, so nothing
   * left out by the one it replaces is missed.
   */
  const ask = useCallback(
    (what: Asked) => {
      asked.current = loading || (asked.current !== 'nothing' && asked.current !== what) ? 'all' : what;
      reloadResource();
    },
    [loading, reloadResource],
  );
  const reload = useCallback(() => {
    asked.current = 'all';
    reloadResource();
  }, [reloadResource]);
  /** Called as the view that shows the history opens, before `historyShown` says so. */
  const readHistory = useCallback(() => {
    withHistory.current = true;
    ask('history');
  }, [ask]);

  // A scanner waits for the places it moved a roll between before it reloads again.
  const waiting = useRef<(() => void)[]>([]);
  useEffect(() => {
    if (loading) return;
    const settled = waiting.current;
    waiting.current = [];
    for (const resolve of settled) resolve();
  }, [loading]);
  const reloadPlaces = useCallback(
    () =>
      new Promise<void>((resolve) => {
        waiting.current.push(resolve);
        ask('places');
      }),
    [ask],
  );
  return { ...value, loading, reload, reloadPlaces, readHistory };
}
