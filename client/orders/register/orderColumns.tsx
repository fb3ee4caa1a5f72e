import type { Column } from '../../ui/DataTable';
import { DASH } from '../../ui/cells';
import { formatDate, formatMoney, formatUkrainian } from '../../ui/format';
import type { CalculatedOrder } from './calculatedOrder';
import { StatusBadge } from './StatusBadge';

// The register's table. Texts from the back-end are drawn as text.

/** Estimated metres worth showing: present and not 0. */
export const hasMetres = (order: CalculatedOrder): order is CalculatedOrder & { estimatedPrintMeters: number } =>
  order.estimatedPrintMeters !== null && order.estimatedPrintMeters !== 0;

export const ORDER_COLUMNS: readonly Column<CalculatedOrder>[] = [
  {
    header: 'Замовлення',
    cell: (order) => <span className="font-mono font-semibold text-slate-50">{order.orderNumber}</span>,
    className: 'whitespace-nowrap',
  },
  { header: 'Дата', cell: (order) => formatDate(order.orderDate) || DASH, className: 'whitespace-nowrap' },
  { header: 'Клієнт', cell: (order) => order.clientName, className: 'min-w-[8rem]' },
  {
    header: 'Продукція',
    cell: (order) => (
      <span className="block max-w-[9rem] truncate 2xl:max-w-[22rem]" title={order.orderName}>
        {order.orderName}
      </span>
    ),
  },
  {
    header: 'Тираж / Метраж',
    cell: (order) => (
      <>
        <span className="block">{formatUkrainian(order.quantity)} шт.</span>
        {hasMetres(order) && <span className="block text-xs text-slate-500">~{formatUkrainian(order.estimatedPrintMeters)} м</span>}
      </>
    ),
    className: 'whitespace-nowrap',
  },
  {
    header: 'Вартість',
    cell: (order) => <span className="font-semibold">{formatMoney(order.finalPrice)} грн</span>,
    className: 'whitespace-nowrap',
  },
  // A long status may take two lines here, so the actions stay in view on a narrow screen.
  { header: 'Статус', cell: (order) => <StatusBadge status={order.orderStatus} wrap /> },
  { header: 'Дії', actions: true },
];
