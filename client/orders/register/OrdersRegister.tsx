import { useCallback, useMemo, useState } from 'react';
import { Eye, FileSearch, RefreshCw, Trash2 } from 'lucide-react';
import { failureText, type ApiOutcome, type Failure } from '../../frame/request';
import { listPurchaseRequests } from '../../frame/resources/purchaseRequests';
import { useResourceList } from '../../frame/useResourceList';
import { Banner, stickyBanner } from '../../ui/Banner';
import { ChoiceButtons } from '../../ui/ChoiceButtons';
import { iconButton } from '../../ui/controls';
import { DataTable, type RowAction } from '../../ui/DataTable';
import { IconButton } from '../../ui/IconButton';
import { ListFailure } from '../../ui/ListFailure';
import { useMessageBox } from '../../ui/MessageBox';
import { Panel } from '../../ui/Panel';
import { SearchField } from '../../ui/SearchField';
import { Spinner } from '../../ui/Spinner';
import type { CalculatedOrder } from './calculatedOrder';
import { ORDER_COLUMNS } from './orderColumns';
import { OrderDetailsDialog, type ShortagesLoad } from './OrderDetailsDialog';
import { ORDER_FILTERS, orderSearchIndex, visibleOrders, type OrderFilter } from './orderFilters';
import { orderRequests, type ApprovalRole } from './orderRequests';
import type { StageAction } from './orderStages';
import { shortagesOf } from './shortages';

// The orders register: every launched order, searched and filtered, with the
// details dialog that moves an order through the workflow. The list is read
// again after every change; a refusal never changes what is shown.

const loadFailureText = (failure: Failure) =>
  'Не вдалося завантажити замовлення: ' + (failure.kind === 'refused' ? `Помилка API: статус ${failure.status}` : failure.message);

/** A change refused by the back-end shows its fixed text; one that got no answer says why. */
const changeFailureText = (refusedText: string, failure: Failure) =>
  failure.kind === 'refused' ? refusedText : 'Помилка мережі: ' + failure.message;

const loadOrders = () => orderRequests.list();

async function loadShortages(orderNumber: string): Promise<ShortagesLoad> {
  const outcome = await listPurchaseRequests();
  return outcome.kind === 'ok' ? { kind: 'ok', shortages: shortagesOf(outcome.data, orderNumber) } : outcome;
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

  /** Runs one change; on success updates the open dialog and reads the list again. */
  const change = async (request: Promise<ApiOutcome>, refusedText: string, onSuccess: () => void) => {
    const outcome = await request;
    if (outcome.kind !== 'ok') {
      await showMessage(changeFailureText(refusedText, outcome));
      return;
    }
    onSuccess();
    reload();
  };

  const approve = (order: CalculatedOrder, role: ApprovalRole) =>
    void change(orderRequests.approve(order.id, role), 'Помилка затвердження', () =>
      patchOpen(order.id, role === 'tech' ? { isTechApproved: true } : { isFinApproved: true }),
    );

  const runStage = (order: CalculatedOrder, action: StageAction) => {
    if (action.kind === 'sendToProduction') {
      void change(orderRequests.sendToProduction(order.id), 'Помилка при відправці у виробництво', () =>
        patchOpen(order.id, { orderStatus: 'План друку' }),
      );
    } else {
      void change(orderRequests.setStatus(order.id, action.status), 'Помилка при оновленні статусу', () =>
        patchOpen(order.id, { orderStatus: action.status }),
      );
    }
  };

  const remove = async (order: CalculatedOrder) => {
    if (!(await askYesNo('Ви дійсно хочете видалити це замовлення?'))) return;
    const outcome = await orderRequests.remove(order.id);
    if (outcome.kind !== 'ok') {
      await showMessage(failureText('Помилка видалення: ', outcome));
      return;
    }
    setOpenOrder((current) => (current?.id === order.id ? null : current));
    reload();
  };

  const rowActions: readonly RowAction<CalculatedOrder>[] = [
    { label: 'Переглянути деталі', icon: Eye, colour: 'text-blue-500', run: setOpenOrder },
    { label: 'Видалити замовлення', icon: Trash2, colour: 'text-rose-500', run: (order) => void remove(order) },
  ];

  const loadMockup = useCallback((id: number, signal: AbortSignal) => orderRequests.mockup(id, signal), []);

  return (
    <div className="flex h-[calc(100vh-7rem)] min-h-[32rem] flex-col gap-4">
      <Panel className="flex flex-wrap items-center gap-3 p-3">
        <nav aria-label="Фільтри замовлень" className="flex flex-wrap gap-1">
          <ChoiceButtons choices={ORDER_FILTERS} chosen={filter} onChoose={setFilter} />
        </nav>
        <div className="ml-auto flex items-center gap-2">
          <SearchField value={search} onChange={setSearch} label="Пошук номеру, клієнта, замовлення" wide />
          <IconButton label="Оновити дані" onClick={reload} className={iconButton}>
            <RefreshCw size={18} className={list.loading ? 'animate-spin' : ''} aria-hidden="true" />
          </IconButton>
        </div>
      </Panel>

      {records.length > 0 && <Banner banner={stickyBanner(list.failure && loadFailureText(list.failure), list.clearFailure)} />}

      <Panel className="flex min-h-0 flex-1 flex-col overflow-hidden">
        {list.loading ? (
          <div className="flex flex-1 flex-col items-center justify-center gap-3 py-16 text-slate-400" role="status">
            <Spinner size={32} className="text-blue-500" />
            <p>Отримання списку замовлень...</p>
          </div>
        ) : list.failure && records.length === 0 ? (
          <ListFailure text={loadFailureText(list.failure)} onRetry={reload} />
        ) : shown.length === 0 ? (
          <div className="flex flex-1 flex-col items-center justify-center gap-2 py-16 text-center">
            <FileSearch size={40} className="text-slate-600" aria-hidden="true" />
            <p className="text-lg font-semibold text-slate-300">Замовлень не знайдено</p>
            <p className="text-sm text-slate-500">Перевірте фільтри пошуку або створіть нове замовлення в системі.</p>
          </div>
        ) : (
          <DataTable columns={ORDER_COLUMNS} rows={shown} rowActions={rowActions} onRowClick={setOpenOrder} />
        )}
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
