import { useId, useMemo } from 'react';
import { FilePlus2, FileSearch, History, Pencil, Trash2 } from 'lucide-react';
import { primaryButton, secondaryButton } from '../../ui/controls';
import { DataTable, type RowAction } from '../../ui/DataTable';
import { DASH } from '../../ui/cells';
import { formatDate, formatMoney, formatUkrainian } from '../../ui/format';
import { ListStates } from '../../ui/ListStates';
import { Panel } from '../../ui/Panel';
import { SearchField } from '../../ui/SearchField';
import type { StockHistoryEntry } from '../stockRecords';
import { Figure, ViewHeading } from '../viewParts';
import { RECEIPT_COLUMNS } from './receiptColumns';
import { journalFigures, receiptJournal, searchReceipts } from './receiptJournal';

// The journal of receipts: figures over what the shared search leaves, and
// the list with each receipt's change and removal.

export interface ReceiptJournalViewProps {
  readonly history: readonly StockHistoryEntry[];
  readonly loading: boolean;
  /** Why the history could not be read, while no load has read it. */
  readonly failure: string | null;
  readonly search: string;
  readonly onSearch: (text: string) => void;
  readonly onCreate: () => void;
  readonly onReload: () => void;
  readonly onEdit: (entry: StockHistoryEntry) => void;
  readonly onRemove: (entry: StockHistoryEntry) => void;
}

export function ReceiptJournalView(props: ReceiptJournalViewProps) {
  const titleId = useId();
  const { history, search, onEdit, onRemove } = props;
  const journal = useMemo(() => receiptJournal(history), [history]);
  const receipts = useMemo(() => searchReceipts(journal, search), [journal, search]);
  const figures = journalFigures(receipts);
  const unknown = props.failure !== null;
  const actions = useMemo<RowAction<StockHistoryEntry>[]>(
    () => [
      { label: 'Редагувати', icon: Pencil, colour: 'text-blue-500', run: onEdit },
      { label: 'Видалити', icon: Trash2, colour: 'text-rose-500', run: onRemove },
    ],
    [onEdit, onRemove],
  );

  return (
    <div className="flex min-h-0 flex-1 flex-col gap-4 short:gap-3">
      <ViewHeading title="Видаткові накладні (Приходи)" titleId={titleId} line="Журнал надходження матеріалів на WMS склад">
        <button type="button" className={primaryButton} onClick={props.onCreate}>
          <FilePlus2 size={16} aria-hidden="true" />
          Створити приходну накладну
        </button>
        <button type="button" className={secondaryButton} onClick={props.onReload}>
          <History size={16} aria-hidden="true" />
          Історія
        </button>
      </ViewHeading>

      <div className="grid gap-4 sm:grid-cols-3">
        <Figure label="Всього приходів" value={unknown ? DASH : `${formatUkrainian(figures.count)} накладних`} />
        <Figure label="Загальна сума" value={unknown ? DASH : `${formatMoney(figures.sum)} ₴`} />
        <Figure
          label="Остання операція"
          value={
            unknown ? DASH : figures.latest ? `${formatDate(figures.latest.OperationDate)} | ${figures.latest.MaterialName}` : 'Немає даних'
          }
        />
      </div>

      <Panel className="flex min-h-0 flex-1 flex-col overflow-hidden">
        <div className="border-b border-slate-800 p-3">
          <SearchField value={search} onChange={props.onSearch} label="Пошук за матеріалом, накладною, постачальником" wide />
        </div>
        <ListStates
          loading={props.loading ? 'Завантаження журналу...' : null}
          failure={props.failure}
          onRetry={props.onReload}
          empty={receipts.length === 0 ? { icon: FileSearch, text: 'Накладних не знайдено' } : null}
        >
          <DataTable columns={RECEIPT_COLUMNS} rows={receipts} labelledBy={titleId} rowActions={actions} />
        </ListStates>
      </Panel>
    </div>
  );
}
