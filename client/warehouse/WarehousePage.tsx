import { useCallback, useMemo, useState } from 'react';
import { RefreshCw } from 'lucide-react';
import { changeReporter } from '../frame/changes';
import { loadFailureText, outcomeText, type Failure } from '../frame/request';
import { Banner, stickyBanner, useBanner, type BannerState } from '../ui/Banner';
import { ChoiceButtons, choiceRow, type Choice } from '../ui/ChoiceButtons';
import { iconButton } from '../ui/controls';
import { IconButton } from '../ui/IconButton';
import { LabelPrintDialog, type PrintMode } from './labels/LabelPrintDialog';
import { firstRackPrefix } from './management/shelfMap';
import { WarehouseManagementView } from './management/WarehouseManagementView';
import { useMessageBox } from '../ui/MessageBox';
import { Panel } from '../ui/Panel';
import { MaterialHistoryDialog } from './MaterialHistoryDialog';
import { ReceiptDialog } from './receipts/ReceiptDialog';
import { ReceiptJournalView } from './receipts/ReceiptJournalView';
import type { ReceiptOutcome } from './receipts/saveReceipt';
import { MaterialReservesDialog } from './reserved/MaterialReservesDialog';
import { releaseReservation } from './reserved/releaseReservation';
import { ReservedMaterialsView } from './reserved/ReservedMaterialsView';
import { balanceLines } from './stockBalances';
import { StockBalancesView } from './StockBalancesView';
import { stockRequests } from './stockRequests';
import type { ReservedOrder, StockHistoryEntry, StockOperation } from './stockRecords';
import { useWarehouseData, type ListName } from './useWarehouseData';
import type { Rack, Roll } from './wmsRecords';
import { WriteOffDialog } from './WriteOffDialog';

// The warehouse section. It owns what its sub-views share: one load of every
// list, the success and error banners, one search text (typed in one
// sub-view, applied in the others), the chosen material and the open groups,
// the chosen rack, location and roll, the print dialog's mode and the rolls
// of the last receipt waiting for their labels. Every successful change reads
// all lists again (the history only while the journal shows it).

type SubView = 'balances' | 'invoices' | 'management' | 'reserved';

const SUB_VIEWS: readonly Choice<SubView>[] = [
  { id: 'balances', label: 'Складські залишки' },
  { id: 'invoices', label: 'Прихідні накладні (Журнал)' },
  { id: 'management', label: 'Управління складом (WMS)' },
  { id: 'reserved', label: 'Зарезервовані матеріали' },
];

type OpenDialog = { readonly kind: 'writeOff' | 'history' | 'reserves'; readonly materialId: number } | null;

/** The receipt dialog: closed, a new receipt (entry null) or a change of a booked one. */
type ReceiptDialogState = { readonly entry: StockHistoryEntry | null } | null;

const toggled = <T,>(set: ReadonlySet<T>, item: T): ReadonlySet<T> => {
  const next = new Set(set);
  if (!next.delete(item)) next.add(item);
  return next;
};

