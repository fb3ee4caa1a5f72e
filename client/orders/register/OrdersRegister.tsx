import { useCallback, useMemo, useState } from 'react';
import { Eye, FileSearch, RefreshCw, Trash2 } from 'lucide-react';
import { changeReporter } from '../../frame/changes';
import type { ListReading } from '../../frame/listDecoding';
import { decoded, loadFailureText, type ApiOutcome, type Failure } from '../../frame/request';
import { listPurchaseRequests } from '../../frame/resources/purchaseRequests';
import type { ListOutcome } from '../../frame/resources/resourceRequests';
import { useResourceList } from '../../frame/useResourceList';
import { Banner, stickyBanner } from '../../ui/Banner';
import { ChoiceButtons, choiceRow } from '../../ui/ChoiceButtons';
import { iconButton } from '../../ui/controls';
import { DataTable, type RowAction } from '../../ui/DataTable';
import { IconButton } from '../../ui/IconButton';
import { ListStates } from '../../ui/ListStates';
import { useMessageBox } from '../../ui/MessageBox';
import { Panel } from '../../ui/Panel';
import { SearchField } from '../../ui/SearchField';
import type { CalculatedOrder } from './calculatedOrder';
import { ORDER_COLUMNS } from './orderColumns';
import { OrderDetailsDialog } from './OrderDetailsDialog';
import { ORDER_FILTERS, orderSearchIndex, visibleOrders, type OrderFilter } from './orderFilters';
import { orderRequests, type ApprovalRole } from './orderRequests';
import type { StageAction } from './orderStages';
import { shortagesOf, type Shortage } from './shortages';

// The orders register: every launched order, searched and filtered, with the
// details dialog that moves an order through the workflow. The list is read
// again after every change; a refusal never changes what is shown.

const ordersFailure = (failure: Failure) => loadFailureText('Не вдалося завантажити замовлення: ', failure);

const loadOrders = (reading: ListReading<CalculatedOrder>) => orderRequests.list(reading);

async function loadShortages(orderNumber: string): Promise<ListOutcome<Shortage>> {
  return decoded(await listPurchaseRequests(), (requests) => shortagesOf(requests, orderNumber));
}

export default function OrdersRegister() {
  const { showMessage, askYesNo } = useMessageBox();
  const list = useResourceList(loadOrders);
  const { records, reload } = list;
  const [filter, setFilter] = useState<OrderFilter>('all');
  const [search, setSearch] = useState('');

  // The open order as the dialog shows it. A successful change updates it at
  // once; when the list comes back, the dialog takes the order as listed, so
  // it shows what the back-end made of the change.
  const [openOrder, setOpenOrder] = useState<CalculatedOrder | null>(null);
  const [listedFor, setListedFor] = useState(records);
  if (listedFor !== records) {
    setListedFor(records);
    if (openOrder) setOpenOrder(records.find((order) => order.id === openOrder.id) ?? openOrder);
  }

  // The search keys are made at the first keystroke, not before the first
  // paint of a freshly loaded list; later keystrokes reuse them.
  const searching = search !== '';
  const searchIndex = useMemo(() => (searching ? orderSearchIndex(records) : null), [records, searching]);
  const shown = useMemo(() => visibleOrders(records, searchIndex, filter, search), [records, searchIndex, filter, search]);

  const patchOpen = (id: number, change: Partial<CalculatedOrder>) =>
    setOpenOrder((current) => (current && current.id === id ? { ...current, ...change } : current));

  const changes = changeReporter({ showError: showMessage, reload });

  /** Runs one change; on success updates the open dialog and reads the list again. */
  const change = (request: Promise<ApiOutcome>, refusedText: string, onSuccess: () => void) =>
    void changes.send(request, { refused: { fixed: refusedText }, then: onSuccess });

  const approve = (order: CalculatedOrder, role: ApprovalRole) =>
    change(orderRequests.approve(order.id, role), 'Помилка затвердження', () =>
      patchOpen(order.id, role === 'tech' ? { isTechApproved: true } : { isFinApproved: true }),
    );

  const runStage = (order: CalculatedOrder, action: StageAction) => {
    if (action.kind === 'sendToProduction') {
      change(orderRequests.sendToProduction(order.id), 'Помилка при відправці у виробництво', () =>
        patchOpen(order.id, { orderStatus: 'План друку' }),
      );
    } else {
      change(orderRequests.setStatus(order.id, action.status), 'Помилка при оновленні статусу', () =>
        patchOpen(order.id, { orderStatus: action.status }),
      );
    }
  };

  const remove = async (order: CalculatedOrder) => {
    if (!(await askYesNo('Ви дійсно хочете видалити це замовлення?'))) return;
    await changes.send(orderRequests.remove(order.id), {
      refused: 'Помилка видалення: ',
      then: () => setOpenOrder((current) => (current?.id === order.id ? null : current)),
    });
  };

  const rowActions: readonly RowAction<CalculatedOrder>[] = [
    { label: 'Переглянути деталі', icon: Eye, colour: 'text-blue-500', run: setOpenOrder },
    { label: 'Видалити замовлення', icon: Trash2, colour: 'text-rose-500', run: (order) => void remove(order) },
  ];

  const loadMockup = useCallback((id: number, signal: AbortSignal) => orderRequests.mockup(id, signal), []);

  return (
    <div className="flex h-[calc(100vh-7rem)] min-h-[32rem] flex-col gap-4">
      <Panel className="flex flex-wrap items-center gap-3 p-3">
        <nav aria-label="Фільтри замовлень" className={choiceRow}>
          <ChoiceButtons choices={ORDER_FILTERS} chosen={filter} onChoose={setFilter} />
        </nav>
        {/* The search keeps to the filters' line at 1280 px, narrower; on a line of its own it takes its full width. */}
        <div className="ml-auto flex min-w-0 flex-1 basis-60 items-center justify-end gap-2">
          <SearchField value={search} onChange={setSearch} label="Пошук номеру, клієнта, замовлення" wide />
          <IconButton label="Оновити дані" onClick={reload} className={iconButton}>
            <RefreshCw size={18} className={list.loading ? 'animate-spin' : ''} aria-hidden="true" />
          </IconButton>
        </div>
      </Panel>

      {records.length > 0 && <Banner banner={stickyBanner(list.failure && ordersFailure(list.failure), list.clearFailure)} />}

      <Panel className="flex min-h-0 flex-1 flex-col overflow-hidden">
        <ListStates
          // The first rows of a long list show while the rest is decoded; a reload shows the loading text.
          loading={list.loading && !list.partial ? 'Отримання списку замовлень...' : null}
          failure={list.failure && records.length === 0 ? ordersFailure(list.failure) : null}
          onRetry={reload}
          empty={
            shown.length === 0
              ? {
                  icon: FileSearch,
                  text: 'Замовлень не знайдено',
                  hint: 'Перевірте фільтри пошуку або створіть нове замовлення в системі.',
                }
              : null
          }
        >
          <DataTable columns={ORDER_COLUMNS} rows={shown} label="Замовлення" rowActions={rowActions} onRowClick={setOpenOrder} />
        </ListStates>
      </Panel>

      {openOrder && (
        <OrderDetailsDialog
          order={openOrder}
          loadMockup={loadMockup}
          loadShortages={loadShortages}
          onApprove={(role) => approve(openOrder, role)}
          onStage={(action) => runStage(openOrder, action)}
          onClose={() => setOpenOrder(null)}
        />
      )}
    </div>
  );
}
