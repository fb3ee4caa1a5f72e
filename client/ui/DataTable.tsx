import { memo, useLayoutEffect, type ReactNode, type RefObject } from 'react';
import { ArrowDown, ArrowUp, ArrowUpDown, type LucideIcon } from 'lucide-react';
import { rowButton } from './controls';
import { IconButton } from './IconButton';
import type { SortState } from './sorting';
import { useWindowedRows } from './useWindowedRows';

// The one table of the client: columns are declared as data, the header stays
// in place while the rows scroll, and only the rows in view (plus a margin)
// are in the document (useWindowedRows). A row may head a group of the rows
// below it, with a toggle that opens and closes the group.

export interface Column<T> {
  readonly header: string;
  /** The cell's content; the actions column gets the row's action buttons instead. */
  readonly cell?: (row: T) => ReactNode;
  readonly actions?: true;
  /** A column whose own cell holds what can be done with the row: kept in view at the right like the actions. */
  readonly pinEnd?: true;
  /** The field that a click on the header sorts by. */
  readonly sortKey?: keyof T & string;
  readonly className?: string;
  readonly headerClassName?: string;
  /**
   * A set width (a CSS length). A table whose every column sets one is laid
   * out by these widths, not by its cells (fixed layout): text that changes
   * in a cell under the keyboard moves no column, and the browser does not
   * measure every cell again to size them. The table is at least as wide as
   * the widths add up to; room beyond that is shared out in their proportion.
   */
  readonly width?: string;
  /**
   * What a group's heading row shows in this column (a total). The heading's
   * toggle spans the columns before the first column that has one.
   */
  readonly groupCell?: (row: T) => ReactNode;
}

/** An icon button in the actions column; its label is the tooltip and the accessible name. */
export interface RowAction<T> {
  readonly label: string;
  readonly icon: LucideIcon;
  /** The text colour class of the icon. */
  readonly colour: string;
  readonly run: (row: T) => void;
}

/** A row that heads a group: its name on a toggle that opens and closes the group. */
export interface GroupHeading {
  readonly label: ReactNode;
  /** 0 for a group, 1 for a group inside one. */
  readonly depth: 0 | 1;
  readonly expanded: boolean;
  readonly onToggle: () => void;
}

/**
 * Every table is named, as its scroller is a Tab stop: by its own words, or
 * by the element that names it (the heading it sits under).
 */
export type TableName = { readonly label: string; readonly labelledBy?: never } | { readonly labelledBy: string; readonly label?: never };

export type DataTableProps<T> = TableOptions<T> & TableName;

interface TableOptions<T> {
  readonly columns: readonly Column<T>[];
  readonly rows: readonly T[];
  readonly rowActions?: readonly RowAction<T>[];
  readonly sort?: SortState;
  readonly onSort?: (key: string) => void;
  /** A click on a row outside its action buttons. */
  readonly onRowClick?: (row: T) => void;
  readonly onRowDoubleClick?: (row: T) => void;
  /** Extra classes of a row, e.g. to mark the chosen one. */
  readonly rowClassName?: (row: T) => string;
  /** Rows that can be chosen say whether they are (`aria-selected`); group headings never are. */
  readonly selected?: (row: T) => boolean;
  /** The heading a row stands for, or null for an ordinary row. */
  readonly group?: (row: T) => GroupHeading | null;
  /** Small type and tight cells, for tables of many columns. */
  readonly dense?: boolean;
  /**
   * Every row drawn, the table as high as its rows, in a frame: for the few
   * rows of a table inside a dialog or a page that scrolls as a whole.
   */
  readonly fit?: boolean;
  /**
   * Px; a little under the usual row. Tables whose rows hold several lines
   * give a larger one, so fewer rows beyond the view are drawn.
   */
  readonly rowEstimate?: number;
}

const HEADER_CELL = 'theme-fade border-b border-slate-700 bg-slate-900 align-bottom text-xs leading-tight font-semibold text-slate-400';
/**
 * The header stays above the rows that scroll beneath it. A table that fits
 * its rows has nothing to scroll past its header, and a sticky cell would
 * only cost each of its repaints a layer of its own.
 */
