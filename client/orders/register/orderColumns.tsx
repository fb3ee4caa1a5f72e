import type { Column } from '../../ui/DataTable';
import { DASH } from '../../ui/cells';
import { formatDate, formatMoney, formatUkrainian } from '../../ui/format';
import type { CalculatedOrder } from './calculatedOrder';
import { StatusBadge } from './StatusBadge';

// The register's table. Texts from the back-end are drawn as text.

/** Estimated metres worth showing: present and not 0. */
export const hasMetres = (order: CalculatedOrder): order is CalculatedOrder & { estimatedPrintMeters: number } =>
  order.estimatedPrintMeters !== null && order.estimatedPrintMeters !== 0;

/** The run: pieces, and the metres of print when estimated. */
const runText = (order: CalculatedOrder) => `${formatUkrainian(order.quantity)} шт.`;
const metresText = (order: CalculatedOrder) => (hasMetres(order) ? `~${formatUkrainian(order.estimatedPrintMeters)} м` : null);

// Below 1280 px the date, the product and the run give up their columns, so
// the price and the status fit beside the pinned number and actions without a
// sideways scroll: the date goes under the number, the product and the run
// under the client.
const WIDE_ONLY = 'hidden xl:table-cell';
const NARROW_LINE = 'block text-xs text-slate-500 xl:hidden';

const runLine = (order: CalculatedOrder) => [runText(order), metresText(order)].filter(Boolean).join(' · ');

export const ORDER_COLUMNS: readonly Column<CalculatedOrder>[] = [
  {
    header: 'Замовлення',
    cell: (order) => (
      <>
        <span className="font-mono font-semibold text-slate-50">{order.orderNumber}</span>
        <span className={NARROW_LINE}>{formatDate(order.orderDate)}</span>
      </>
    ),
    className: 'whitespace-nowrap',
  },
  {
    header: 'Дата',
    cell: (order) => formatDate(order.orderDate) || DASH,
    className: `whitespace-nowrap ${WIDE_ONLY}`,
    headerClassName: WIDE_ONLY,
  },
  {
    header: 'Клієнт',
    cell: (order) => (
      <>
        {order.clientName}
        <span className={`${NARROW_LINE} max-w-[12rem] truncate text-slate-300`} title={order.orderName}>
          {order.orderName}
        </span>
        <span className={`${NARROW_LINE} whitespace-nowrap`}>{runLine(order)}</span>
      </>
    ),
    className: 'min-w-[7rem]',
  },
  {
    header: 'Продукція',
    cell: (order) => (
      <span className="block max-w-[8rem] truncate 2xl:max-w-[22rem]" title={order.orderName}>
        {order.orderName}
      </span>
    ),
    className: WIDE_ONLY,
    headerClassName: WIDE_ONLY,
  },
  {
    header: 'Тираж / Метраж',
    cell: (order) => (
      <>
        <span className="block">{runText(order)}</span>
        {hasMetres(order) && <span className="block text-xs text-slate-500">{metresText(order)}</span>}
      </>
    ),
    className: `whitespace-nowrap ${WIDE_ONLY}`,
    headerClassName: WIDE_ONLY,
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
