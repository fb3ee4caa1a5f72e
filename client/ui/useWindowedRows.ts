import { useEffect, useLayoutEffect, useRef, useState, type RefObject, type UIEvent } from 'react';

// Which rows of a long table to put in the document: those in view plus a
// margin. Rows above and below are stood in for by spacers of an estimated
// height, so a list of thousands scrolls and filters without drawing
// thousands of rows. Used by DataTable and by tables that draw rows of their
// own (grouped lists).

const OVERSCAN_ROWS = 4;
/** Rows drawn before the view has a measured height (and in tests without layout). */
const FALLBACK_VIEW_ROWS = 30;

export interface WindowedRows {
  /** Put on the scrolling element. */
  readonly scrollerRef: RefObject<HTMLDivElement | null>;
  readonly onScroll: (event: UIEvent<HTMLElement>) => void;
  /** Draw rows first..last-1. */
  readonly first: number;
  readonly last: number;
  /** Heights of the spacers above and below the drawn rows, px. */
  readonly spaceBefore: number;
  readonly spaceAfter: number;
}

/**
 * `rowEstimate` should be a little under the shortest row, so the rows drawn
 * always fill the view.
 */
export function useWindowedRows(rows: readonly unknown[], rowEstimate: number): WindowedRows {
  const scrollerRef = useRef<HTMLDivElement>(null);
  const [scrollTop, setScrollTop] = useState(0);
  const [viewHeight, setViewHeight] = useState(0);

  useLayoutEffect(() => {
    const element = scrollerRef.current;
    if (!element) return;
    setViewHeight(element.clientHeight);
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => setViewHeight(element.clientHeight));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  // A shorter list (another search) that ends above the scrolled position
  // starts at its top. Uses the tracked position: reading the element's would
  // force a layout on every keystroke.
  useEffect(() => {
    if (scrollerRef.current && scrollTop > rows.length * rowEstimate) {
      scrollerRef.current.scrollTop = 0;
      setScrollTop(0);
    }
    // Only a new list may jump to the top; running on every scroll could
    // throw a user back up when real rows are taller than the estimate.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [rows]);

  const viewRows = viewHeight > 0 ? Math.ceil(viewHeight / rowEstimate) : FALLBACK_VIEW_ROWS;
  const first = Math.max(0, Math.floor(scrollTop / rowEstimate) - OVERSCAN_ROWS);
  const last = Math.min(rows.length, first + viewRows + 2 * OVERSCAN_ROWS);
  return {
    scrollerRef,
    onScroll: (event) => setScrollTop(event.currentTarget.scrollTop),
    first,
    last,
    spaceBefore: first * rowEstimate,
    spaceAfter: Math.max(0, rows.length - last) * rowEstimate,
  };
}
