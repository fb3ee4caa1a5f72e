import { useCallback, useEffect, useRef, useState } from 'react';
import type { Employee, Material, Raport } from '../records/reference';
import { directoryTab, type DirectoryRow, type SubTabId } from './directoryTabs';
import { categoryChoices } from './materialCategories';
import { employeeRequests } from './requests/employees';
import { listRaports } from './requests/raports';
import type { DieKind } from './requests/dies';

// The list a sub-tab shows and the side lists loaded with it: employees for
// the customers' manager choice, print repeats for the die calculator. The
// lists are replaced whole on every load; nothing is patched on screen.

export interface DirectoryList {
  readonly records: readonly DirectoryRow[];
  readonly loading: boolean;
  /** A failed load, shown until the next load starts. */
  readonly loadError: string | null;
  readonly clearLoadError: () => void;
  readonly employees: readonly Employee[];
  readonly raports: readonly Raport[];
  /** Material categories: the presets and those of the last non-empty materials list. */
  readonly categories: readonly string[];
  readonly reload: () => void;
}

export function useDirectoryList(subTab: SubTabId, dieKind: DieKind): DirectoryList {
  const [records, setRecords] = useState<readonly DirectoryRow[]>([]);
  const [loading, setLoading] = useState(true);
  const [loadError, setLoadError] = useState<string | null>(null);
  const [reloads, setReloads] = useState(0);
  const [employees, setEmployees] = useState<readonly Employee[]>([]);
  const [raports, setRaports] = useState<readonly Raport[]>([]);
  const [categories, setCategories] = useState<readonly string[]>(() => categoryChoices([]));

  // A newer load makes an older answer moot, so a slow answer for the previous
  // sub-tab never lands in this one.
  const loadCounter = useRef(0);
  const shownList = useRef('');

  useEffect(() => {
    const listId = subTab === 'dies' ? `dies:${dieKind}` : subTab;
    const load = ++loadCounter.current;
    const current = () => load === loadCounter.current;
    if (shownList.current !== listId) {
      // Another list: never show the previous one's rows, even if this load fails.
      shownList.current = listId;
      setRecords([]);
    }
    setLoading(true);
    setLoadError(null);
    void (async () => {
      let error: string | null = null;
      const outcome = await directoryTab(subTab).requests(dieKind).list();
      if (!current()) return;
      if (outcome.kind === 'ok') {
        setRecords(outcome.records);
        if (subTab === 'materials' && outcome.records.length > 0) {
          setCategories(categoryChoices(outcome.records as unknown as Material[]));
        }
        if (subTab === 'clients' || subTab === 'dies') error = await loadSideList(subTab, current, setEmployees, setRaports);
      } else {
        error = outcome.kind === 'refused' ? `Помилка API: статус ${outcome.status}` : outcome.message;
      }
      if (!current()) return;
      if (error !== null) setLoadError('Не вдалося завантажити дані: ' + error);
      setLoading(false);
    })();
  }, [subTab, dieKind, reloads]);

  const reload = useCallback(() => setReloads((count) => count + 1), []);
  const clearLoadError = useCallback(() => setLoadError(null), []);
  return { records, loading, loadError, clearLoadError, employees, raports, categories, reload };
}

/**
 * A side list refused by the back-end is ignored (the old one stays); one that
 * doesn't reach it is a load error, whose message is returned.
 */
async function loadSideList(
  subTab: 'clients' | 'dies',
  current: () => boolean,
  setEmployees: (list: readonly Employee[]) => void,
  setRaports: (list: readonly Raport[]) => void,
): Promise<string | null> {
  const side = subTab === 'clients' ? await employeeRequests.list() : await listRaports();
  if (!current()) return null;
  if (side.kind === 'failed') return side.message;
  if (side.kind === 'refused') {
    console.warn(`The side list of ${subTab} was refused with status ${side.status}; keeping the old one`);
  } else if (subTab === 'clients') {
    setEmployees(side.records as Employee[]);
  } else {
    setRaports(side.records as Raport[]);
  }
  return null;
}
