import { useEffect, type RefObject } from 'react';
import { focusFirstField } from '../ui/firstField';

/** How long a section may take to draw its first field (its chunk and its lists) before focus stays on the heading. */
const FIELD_WAIT_MS = 10_000;

// Where the keyboard lands after sign-in, after choosing a section and after
// opening one of its modules: on the section's heading at once, so it is never
// left on the page's body, and on the first field of the section as soon as one
// is drawn, unless the user has moved the focus meanwhile.
export function useArrivalFocus(section: string, heading: RefObject<HTMLElement | null>, content: RefObject<HTMLElement | null>) {
  useEffect(() => {
    const title = heading.current;
    const area = content.current;
    if (!title || !area) return;
    let stopLanding = land(title, area);

    // A module that replaces what had the focus (a tile that opens it, a tab
    // bar that is redrawn) would drop the keyboard on the body: land again.
    let lastFocused: Element | null = null;
    const onFocusIn = (event: FocusEvent) => (lastFocused = event.target as Element);
    // Focus that the user took away (a click on the page's blank) is theirs.
    const onFocusOut = (event: FocusEvent) => {
      const left = event.target as Element;
      window.setTimeout(() => {
        if (left === lastFocused && left.isConnected) lastFocused = null;
      });
    };
    const watchDrops = new MutationObserver(() => {
      const dropped = document.activeElement === null || document.activeElement === document.body;
      if (!dropped || !lastFocused || lastFocused.isConnected) return;
      lastFocused = null;
      stopLanding();
      stopLanding = land(title, area);
    });
    area.addEventListener('focusin', onFocusIn);
    area.addEventListener('focusout', onFocusOut);
    watchDrops.observe(area, { childList: true, subtree: true });
    return () => {
      stopLanding();
      watchDrops.disconnect();
      area.removeEventListener('focusin', onFocusIn);
      area.removeEventListener('focusout', onFocusOut);
    };
  }, [section, heading, content]);
}

/** Focuses the heading, then the area's first field once there is one; returns what stops the waiting. */
function land(title: HTMLElement, area: HTMLElement): () => void {
  title.focus();
  const moveToField = () => {
    if (document.activeElement !== title) return true;
    return focusFirstField(area);
  };
  if (moveToField()) return () => {};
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
}
