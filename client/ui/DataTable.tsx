import type { ReactNode } from 'react';
import { ArrowDown, ArrowUp, ArrowUpDown, type LucideIcon } from 'lucide-react';
import { rowButton } from './controls';
import { IconButton } from './IconButton';
import type { SortState } from './sorting';
import { useWindowedRows } from './useWindowedRows';

// The one table of the client: columns are declared as data, the header stays
// in place while the rows scroll, and only the rows in view (plus a margin)
// are in the document (useWindowedRows).

export interface Column<T> {
  readonly header: string;
  /** The cell's content; the actions column gets the row's action buttons instead. */
  readonly cell?: (row: T) => ReactNode;
  readonly actions?: true;
  /** The field that a click on the header sorts by. */
  readonly sortKey?: keyof T & string;
  readonly className?: string;
}

/** An icon button in the actions column; its label is the tooltip and the accessible name. */
export interface RowAction<T> {
  readonly label: string;
  readonly icon: LucideIcon;
  /** The text colour class of the icon. */
  readonly colour: string;
  readonly run: (row: T) => void;
}

export interface DataTableProps<T> {
  readonly columns: readonly Column<T>[];
  readonly rows: readonly T[];
  readonly rowActions: readonly RowAction<T>[];
  readonly sort?: SortState;
  readonly onSort?: (key: string) => void;
  /** A click on a row outside its action buttons. */
  readonly onRowClick?: (row: T) => void;
  /** Extra classes of a row, e.g. to mark the chosen one or a group's heading. */
  readonly rowClassName?: (row: T) => string;
  /**
   * Px; a little under the usual row. Tables whose rows hold several lines
   * give a larger one, so fewer rows beyond the view are drawn.
   */
  readonly rowEstimate?: number;
}

/** The classes of a header cell and of a body cell, for tables that draw rows of their own. */
export const headerCellClass =
  'theme-fade sticky top-0 z-10 border-b border-slate-700 bg-slate-900 px-3 py-3 align-bottom text-xs leading-tight font-semibold text-slate-400';
export const bodyCellClass = 'border-b border-slate-800 px-3 py-2.5 align-middle text-slate-200';

/** A little under the shortest row, so the rows drawn always fill the view. */
const ROW_ESTIMATE_PX = 44;

export function DataTable<T>({
  columns,
  rows,
  rowActions,
  sort,
  onSort,
  onRowClick,
  rowClassName,
  rowEstimate = ROW_ESTIMATE_PX,
}: DataTableProps<T>) {
  const { scrollerRef, onScroll, first, last, spaceBefore, spaceAfter } = useWindowedRows(rows, rowEstimate);
  const shown = rows.slice(first, last);

  return (
    <div ref={scrollerRef} className="min-h-0 flex-1 overflow-auto [contain:strict]" onScroll={onScroll}>
      <table className="w-full border-separate border-spacing-0 text-left text-sm">
        <thead>
          <tr>
            {columns.map((column) => (
              <HeaderCell key={column.header} column={column} sort={sort} onSort={onSort} />
            ))}
          </tr>
        </thead>
        <tbody>
          {spaceBefore > 0 && <Spacer height={spaceBefore} span={columns.length} />}
          {/* Rows are keyed by their place in the window, so a new search or order
              rewrites the texts of the rows in view instead of rebuilding them. A cell
              that keeps state of its own keys it by the record. */}
          {shown.map((row, slot) => (
            <tr
              key={first + slot}
              className={`theme-fade group hover:bg-slate-800/40 ${onRowClick ? 'cursor-pointer' : ''} ${rowClassName?.(row) ?? ''}`}
              onClick={onRowClick && (() => onRowClick(row))}
            >
              {columns.map((column) => (
                <td key={column.header} className={`${bodyCellClass} ${column.className ?? ''}`}>
                  {column.actions ? <RowActionButtons row={row} actions={rowActions} /> : column.cell?.(row)}
                </td>
              ))}
            </tr>
          ))}
          {spaceAfter > 0 && <Spacer height={spaceAfter} span={columns.length} />}
        </tbody>
      </table>
    </div>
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

export function Spacer({ height, span }: { height: number; span: number }) {
  return (
    <tr aria-hidden="true" style={{ height }}>
      <td colSpan={span} className="p-0" />
    </tr>
  );
}

function HeaderCell<T>({ column, sort, onSort }: { column: Column<T>; sort?: SortState; onSort?: (key: string) => void }) {
  const base = headerCellClass;
  if (!column.sortKey || !onSort) {
    return (
      <th scope="col" className={base}>
        {column.header}
      </th>
    );
  }
  const current = sort?.key === column.sortKey;
  const direction = current ? sort?.direction : undefined;
  return (
    <th scope="col" className={base} aria-sort={direction === 'asc' ? 'ascending' : direction === 'desc' ? 'descending' : 'none'}>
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
}
