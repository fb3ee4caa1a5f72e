import { useEffect, type RefObject } from 'react';
import { firstField } from '../ui/firstField';

/** How long a section may take to draw its first field (its chunk and its lists) before focus stays on the heading. */
const FIELD_WAIT_MS = 3_000;

// Where the keyboard lands after sign-in and after choosing a section: on the
// section's heading at once, so it is never left on the page's body, and on
// the section's first field as soon as the section draws one, unless the user
// has moved the focus meanwhile.
export function useArrivalFocus(section: string, heading: RefObject<HTMLElement | null>, content: RefObject<HTMLElement | null>) {
  useEffect(() => {
    const title = heading.current;
    const area = content.current;
    if (!title || !area) return;
    title.focus();

    const moveToField = () => {
      if (document.activeElement !== title) return true;
      const field = firstField(area);
      field?.focus();
      return field !== null;
    };
    if (moveToField()) return;
    const watch = new MutationObserver(() => {
      if (moveToField()) stop();
    });
    const timer = window.setTimeout(() => stop(), FIELD_WAIT_MS);
    const stop = () => {
      watch.disconnect();
      window.clearTimeout(timer);
    };
    watch.observe(area, { childList: true, subtree: true });
    return stop;
  }, [section, heading, content]);
}
