import { useEffect, useId, useMemo, useRef } from 'react';
import { PackageCheck, RefreshCw } from 'lucide-react';
import { secondaryButton } from '../../ui/controls';
import { DASH } from '../../ui/cells';
import { DataTable } from '../../ui/DataTable';
import { ListStates } from '../../ui/ListStates';
import { Panel } from '../../ui/Panel';
import { SearchField } from '../../ui/SearchField';
import type { ReservedOrder } from '../stockRecords';
import { ViewHeading } from '../viewParts';
import { reservedColumns } from './reservedColumns';
import { reservedSearchIndex, searchReservedOrders } from './reservedOrders';

// The orders that hold materials, with the shared search. While this view is
// shown F5 reloads the section's lists instead of the page.

/** An order usually holds a material and an ink or two: its row is two to five lines high. */
const RESERVED_ROW_PX = 64;

export interface ReservedMaterialsViewProps {
  readonly orders: readonly ReservedOrder[];
  readonly loading: boolean;
  /** Why the reservations could not be read, while no load has read them. */
  readonly failure: string | null;
  readonly search: string;
  readonly onSearch: (text: string) => void;
  readonly onReload: () => void;
  readonly onRelease: (order: ReservedOrder) => void;
}

export function ReservedMaterialsView(props: ReservedMaterialsViewProps) {
  const titleId = useId();
  const { orders, loading, failure, search, onSearch, onReload, onRelease } = props;
  const index = useMemo(() => reservedSearchIndex(orders), [orders]);
  const shown = useMemo(() => searchReservedOrders(orders, index, search), [orders, index, search]);
  const columns = useMemo(() => reservedColumns(onRelease), [onRelease]);

  const reload = useRef(onReload);
  useEffect(() => {
    reload.current = onReload;
  });
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'F5') return;
      event.preventDefault();
      reload.current();
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, []);

  return (
    <div className="flex min-h-0 flex-1 flex-col gap-4 short:gap-3">
      <ViewHeading
        title="Зарезервовані матеріали (Віртуальний резерв)"
        titleId={titleId}
        line="Перелік замовлень, для яких зарезервовано матеріали під замовлення"
      >
        <span className="rounded-full border border-slate-700 px-3 py-1 text-sm font-semibold text-slate-300">
          Всього: {failure === null ? orders.length : DASH}
        </span>
        <button type="button" className={secondaryButton} onClick={onReload}>
          <RefreshCw size={16} className={loading ? 'animate-spin' : ''} aria-hidden="true" />
          Оновити (F5)
        </button>
      </ViewHeading>

      <Panel className="flex min-h-0 flex-1 flex-col overflow-hidden">
        <div className="border-b border-slate-800 p-3">
          <SearchField value={search} onChange={onSearch} label="Пошук за замовленням, клієнтом чи матеріалом" wide />
        </div>
        <ListStates
          loading={loading ? 'Завантаження резервів...' : null}
          failure={failure}
          onRetry={onReload}
          empty={
            orders.length === 0
              ? { icon: PackageCheck, text: 'Зарезервованих замовлень не знайдено' }
              : shown.length === 0
                ? { text: 'Нічого не знайдено за вашим запитом' }
                : null
          }
        >
          <DataTable columns={columns} rows={shown} labelledBy={titleId} rowEstimate={RESERVED_ROW_PX} />
        </ListStates>
      </Panel>
    </div>
  );
}