const STICKY_HEADER = 'sticky top-0 z-10';

// A table wider than its area keeps what names a row (the first column) and
// what can be done with it (the actions) in view while the rest scrolls past
// between them. Pinned cells need a solid ground, or the cells that scroll
// under them would show through: the colour that the table's surface shows
// (--table-ground: a panel's on the page, a dialog's inside one).
// A pinned cell shows the row's hover as the rest of the row does: the same
// veil mixed into its solid ground.
const PINNED_BODY = 'z-[1] bg-(--table-ground) group-hover:bg-[color-mix(in_srgb,var(--color-slate-800)_40%,var(--table-ground))]';
const PINNED_HEADER = 'z-20';

/**
 * Where a column is pinned: its sticky side, or nothing. Actions drawn first
 * stay at the left edge, where they are; actions drawn right after the first
 * column stay beside it (at its width, measured by useLeadWidth); elsewhere
 * they keep to the right.
 */
function pinOf<T>(columns: readonly Column<T>[], index: number): string {
  if (index === 0) return columns.length > 1 ? 'sticky left-0' : '';
  if (!columns[index].actions && !columns[index].pinEnd) return '';
  return index === 1 ? 'sticky left-(--lead-width)' : 'sticky right-0';
}

/**
 * Keeps --lead-width on the scroller equal to the first column's width, for a
 * table whose second column is pinned beside it. The width follows the rows
 * in view, so it is measured again whenever the first header cell resizes.
 */
function useLeadWidth(scrollerRef: RefObject<HTMLDivElement | null>, pinsSecond: boolean): void {
  useLayoutEffect(() => {
    const scroller = scrollerRef.current;
    const lead = scroller?.querySelector('thead th');
    if (!pinsSecond || !scroller || !lead) return;
    const measure = () => scroller.style.setProperty('--lead-width', `${lead.getBoundingClientRect().width}px`);
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(lead);
    return () => observer.disconnect();
  }, [scrollerRef, pinsSecond]);
}

const pinned = (pin: string, layer: string) => (pin ? `${pin} ${layer}` : '');

const BODY_CELL = 'border-b border-slate-800 align-middle text-slate-200';
// A group's toggle fills its cell: its height is that of the body's cells.
const PADDING = { header: 'px-3 py-3', body: 'px-3 py-2.5', toggle: 'py-2' };
const DENSE_PADDING = { header: 'px-2 py-2', body: 'px-2 py-1.5', toggle: 'py-1.5' };
const SCROLLER_FOCUS = 'outline-none focus-visible:ring-2 focus-visible:ring-blue-500 focus-visible:ring-inset';
const HEADING_ROW = ['bg-slate-800/50', 'bg-slate-800/20'] as const;

/** A little under the shortest row, so the rows drawn always fill the view. */
const ROW_ESTIMATE_PX = 44;

const NO_ACTIONS: readonly never[] = [];

