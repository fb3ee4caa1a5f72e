import { Badge } from '../ui/Badge';
import type { Column } from '../ui/DataTable';
import { DASH } from '../ui/cells';
import { formatDate, formatFixed, formatTime, formatUkrainian } from '../ui/format';
import type { StockHistoryEntry } from './stockRecords';

// One material's booked operations, in the order the back-end serves them.

const isReceipt = (entry: StockHistoryEntry) => entry.OperationType === 'IN';

function TypeBadge({ type }: { type: string }) {
  if (type === 'IN') return <Badge tone="emerald">Прихід</Badge>;
  if (type === 'OUT') return <Badge tone="rose">Витрата</Badge>;
  return <Badge tone="grey">{type}</Badge>;
}

const money = (value: number, priced: boolean) => (priced ? `${formatFixed(value, 2)} ₴` : DASH);

export const HISTORY_COLUMNS: readonly Column<StockHistoryEntry>[] = [
  {
    header: 'Дата',
    cell: (entry) => `${formatDate(entry.OperationDate)} ${formatTime(entry.OperationDate)}`.trim() || DASH,
    className: 'whitespace-nowrap',
  },
  { header: 'Тип', cell: (entry) => <TypeBadge type={entry.OperationType} /> },
  {
    header: 'Кількість',
    cell: (entry) => (
      <span className={`font-semibold ${isReceipt(entry) ? 'text-emerald-500' : 'text-rose-500'}`}>
        {isReceipt(entry) ? '+' : '-'}
        {formatUkrainian(entry.Quantity, 3, 3)} {entry.Unit}
      </span>
    ),
    className: 'whitespace-nowrap text-right',
  },
  { header: 'Ціна', cell: (entry) => money(entry.Price, entry.Price > 0), className: 'whitespace-nowrap' },
  { header: 'Сума', cell: (entry) => money(entry.Quantity * entry.Price, entry.Price > 0), className: 'whitespace-nowrap' },
  { header: 'Виконавець', cell: (entry) => entry.Manager || DASH },
  {
    header: 'Коментар',
    cell: (entry) =>
      entry.Comment ? (
        <span className="block max-w-[16rem] truncate" title={entry.Comment}>
          {entry.Comment}
        </span>
      ) : (
        DASH
      ),
  },
];
