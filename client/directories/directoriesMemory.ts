import { useEffect, useMemo, useReducer, useState } from 'react';
import type { DieKind } from '../frame/resources/dies';
import type { ListOutcome, ResourceRequests } from '../frame/resources/resourceRequests';
import type { ListLoad } from '../frame/useResourceList';
import type { Employee, Raport } from '../records/reference';
import {
  dieCalculatorReducer,
  initialDieCalculatorState,
  type DieCalculatorAction,
  type DieCalculatorState,
} from './dies/dieCalculatorState';
import { categoryChoices } from '../records/materialCategories';

// What the section remembers while it is shown, across its sub-tabs: the die
// kind, the die calculator's inputs, and the side lists loaded with a sub-tab
// (employees for the customers' manager choice, print repeats for the die
// calculator, the material categories), which stay until loaded again.
// Leaving the section forgets all of it.

/** The setters a sub-tab's load uses to keep what it loaded beside its list. */
export interface SideListKeeper {
  readonly setEmployees: (list: readonly Employee[]) => void;
  readonly setRaports: (list: readonly Raport[]) => void;
  readonly setCategories: (list: readonly string[]) => void;
}

export interface DirectoriesMemory {
  readonly employees: readonly Employee[];
  readonly raports: readonly Raport[];
  /** Material categories: the presets and those of the last non-empty materials list. */
  readonly categories: readonly string[];
  readonly keep: SideListKeeper;
  readonly dieKind: DieKind;
  readonly setDieKind: (kind: DieKind) => void;
  readonly calculator: DieCalculatorState;
  readonly dispatchCalculator: (action: DieCalculatorAction) => void;
}

export function useDirectoriesMemory(): DirectoriesMemory {
  const [employees, setEmployees] = useState<readonly Employee[]>([]);
  const [raports, setRaports] = useState<readonly Raport[]>([]);
  const [categories, setCategories] = useState<readonly string[]>(() => categoryChoices([]));
  const [dieKind, setDieKind] = useState<DieKind>('working');
  const [calculator, dispatchCalculator] = useReducer(dieCalculatorReducer, undefined, () => initialDieCalculatorState());
  const keep = useMemo(() => ({ setEmployees, setRaports, setCategories }), []);

  // The calculator's layout rule runs again with every new list of print repeats.
  useEffect(() => dispatchCalculator({ type: 'repeats', repeats: raports }), [raports]);

  return { employees, raports, categories, keep, dieKind, setDieKind, calculator, dispatchCalculator };
}

/**
 * The list, then a side list kept beside it. A side list refused by the
 * back-end is ignored (the old one stays); one that doesn't reach it counts
 * as a failed load, shown over the list's rows.
 */
export async function loadWithSideList<T, S>(
  requests: ResourceRequests<T>,
  side: { readonly name: string; readonly list: () => Promise<ListOutcome<S>>; readonly keep: (list: readonly S[]) => void },
  signal: AbortSignal,
): Promise<ListLoad<T>> {
  const outcome = await requests.list();
  if (outcome.kind !== 'ok' || signal.aborted) return outcome;
  const sideOutcome = await side.list();
  if (signal.aborted) return outcome;
  if (sideOutcome.kind === 'failed') return { ...outcome, alsoFailed: sideOutcome };
  if (sideOutcome.kind === 'refused') {
    console.warn(`The ${side.name} list was refused with status ${sideOutcome.status}; keeping the old one`);
  } else {
    side.keep(sideOutcome.data);
  }
  return outcome;
}