export function DataTable<T>({
  columns,
  rows,
  rowActions = NO_ACTIONS,
  sort,
  onSort,
  onRowClick,
  onRowDoubleClick,
  rowClassName,
  selected,
  group,
  label,
  labelledBy,
  dense = false,
  fit = false,
  rowEstimate = ROW_ESTIMATE_PX,
}: DataTableProps<T>) {
  const { scrollerRef, onScroll, first, last, spaceBefore, spaceAfter } = useWindowedRows(rows, rowEstimate);
  useLeadWidth(scrollerRef, columns.length > 1 && pinOf(columns, 1).includes('left'));
  const [from, to] = fit ? [0, rows.length] : [first, last];
  const padding = dense ? DENSE_PADDING : PADDING;
  const headerClass = fit ? padding.header : `${STICKY_HEADER} ${padding.header}`;
  const cellClass = `${BODY_CELL} ${padding.body}`;
  const fixedLayout = columns.every((column) => column.width !== undefined);

  return (
    // The scroller is a Tab stop of its own, named as its table, so the
    // keyboard can scroll it (arrow keys) even when no row holds a button.
    <div
      ref={scrollerRef}
      tabIndex={0}
      role="region"
      aria-label={label}
      aria-labelledby={labelledBy}
      className={`${fit ? 'overflow-x-auto rounded-xl border border-slate-800' : 'min-h-0 flex-1 overflow-auto [contain:strict]'} ${SCROLLER_FOCUS}`}
      onScroll={fit ? undefined : onScroll}
    >
      <table
        aria-label={label}
        aria-labelledby={labelledBy}
        className={`w-full border-separate border-spacing-0 text-left ${dense ? 'text-xs' : 'text-sm'} ${fixedLayout ? 'table-fixed' : ''}`}
      >
        <thead>
          <tr>
            {columns.map((column, index) => (
              <HeaderCell
                key={column.header}
                column={column}
                className={`${headerClass} ${pinned(pinOf(columns, index), PINNED_HEADER)}`}
                sort={sort}
                onSort={onSort}
              />
            ))}
          </tr>
        </thead>
        <tbody>
          {!fit && spaceBefore > 0 && <Spacer height={spaceBefore} span={columns.length} />}
          {/* Rows are keyed by their place in the window, so a new search or order
              rewrites the texts of the rows in view instead of rebuilding them. A cell
              that keeps state of its own keys it by the record. */}
          {rows.slice(from, to).map((row, slot) => (
            <Row
              key={from + slot}
              row={row}
              columns={columns}
              actions={rowActions}
              cellClass={cellClass}
              toggleClass={padding.toggle}
              className={rowClassName?.(row) ?? ''}
              selected={selected?.(row)}
              heading={group?.(row) ?? null}
              onClick={onRowClick}
              onDoubleClick={onRowDoubleClick}
            />
          ))}
          {!fit && spaceAfter > 0 && <Spacer height={spaceAfter} span={columns.length} />}
        </tbody>
      </table>
    </div>
  );
}

interface RowProps<T> {
  readonly row: T;
  readonly columns: readonly Column<T>[];
  readonly actions: readonly RowAction<T>[];
  readonly cellClass: string;
  /** The padding of a group heading's toggle. */
  readonly toggleClass: string;
  readonly className: string;
  readonly selected: boolean | undefined;
  readonly heading: GroupHeading | null;
  readonly onClick?: (row: T) => void;
  readonly onDoubleClick?: (row: T) => void;
}

// A row is drawn again only when what it shows changed: a keystroke that
// changes one row of a table repaints that row.
const Row = memo(function Row<T>(props: RowProps<T>) {
  const { row, columns, actions, cellClass, toggleClass, className, selected, heading, onClick, onDoubleClick } = props;
  if (heading) return <HeadingRow {...{ row, heading, columns, cellClass, toggleClass, className }} />;
  return (
    // A row that a click chooses is a Tab stop too, and Enter or Space chooses it.
    <tr
      aria-selected={selected}
      tabIndex={onClick ? 0 : undefined}
      className={`theme-fade group hover:bg-slate-800/40 ${onClick ? 'cursor-pointer focus-visible:outline-2 focus-visible:-outline-offset-2 focus-visible:outline-blue-500' : ''} ${onDoubleClick ? 'select-none' : ''} ${className}`}
      onClick={onClick && (() => onClick(row))}
      onKeyDown={
        onClick &&
        ((event) => {
          if (event.target !== event.currentTarget || (event.key !== 'Enter' && event.key !== ' ')) return;
          event.preventDefault();
          onClick(row);
        })
      }
      onDoubleClick={onDoubleClick && (() => onDoubleClick(row))}
    >
      {columns.map((column, index) => (
        <td key={column.header} className={`${cellClass} ${pinned(pinOf(columns, index), PINNED_BODY)} ${column.className ?? ''}`}>
          {column.actions ? <RowActionButtons row={row} actions={actions} /> : column.cell?.(row)}
        </td>
      ))}
    </tr>
  );
}) as <T>(props: RowProps<T>) => ReactNode;

