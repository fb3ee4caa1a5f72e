import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { Rack } from '../wmsRecords';
import { wmsRequests } from '../wmsRequests';
import { beep } from './beep';
import {
  NO_SCAN,
  locationsByCode,
  placedText,
  placementFailureText,
  readScan,
  scanStep,
  stateAfter,
  stepText,
  type Scan,
  type ScanState,
} from './scanRules';

// The scan mode's work: each scan is handled after the one before it has
// been answered, so a location scanned a moment before a roll is already the
// target when the roll's turn comes. Every scan ends in a line of the log, a
// sound, and for a placement a reload of the locations and rolls.

export type ScanTone = 'ok' | 'info' | 'error';

export interface ScanEntry {
  readonly id: number;
  readonly at: Date;
  readonly text: string;
  readonly tone: ScanTone;
}

/** Lines of the log kept, newest first. */
const KEPT_ENTRIES = 20;

export interface ScannerOptions {
  readonly racks: readonly Rack[];
  /** A location a scan named: the shelf map shows it. */
  readonly onLocation: (location: Rack) => void;
  /** Reads the locations and rolls again. */
  readonly reload: () => Promise<void>;
}

export interface Scanner {
  readonly state: ScanState;
  readonly entries: readonly ScanEntry[];
  readonly scan: (typed: string) => void;
  /** Forgets the target and a waiting roll. */
  readonly clear: () => void;
}

export function useScanner({ racks, onLocation, reload }: ScannerOptions): Scanner {
  const [state, setState] = useState<ScanState>(NO_SCAN);
  const [entries, setEntries] = useState<readonly ScanEntry[]>([]);
  // The queued scans read the state and the locations as they are when their turn comes.
  const current = useRef(state);
  const locations = useMemo(() => locationsByCode(racks), [racks]);
  const known = useRef(locations);
  const page = useRef({ onLocation, reload });
  useEffect(() => {
    known.current = locations;
    page.current = { onLocation, reload };
  });
  const queue = useRef<Promise<void>>(Promise.resolve());
  const lastId = useRef(0);
  const reloads = useRef({ running: false, again: false });

  const settle = useCallback((next: ScanState) => {
    current.current = next;
    setState(next);
  }, []);

  const note = useCallback((text: string, tone: ScanTone) => {
    const entry = { id: ++lastId.current, at: new Date(), text, tone };
    setEntries((list) => [entry, ...list].slice(0, KEPT_ENTRIES));
    beep(tone === 'error' ? 'error' : 'ok');
  }, []);

  // Placements may come faster than the lists load: one reload at a time, and
  // one more after it when something moved meanwhile.
  const reloadLists = useCallback(async () => {
    const state = reloads.current;
    if (state.running) {
      state.again = true;
      return;
    }
    state.running = true;
    do {
      state.again = false;
      await page.current.reload();
    } while (state.again);
    state.running = false;
  }, []);

  const handle = useCallback(
    async (scan: Scan) => {
      let step = scanStep(current.current, scan, known.current);
      if (step.kind === 'unknownLocation') {
        // A location made elsewhere since the last load is found in a fresh list.
        const fresh = await wmsRequests.racks();
        if (fresh.kind === 'ok') step = scanStep(current.current, scan, locationsByCode(fresh.data));
        if (step.kind !== 'unknownLocation') void reloadLists();
      }
      settle(stateAfter(current.current, step));
      if (step.kind === 'target') page.current.onLocation(step.location);
      if (step.kind !== 'place') {
        note(stepText(step), step.kind === 'target' || step.kind === 'wait' ? 'info' : 'error');
        return;
      }
      const outcome = await wmsRequests.placeRoll(step.roll, step.location.Id);
      if (outcome.kind !== 'ok') {
        note(placementFailureText(outcome), 'error');
        return;
      }
      note(placedText(step.roll, step.location), 'ok');
      page.current.onLocation(step.location);
      void reloadLists();
    },
    [note, reloadLists, settle],
  );

  const scan = useCallback(
    (typed: string) => {
      const read = readScan(typed);
      if (!read) return;
      queue.current = queue.current.then(() => handle(read)).catch((error: unknown) => console.error('Scan failed:', error));
    },
    [handle],
  );

  const clear = useCallback(() => settle(NO_SCAN), [settle]);

  return { state, entries, scan, clear };
}
