import { useEffect, useState, type Dispatch, type SetStateAction } from 'react';
import { forgetKeptLists } from './request';

// Work a section keeps in memory while the user visits other sections: a
// value like useState's whose last state is kept under its key when the
// section's screen goes, and taken up again when it is shown anew. Only this
// page's memory holds it; signing out forgets all of it, so the next user
// starts afresh.
//
//   const [form, setForm] = useSessionMemory('manager.calculator', () => emptyForm());

const kept = new Map<string, unknown>();

export function useSessionMemory<T>(key: string, initial: () => T): [T, Dispatch<SetStateAction<T>>] {
  const [value, setValue] = useState<T>(() => (kept.has(key) ? (kept.get(key) as T) : initial()));
  useEffect(() => {
    kept.set(key, value);
  }, [key, value]);
  return [value, setValue];
}

/** Called on sign-out. */
export function forgetSessionMemory(): void {
  kept.clear();
  forgetKeptLists();
}
