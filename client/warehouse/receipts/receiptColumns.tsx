import type { Column } from '../../ui/DataTable';
import { DASH, textOrDash } from '../../ui/cells';
import { formatDate, formatFixed, formatPlain, formatTime, QUANTITY_DECIMALS } from '../../ui/format';
import type { StockHistoryEntry } from '../stockRecords';

// The journal's columns; the first holds the row's change and removal buttons.

export const RECEIPT_COLUMNS: readonly Column<StockHistoryEntry>[] = [
  { header: 'Дії', actions: true },
  {
    header: 'Дата Створення',
    cell: (entry) => `${formatDate(entry.OperationDate)} ${formatTime(entry.OperationDate)}`.trim() || DASH,
    className: 'whitespace-nowrap',
  },
  { header: 'Дата Накладної', cell: (entry) => formatDate(entry.InvoiceDate) || DASH, className: 'whitespace-nowrap' },
  { header: 'Номер Накладної', cell: (entry) => textOrDash(entry.InvoiceNumber) },
  { header: 'Матеріал', cell: (entry) => entry.MaterialName, className: 'min-w-[12rem] font-semibold' },
  {
    header: 'Формат (м)',
    cell: (entry) => (entry.Width > 0 ? `${formatFixed(entry.Width, 3)} м` : DASH),
    className: 'whitespace-nowrap',
  },
  {
    header: 'Кількість',
    cell: (entry) => `${formatPlain(entry.Quantity, QUANTITY_DECIMALS)} ${entry.Unit}`,
    className: 'whitespace-nowrap text-right font-semibold text-emerald-500',
  },
  { header: 'Ціна', cell: (entry) => `${formatFixed(entry.Price, 2)} ₴`, className: 'whitespace-nowrap text-right' },
  {
    header: 'Сума',
    cell: (entry) => `${formatFixed(entry.Quantity * entry.Price, 2)} ₴`,
    className: 'whitespace-nowrap text-right font-semibold',
  },
  { header: 'Постачальник', cell: (entry) => textOrDash(entry.SupplierName) },
  { header: 'Співробітник', cell: (entry) => entry.Manager },
  {
    header: 'Коментар',
    cell: (entry) =>
      entry.Comment ? (
        <span className="block max-w-[14rem] truncate" title={entry.Comment}>
          {entry.Comment}
        </span>
      ) : (
        DASH
      ),
  },
];
