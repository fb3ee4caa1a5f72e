import type { ReactNode } from 'react';
import type { Column } from '../ui/DataTable';
import { DASH } from '../ui/cells';
import { formatFixed, formatUkrainian } from '../ui/format';
import type { BalanceLine, BalanceRow } from './stockBalances';

// The balances table: one column list for the three kinds of row. A group's
// heading fills the name and the sum; a material fills every column.

const fixedOrDash = (value: number | null | undefined, decimals: number, suffix = '') =>
  typeof value === 'number' && value > 0 ? formatFixed(value, decimals) + suffix : DASH;

const quantity = (value: number) => formatUkrainian(value, 3, 3);

/** A column that only a material's row fills. */
const materialColumn = (header: string, cell: (line: BalanceLine) => ReactNode, className?: string): Column<BalanceRow> => ({
  header,
  cell: (row) => (row.kind === 'material' ? cell(row.line) : null),
  className,
});

export function balanceColumns(onToggle: (row: Extract<BalanceRow, { kind: 'category' | 'subCategory' }>) => void): Column<BalanceRow>[] {
  return [
    {
      header: 'Назва матеріалу',
      cell: (row) => {
        if (row.kind === 'material') return <span className="pl-10 font-medium text-slate-100">{row.line.material.name}</span>;
        const category = row.kind === 'category';
        return (
          <button
            type="button"
            aria-expanded={row.expanded}
            onClick={() => onToggle(row)}
            className={`inline-flex items-center gap-2 text-left font-bold ${category ? 'text-slate-50' : 'pl-5 text-slate-300'}`}
          >
            <span className="w-3 font-mono text-blue-500" aria-hidden="true">
              {row.expanded ? '—' : '+'}
            </span>
            {category ? row.group.name.toUpperCase() : row.group.name}
          </button>
        );
      },
      className: 'min-w-[16rem]',
    },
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
      header: 'СУМА (грн)',
      cell: (row) => (
        <span className={row.kind === 'material' ? '' : 'font-bold text-slate-50'}>
          {formatUkrainian(row.kind === 'material' ? row.line.lineSum : row.group.total, 2, 2)}
        </span>
      ),
      className: 'whitespace-nowrap text-right',
    },
    materialColumn('Постачальник', (line) => line.supplierName || DASH),
  ];
}
