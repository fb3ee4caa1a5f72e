import type { ReactNode } from 'react';
import type { Column, GroupHeading } from '../ui/DataTable';
import { DASH } from '../ui/cells';
import { formatFixed, formatUkrainian } from '../ui/format';
import type { BalanceLine, BalanceRow } from './stockBalances';

// The balances table: a material fills every column; a category's or a
// sub-category's row heads its group, with the group's total under the sum.

const fixedOrDash = (value: number | null | undefined, decimals: number, suffix = '') =>
  typeof value === 'number' && value > 0 ? formatFixed(value, decimals) + suffix : DASH;

const quantity = (value: number) => formatUkrainian(value, 3, 3);

/** A column a material's row fills. */
const materialColumn = (header: string, cell: (line: BalanceLine) => ReactNode, className?: string): Column<BalanceRow> => ({
  header,
  cell: (row) => (row.kind === 'material' ? cell(row.line) : null),
  className,
});

export const BALANCE_COLUMNS: readonly Column<BalanceRow>[] = [
  materialColumn(
    'Назва матеріалу',
    (line) => <span className="pl-10 font-medium text-slate-100">{line.material.name}</span>,
    'min-w-[16rem]',
  ),
  materialColumn('Категорія', (line) => line.material.category),
  materialColumn('Формат', (line) => fixedOrDash(line.material.width, 3), 'whitespace-nowrap'),
  materialColumn('Загал. залишок', (line) => quantity(line.quantity), 'whitespace-nowrap text-right'),
  materialColumn('Резерв', (line) => (line.reserved > 0 ? quantity(line.reserved) : ''), 'whitespace-nowrap text-right text-amber-500'),
  materialColumn('Вільний', (line) => quantity(line.free), 'whitespace-nowrap text-right text-emerald-500'),
  materialColumn('Од.', (line) => line.material.unit ?? ''),
  materialColumn('Пог. метри', (line) => formatUkrainian(line.linearMetres), 'whitespace-nowrap text-right'),
  materialColumn('Товщина', (line) => fixedOrDash(line.material.thickness, 3), 'whitespace-nowrap'),
  materialColumn('Ост. ціна', (line) => fixedOrDash(line.material.pricePerUnit, 2, ' ₴'), 'whitespace-nowrap'),
  materialColumn('Сер. ціна', (line) => fixedOrDash(line.material.averagePrice, 2, ' ₴'), 'whitespace-nowrap'),
  {
    ...materialColumn('СУМА (грн)', (line) => formatUkrainian(line.lineSum, 2, 2), 'whitespace-nowrap text-right'),
    groupCell: (row) =>
      row.kind !== 'material' && <span className="font-bold text-slate-50">{formatUkrainian(row.group.total, 2, 2)}</span>,
  },
  materialColumn('Постачальник', (line) => line.supplierName || DASH, 'whitespace-nowrap'),
];

/** A category or sub-category row heads its group: its name on the toggle, its total under the sum. */
export function balanceHeading(row: BalanceRow, onToggle: (row: Exclude<BalanceRow, { kind: 'material' }>) => void): GroupHeading | null {
  if (row.kind === 'material') return null;
  const category = row.kind === 'category';
  return {
    label: category ? row.group.name.toUpperCase() : row.group.name,
    depth: category ? 0 : 1,
    expanded: row.expanded,
    onToggle: () => onToggle(row),
  };
}