export default function WarehousePage() {
  const { askYesNo } = useMessageBox();
  const success = useBanner();
  const { showSuccess } = success;
  const error = useBanner();
  // Why the lists could not be read stays until another error takes its place.
  const [unreachable, setUnreachable] = useState<string | null>(null);
  const { showError: showTimedError, clear: clearError } = error;
  const showError = useCallback(
    (text: string) => {
      setUnreachable(null);
      showTimedError(text);
    },
    [showTimedError],
  );
  const onUnreachable = useCallback(
    (failure: Failure) => {
      clearError();
      setUnreachable("Помилка з'єднання: " + outcomeText(failure));
    },
    [clearError],
  );
  const [subView, setSubView] = useState<SubView>('balances');
  const { lists, read, unread, loading, reload, reloadPlaces, readHistory } = useWarehouseData(onUnreachable, subView === 'invoices');
  const chooseSubView = (view: SubView) => {
    setSubView(view);
    // The journal reads the history as it opens; unchanged, it comes back as 304.
    if (view === 'invoices' && subView !== 'invoices') readHistory();
  };
  /** Why a list that no load has read shows nothing; null while loading or once read. */
  const failureOf = (name: ListName): string | null => {
    const why = unread[name];
    return loading || why === undefined ? null : loadFailureText('Не вдалося завантажити дані: ', why);
  };
  // The first rack (in sorted order) is chosen once locations are known; the user's choice is kept.
  const [rackPrefix, setRackPrefix] = useState<string | null>(null);
  const firstPrefix = useMemo(() => firstRackPrefix(lists.racks), [lists.racks]);
  if (rackPrefix === null && firstPrefix !== null) setRackPrefix(firstPrefix);
  const changes = useMemo(
    () => changeReporter({ showSuccess, showError, reload, network: "Помилка зв'язку: " }),
    [showSuccess, showError, reload],
  );
  // The location and roll as picked; the views compare them by id, so they outlive a reload.
  const [location, setLocation] = useState<Rack | null>(null);
  const [roll, setRoll] = useState<Roll | null>(null);
  const [printMode, setPrintMode] = useState<PrintMode | null>(null);
  const [labelBatch, setLabelBatch] = useState<readonly Roll[]>([]);

  const [search, setSearch] = useState('');
  const [selectedMaterialId, setSelectedMaterialId] = useState<number | null>(null);
  const [expandedCategories, setExpandedCategories] = useState<ReadonlySet<string>>(new Set());
  const [expandedSubCategories, setExpandedSubCategories] = useState<ReadonlySet<string>>(new Set());
  const [dialog, setDialog] = useState<OpenDialog>(null);
  const [receiptDialog, setReceiptDialog] = useState<ReceiptDialogState>(null);

  const lines = useMemo(
    () => balanceLines(lists.materials, lists.suppliers, lists.reservedOrders),
    [lists.materials, lists.suppliers, lists.reservedOrders],
  );
  const materialById = useMemo(() => new Map(lists.materials.map((material) => [material.id, material])), [lists.materials]);
  const selected = selectedMaterialId === null ? undefined : materialById.get(selectedMaterialId);
  // A dialog stays open only while its material is still listed.
  const dialogMaterial = dialog ? materialById.get(dialog.materialId) : undefined;

  const toggleCategory = useCallback((name: string) => setExpandedCategories((set) => toggled(set, name)), []);
  const toggleSubCategory = useCallback((key: string) => setExpandedSubCategories((set) => toggled(set, key)), []);

  /** Resolves with the refusal, which the dialog shows, or null once booked. */
  const writeOff = (operation: StockOperation): Promise<string | null> =>
    changes.attempt(stockRequests.book(operation), {
      refused: 'Помилка: ',
      done: 'Витрату успішно зареєстровано!',
      then: () => setDialog(null),
    });

  const remove = async () => {
    if (!selected) return;
    const question = `Ви впевнені, що хочете видалити матеріал "${selected.name}" та всю пов'язану історію? Цю дію неможливо скасувати.`;
    if (!(await askYesNo(question))) return;
    await changes.send(stockRequests.removeMaterial(selected.id), {
      refused: 'Помилка видалення: ',
      network: 'Помилка мережі: ',
      done: 'Матеріал успішно видалено!',
      then: () => setSelectedMaterialId(null),
    });
  };

  const receiptSaved = (outcome: Extract<ReceiptOutcome, { kind: 'saved' }>) => {
    if (outcome.success) success.showSuccess(outcome.success);
    if (outcome.error) showError(outcome.error);
    if (outcome.labelBatch) {
      setLabelBatch(outcome.labelBatch);
      setPrintMode('bulk_rolls');
    }
    setReceiptDialog(null);
    reload();
  };

  const removeReceipt = useCallback(
    async (entry: StockHistoryEntry) => {
      if (!(await askYesNo('Ви впевнені, що хочете видалити цю прихідну накладну? Залишки матеріалів будуть перераховані.'))) return;
      await changes.send(stockRequests.removeReceipt(entry.Id), {
        refused: 'Помилка видалення: ',
        network: 'Помилка мережі: ',
        done: 'Накладну успішно видалено!',
      });
    },
    [askYesNo, changes],
  );
  const editReceipt = useCallback((entry: StockHistoryEntry) => setReceiptDialog({ entry }), []);
  const release = useCallback((order: ReservedOrder) => void releaseReservation(order.Id, askYesNo, changes), [askYesNo, changes]);
  const releaseInDialog = useCallback(
    (order: ReservedOrder, report: BannerState) =>
      void releaseReservation(order.Id, askYesNo, changeReporter({ ...report, reload, network: "Помилка зв'язку: " })),
    [askYesNo, reload],
  );

  return (
    <div className="flex h-[calc(100vh-7rem)] min-h-[36rem] flex-col gap-4 short:gap-3">
      <Panel className="flex items-start gap-2 p-3 short:py-2">
        <nav aria-label="Розділи складу" className={`${choiceRow} flex-1`}>
          <ChoiceButtons choices={SUB_VIEWS} chosen={subView} onChoose={chooseSubView} />
        </nav>
        <IconButton label="Оновити" onClick={reload} className={`${iconButton} ml-auto`}>
          <RefreshCw size={18} className={loading ? 'animate-spin' : ''} aria-hidden="true" />
        </IconButton>
      </Panel>

      <div className="fixed top-20 right-6 z-40 flex w-96 max-w-[calc(100vw-3rem)] flex-col gap-2">
        <Banner banner={success} />
        {error.message ? <Banner banner={error} /> : <Banner banner={stickyBanner(unreachable, () => setUnreachable(null))} />}
      </div>

      {subView === 'balances' ? (
        <StockBalancesView
          lines={lines}
          loading={loading}
          failure={failureOf('materials')}
          search={search}
          onSearch={setSearch}
          expandedCategories={expandedCategories}
          expandedSubCategories={expandedSubCategories}
          onToggleCategory={toggleCategory}
          onToggleSubCategory={toggleSubCategory}
          selectedMaterialId={selected ? selected.id : null}
          onSelect={setSelectedMaterialId}
          onWriteOff={() => selected && setDialog({ kind: 'writeOff', materialId: selected.id })}
          onHistory={() => selected && setDialog({ kind: 'history', materialId: selected.id })}
          onRemove={() => void remove()}
          onReserves={() => selected && setDialog({ kind: 'reserves', materialId: selected.id })}
        />
      ) : subView === 'invoices' ? (
        <ReceiptJournalView
          history={lists.history}
          loading={loading || (!read.has('history') && unread.history === undefined)}
          failure={failureOf('history')}
          search={search}
          onSearch={setSearch}
          onCreate={() => setReceiptDialog({ entry: null })}
          onReload={reload}
          onEdit={editReceipt}
          onRemove={(entry) => void removeReceipt(entry)}
        />
      ) : subView === 'reserved' ? (
        <ReservedMaterialsView
          orders={lists.reservedOrders}
          loading={loading}
          failure={failureOf('reservedOrders')}
          search={search}
          onSearch={setSearch}
          onReload={reload}
          onRelease={release}
        />
      ) : subView === 'management' ? (
        <WarehouseManagementView
          racks={lists.racks}
          rolls={lists.rolls}
          materials={lists.materials}
          loading={loading}
          racksFailure={failureOf('racks')}
          rollsFailure={failureOf('rolls')}
          reload={reload}
          reloadPlaces={reloadPlaces}
          showSuccess={success.showSuccess}
          showError={showError}
          rackPrefix={rackPrefix}
          onRackPrefix={setRackPrefix}
          location={location}
          onLocation={setLocation}
          roll={roll}
          onRoll={setRoll}
          onPrint={setPrintMode}
        />
      ) : (
        <Panel className="p-8 text-center text-slate-400">Цей розділ складу ще готується.</Panel>
      )}

      {dialog?.kind === 'writeOff' && dialogMaterial && (
        <WriteOffDialog material={dialogMaterial} employees={lists.employees} onSend={writeOff} onClose={() => setDialog(null)} />
      )}
      {dialog?.kind === 'history' && dialogMaterial && <MaterialHistoryDialog material={dialogMaterial} onClose={() => setDialog(null)} />}
      {dialog?.kind === 'reserves' && dialogMaterial && (
        <MaterialReservesDialog
          material={dialogMaterial}
          orders={lists.reservedOrders}
          onRelease={releaseInDialog}
          onClose={() => setDialog(null)}
        />
      )}
      {receiptDialog && (
        <ReceiptDialog
          entry={receiptDialog.entry}
          materials={lists.materials}
          suppliers={lists.suppliers}
          employees={lists.employees}
          racks={lists.racks}
          onSaved={receiptSaved}
          onClose={() => setReceiptDialog(null)}
        />
      )}
      {printMode !== null && (
        <LabelPrintDialog
          mode={printMode}
          location={location}
          roll={roll}
          batch={labelBatch}
          rolls={lists.rolls}
          materials={lists.materials}
          onClose={() => setPrintMode(null)}
        />
      )}
    </div>
  );
}
