import type { Column } from '../../ui/DataTable';
import { Badge } from '../../ui/Badge';
import { DASH } from '../../ui/cells';
import { formatDate, formatUkrainian } from '../../ui/format';
import type { ReservedOrder } from '../stockRecords';

// The columns of the reserved list; the last one releases the order's reservation.

export const orderTitle = (order: ReservedOrder): string => `#${order.OrderNumber}${order.OrderName ? ` — ${order.OrderName}` : ''}`;

export function ReleaseButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="whitespace-nowrap rounded-lg border border-rose-500/40 px-3 py-1.5 text-xs font-bold text-rose-500 transition-colors hover:bg-rose-500/10"
    >
      {label}
    </button>
  );
}

export function reservedColumns(onRelease: (order: ReservedOrder) => void): Column<ReservedOrder>[] {
  return [
    { header: 'ID', cell: (order) => order.Id, className: 'font-mono text-slate-400' },
    { header: 'Дата', cell: (order) => formatDate(order.OrderDate) || DASH, className: 'whitespace-nowrap' },
    { header: 'Клієнт', cell: (order) => order.ClientName || DASH },
    { header: 'Назва / Номер', cell: orderTitle, className: 'min-w-[10rem] font-semibold' },
    { header: 'Статус', cell: (order) => (order.OrderStatus ? <Badge wrap>{order.OrderStatus}</Badge> : DASH) },
    {
      header: 'Зарезервовані матеріали',
      cell: (order) =>
        order.Materials.length === 0 ? (
          <span className="text-slate-500">Немає матеріалів</span>
        ) : (
          <ul className="list-disc space-y-0.5 pl-4 text-xs">
            {order.Materials.map((line, index) => (
              <li key={index}>
                {line.MaterialName || 'Матеріал'} —{' '}
                <span className="font-semibold text-amber-500">{formatUkrainian(line.CalculatedQuantity)}</span> {line.Unit}
              </li>
            ))}
          </ul>
        ),
      className: 'min-w-[14rem]',
    },
    { header: 'Дія', cell: (order) => <ReleaseButton label="Скасувати резерв" onClick={() => onRelease(order)} />, pinEnd: true },
  ];
}