function HeadingRow<T>(
  props: Pick<RowProps<T>, 'row' | 'columns' | 'cellClass' | 'toggleClass' | 'className'> & { heading: GroupHeading },
) {
  const { row, heading, columns, cellClass, toggleClass, className } = props;
  const firstTotal = columns.findIndex((column) => column.groupCell);
  const span = firstTotal < 1 ? columns.length : firstTotal;
  return (
    <tr className={`theme-fade ${HEADING_ROW[heading.depth]} ${className}`}>
      <td colSpan={span} className="border-b border-slate-800 p-0">
        <button
          type="button"
          aria-expanded={heading.expanded}
          onClick={heading.onToggle}
          className={`flex w-full items-center gap-2 ${toggleClass} pr-3 text-left hover:text-blue-500 ${
            heading.depth === 0 ? 'pl-3 font-bold text-slate-50' : 'pl-8 font-semibold text-slate-300'
          }`}
        >
          <span className="w-4 shrink-0 text-center font-mono text-blue-500" aria-hidden="true">
            {heading.expanded ? '—' : '+'}
          </span>
          {heading.label}
        </button>
      </td>
      {columns.slice(span).map((column, index) => (
        <td key={column.header} className={`${cellClass} ${pinned(pinOf(columns, span + index), PINNED_BODY)} ${column.className ?? ''}`}>
          {column.groupCell?.(row)}
        </td>
      ))}
    </tr>
  );
}

function RowActionButtons<T>({ row, actions }: { row: T; actions: readonly RowAction<T>[] }) {
  // The buttons do their own thing; the click does not also reach the row.
  return (
    <div className="flex items-center gap-1" onClick={(event) => event.stopPropagation()}>
      {actions.map(({ label, icon: Icon, colour, run }) => (
        <IconButton key={label} label={label} className={rowButton(colour)} onClick={() => run(row)}>
          <Icon size={16} aria-hidden="true" />
        </IconButton>
      ))}
    </div>
  );
}

function Spacer({ height, span }: { height: number; span: number }) {
  return (
    <tr aria-hidden="true" style={{ height }}>
      <td colSpan={span} className="p-0" />
    </tr>
  );
}

interface HeaderCellProps<T> {
  readonly column: Column<T>;
  readonly className: string;
  readonly sort?: SortState;
  readonly onSort?: (key: string) => void;
}

// A header is drawn again only when its column or the sort changed, not with every row.
const HeaderCell = memo(function HeaderCell<T>(props: HeaderCellProps<T>) {
  const { column, sort, onSort } = props;
  const base = `${HEADER_CELL} ${props.className} ${column.headerClassName ?? ''}`;
  const style = column.width === undefined ? undefined : { width: column.width };
  if (!column.sortKey || !onSort) {
    return (
      <th scope="col" className={base} style={style}>
        {column.header}
      </th>
    );
  }
  const current = sort?.key === column.sortKey;
  const direction = current ? sort?.direction : undefined;
  return (
    <th
      scope="col"
      className={base}
      style={style}
      aria-sort={direction === 'asc' ? 'ascending' : direction === 'desc' ? 'descending' : 'none'}
    >
      <button
        type="button"
        className="group/sort inline-flex items-end gap-1 text-left hover:text-slate-100"
        onClick={() => onSort(column.sortKey!)}
      >
        {column.header}
        {direction === 'asc' ? (
          <ArrowUp size={14} className="shrink-0 text-blue-500" aria-hidden="true" />
        ) : direction === 'desc' ? (
          <ArrowDown size={14} className="shrink-0 text-blue-500" aria-hidden="true" />
        ) : (
          <ArrowUpDown size={14} className="shrink-0 opacity-0 group-hover/sort:opacity-40" aria-hidden="true" />
        )}
      </button>
    </th>
  );
}) as <T>(props: HeaderCellProps<T>) => ReactNode;
