import { csvNumber, csvText } from './csv';
import type { BalanceRow } from './stockBalances';

// "Експорт CSV" of the balances: the materials the table shows under the
// current search and expanded groups, one line each. The group headings are
// left out; each line names its category and sub-category instead, so the
// file sorts and filters as a plain list in a spreadsheet.

const HEADER = [
  'Назва матеріалу',
  'Категорія',
  'Підкатегорія',
  'Формат',
  'Загал. залишок',
  'Резерв',
  'Вільний',
  'Од.',
  'Пог. метри',
  'Товщина',
  'Ост. ціна',
  'Сер. ціна',
  'СУМА (грн)',
  'Постачальник',
];

const optional = (value: number | null | undefined, decimals: number) =>
  typeof value === 'number' && value > 0 ? csvNumber(value, decimals) : '';

export function balancesCsv(rows: readonly BalanceRow[]): string {
  const lines: string[][] = [HEADER];
  let category = '';
  let subCategory = '';
  for (const row of rows) {
    if (row.kind === 'category') category = row.group.name;
    else if (row.kind === 'subCategory') subCategory = row.group.name;
    else {
      const { line } = row;
      const { material } = line;
      lines.push([
        material.name,
        category,
        subCategory,
        optional(material.width, 3),
        csvNumber(line.quantity, 3),
        csvNumber(line.reserved, 3),
        csvNumber(line.free, 3),
        material.unit ?? '',
        csvNumber(line.linearMetres, 0),
        optional(material.thickness, 3),
        optional(material.pricePerUnit, 2),
        optional(material.averagePrice, 2),
        csvNumber(line.lineSum, 2),
        line.supplierName,
      ]);
    }
  }
  return csvText(lines);
}

export const BALANCES_CSV_NAME = 'skladski-zalyshky.csv';
