import { csvNumber, csvText } from '../csv';
import { NO_LOCATION, type RollLine } from './shelfMap';

// "Експорт CSV" of the rolls table: the rows it shows under the current
// location, rack and search, with its columns and its decimals.

const HEADER = [
  'Матеріал',
  'Поч. (кг)',
  'Поч. (м²)',
  'Поч. (м.п.)',
  'Поточна (кг)',
  'Поточна (м²)',
  'Поточна (м.п.)',
  'Статус',
  'Локація',
  'Штрихкод',
];

export function rollsCsv(lines: readonly RollLine[]): string {
  return csvText([
    HEADER,
    ...lines.map(({ roll, figures: { initial, current } }) => [
      roll.MaterialName,
      csvNumber(initial.kilograms, 2),
      csvNumber(initial.squareMetres, 1),
      csvNumber(initial.linearMetres, 0),
      csvNumber(current.kilograms, 2),
      csvNumber(current.squareMetres, 1),
      csvNumber(current.linearMetres, 0),
      roll.Status,
      roll.RackName || NO_LOCATION,
      roll.Barcode,
    ]),
  ]);
}

export const ROLLS_CSV_NAME = 'rulony.csv';
