import { useMemo } from 'react';
import type { Material } from '../../records/reference';
import { Banner, useBanner, type BannerState } from '../../ui/Banner';
import { Badge } from '../../ui/Badge';
import { DASH } from '../../ui/cells';
import { DataTable, type Column } from '../../ui/DataTable';
import { Dialog, DialogHeader } from '../../ui/Dialog';
import { formatDate, formatUkrainian } from '../../ui/format';
import type { ReservedOrder } from '../stockRecords';
import { ReleaseButton } from './reservedColumns';
import { reservesOfMaterial, type MaterialReserve } from './reservedOrders';

// What the active orders hold of one material. An order listing the material
// twice shows its first line: the balances add both. A release is reported
// here, over the list it changed.

export interface MaterialReservesDialogProps {
  readonly material: Material;
  readonly orders: readonly ReservedOrder[];
  /** Releases an order's reservation, reporting to the given banner. */
  readonly onRelease: (order: ReservedOrder, report: BannerState) => void;
  readonly onClose: () => void;
}

export function MaterialReservesDialog({ material, orders, onRelease, onClose }: MaterialReservesDialogProps) {
  const banner = useBanner();
  const reserves = useMemo(() => reservesOfMaterial(orders, material), [orders, material]);
  const columns = useMemo<Column<MaterialReserve>[]>(
    () => [
      {
        header: 'Замовлення',
        cell: ({ order }) => `#${order.OrderNumber} — ${order.OrderName ?? ''}`,
        className: 'font-semibold',
      },
      { header: 'Клієнт', cell: ({ order }) => order.ClientName || DASH },
      { header: 'Дата Замовлення', cell: ({ order }) => formatDate(order.OrderDate) || DASH, className: 'whitespace-nowrap' },
      { header: 'Статус', cell: ({ order }) => (order.OrderStatus ? <Badge>{order.OrderStatus}</Badge> : DASH) },
      {
        header: 'Зарезервовано',
        cell: ({ quantity }) => `${formatUkrainian(quantity, 3, 3)} ${material.unit ?? ''}`,
        className: 'whitespace-nowrap text-right font-semibold text-amber-500',
      },
      { header: 'Дії', cell: ({ order }) => <ReleaseButton label="Зняти резерв" onClick={() => onRelease(order, banner)} />, pinEnd: true },
    ],
    [material.unit, onRelease, banner],
  );

  return (
    <Dialog onClose={onClose} width="4xl">
      <DialogHeader title="Резерви для матеріалу" subtitle={material.name} onClose={onClose} />
      <Banner banner={banner} className="mx-6 mt-4" />
      <div className="flex h-[50vh] flex-col px-2 pb-2">
        {reserves.length === 0 ? (
          <p className="flex flex-1 items-center justify-center text-slate-400">Немає активних резервів для цього матеріалу</p>
        ) : (
          <DataTable columns={columns} rows={reserves} label="Резерви для матеріалу" />
        )}
      </div>
    </Dialog>
  );
}
