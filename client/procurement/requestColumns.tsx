import type { Column } from '../ui/DataTable';
import { DASH, textOrDash } from '../ui/cells';
import { formatDate, formatTime, formatUkrainian } from '../ui/format';
import type { ProcurementRequest } from '../records/procurement';
import { StatusBadge } from './StatusBadge';

// The requests table. Texts from the back-end are drawn as text.

/** When a request was made: "05.03.2025, 14:07", or "—" without a valid date. */
export function createdText(createdAt: string | null): string {
  const day = formatDate(createdAt);
  return day === '' ? DASH : `${day}, ${formatTime(createdAt)}`;
}

export const quantityText = (request: ProcurementRequest): string => `${formatUkrainian(request.RequiredQuantity)} ${request.Unit}`;

export const REQUEST_COLUMNS: readonly Column<ProcurementRequest>[] = [
  { header: 'Дата', cell: (request) => createdText(request.CreatedAt), className: 'min-w-[6.5rem]' },
  { header: 'Номер замовлення', cell: (request) => textOrDash(request.OrderNumber), className: 'whitespace-nowrap font-mono' },
  { header: 'Клієнт', cell: (request) => textOrDash(request.ClientName) },
  { header: 'Замовлення', cell: (request) => textOrDash(request.OrderName) },
  { header: 'Матеріал', cell: (request) => <span className="font-semibold">{request.MaterialName}</span> },
  { header: 'Необхідно', cell: quantityText, className: 'whitespace-nowrap' },
  { header: 'Статус', cell: (request) => <StatusBadge status={request.Status} /> },
];
