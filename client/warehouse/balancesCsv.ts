import { csvNumber, csvText } from './csv';
import type { CategoryGroup } from './stockBalances';

// "Експорт CSV" of the balances: every material the current search selects,
// one line each, whichever groups are folded on screen. The group headings
// are left out; each line names its category and sub-category instead, so
// the file sorts and filters as a plain list in a spreadsheet.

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

export function balancesCsv(groups: readonly CategoryGroup[]): string {
  const lines: string[][] = [HEADER];
  for (const category of groups) {
    for (const subCategory of category.subCategories) {
      for (const line of subCategory.lines) {
        const { material } = line;
        lines.push([
          material.name,
          category.name,
          subCategory.name,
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
  }
  return csvText(lines);
}

export const BALANCES_CSV_NAME = 'skladski-zalyshky.csv';
