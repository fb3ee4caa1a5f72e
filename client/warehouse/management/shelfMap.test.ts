import { describe, expect, it } from 'vitest';
import type { Rack, Roll } from '../wmsRecords';
import { rollsCsv } from './rollsCsv';
import { chipTone, indexLocations, indexRolls, nameTaken, newLocationBarcode, rollsTableTitle, shelvesOf, tableRolls } from './shelfMap';

const rack = (Id: number, Name: string): Rack => ({ Id, Name, Barcode: `RACK-${Id}`, Description: '' });

const roll = (Id: number, RackId: number | null, fields: Partial<Roll> = {}): Roll => ({
  Id,
  Barcode: `R-${Id}`,
  MaterialId: 1,
  MaterialName: `Папір ${Id}`,
  MaterialUnit: 'кг',
  MaterialWidth: 0.5,
  MaterialThickness: 0.08,
  InitialQuantity: 100,
  CurrentQuantity: 100,
  Status: 'На складі',
  RackId,
  RackName: RackId === null ? null : `loc-${RackId}`,
  DateAdded: null,
  ...fields,
});

const RACKS = [rack(1, 'B-2-3'), rack(2, 'B-1-1'), rack(3, 'B-2-1'), rack(4, 'C-1-1'), rack(5, ' '), rack(6, 'B-2-1b')];
const ROLLS = [
  roll(10, 1),
  roll(11, 1, { Status: 'У виробництві' }),
  roll(12, null),
  roll(13, 4, { MaterialName: 'Плівка BOPP' }),
  roll(14, 3, { Barcode: 'ABC-777' }),
  roll(15, 99),
];

describe('the shelf map', () => {
  const locations = indexLocations(RACKS);
  const rolls = indexRolls(ROLLS, locations, []);

  it('offers one tab per rack prefix and stacks a rack’s shelves from the top down', () => {
    expect(locations.prefixes).toEqual(['B', 'C']);
    const shelves = shelvesOf('B', locations).map(({ shelf, places }) => [shelf, places.map(({ location }) => location.Name)]);
    // Equal place numbers keep the order served.
    expect(shelves).toEqual([
      [2, ['B-2-1', 'B-2-1b', 'B-2-3']],
      [1, ['B-1-1']],
    ]);
    expect(shelvesOf(null, locations)).toEqual([]);
    expect(shelvesOf('Z', locations)).toEqual([]);
  });

  it('counts and shows on a card only the rolls in stock there', () => {
    expect(rolls.inStockByLocation.get(1)!.map((line) => line.roll.Id)).toEqual([10]);
    expect(rolls.byLocation.get(1)!.map((line) => line.roll.Id)).toEqual([10, 11]);
  });

  const ids = (lines: readonly { roll: Roll }[]) => lines.map((line) => line.roll.Id);

  it.each([
    ['a location, whatever the status', 1, 'C', '', [10, 11]],
    ['a rack, leaving out rolls without a known location', null, 'B', '', [10, 11, 14]],
    ['no rack: every roll', null, null, '', [10, 11, 12, 13, 14, 15]],
    ['a search by barcode, in lower case', null, null, 'abc-7', [14]],
    ['a search by material name', null, null, 'ПЛІВКА', [13]],
    ['a blank search', null, 'C', '   ', [13]],
    ['a search kept as typed, blanks and all', null, null, ' bopp', [13]],
    ['a search with a blank nobody has', null, null, 'bopp ', []],
  ])('lists the rolls of %s', (_, locationId, prefix, search, expected) => {
    expect(ids(tableRolls(rolls, locationId, prefix, search))).toEqual(expected);
  });

  it('titles the table after the location, else the rack, else all', () => {
    expect(rollsTableTitle(RACKS[0]!, 'B')).toBe('Вміст локації B-2-3');
    expect(rollsTableTitle(null, 'B')).toBe('Рулони на складі (B)');
    expect(rollsTableTitle(null, null)).toBe('Рулони на складі (Всі)');
  });

  it.each([
    ['Напівглянець Herma', false, 'amber'],
    ['Самоклеіка біла', false, 'amber'],
    ['HERMA 62 white', false, 'amber'],
    ['Плівка PP біла', false, 'blue'],
    ['Etiket BOPP 50', false, 'blue'],
    ['Фольга золото', false, 'silver'],
    ['Фарба Pantone', false, 'purple'],
    ['Multi COLOR', false, 'purple'],
    ['Папір крейдований', false, 'dark'],
    ['Плівка PP біла', true, 'selected'],
  ])('colours a chip of %j (selected: %s) %s', (name, selected, tone) => {
    expect(chipTone(name, selected)).toBe(tone);
  });
});

describe('a new location', () => {
  it('refuses a name that, trimmed and in any case, is taken', () => {
    const racks = [rack(1, 'D-2-1')];
    expect(nameTaken('  d-2-1 ', racks)).toBe(true);
    expect(nameTaken('D-2-2', racks)).toBe(false);
  });

  it('gets "RACK-" and eight upper-case hexadecimal digits', () => {
    expect(newLocationBarcode((bytes) => bytes.fill(0xab))).toBe('RACK-ABABABAB');
    expect(newLocationBarcode((bytes) => bytes.fill(0x0a))).toBe('RACK-0A0A0A0A');
    expect(newLocationBarcode()).toMatch(/^RACK-[0-9A-F]{8}$/);
  });
});

describe('the rolls CSV', () => {
  it('holds the rows shown with the table’s columns and decimal commas', () => {
    const locations = indexLocations(RACKS);
    const shown = tableRolls(
      indexRolls(
        [
          roll(1, 1, { MaterialName: 'Плівка; "PP"', InitialQuantity: 120.125, CurrentQuantity: 100 }),
          roll(2, null, { Status: 'Списано' }),
        ],
        locations,
        [],
      ),
      null,
      null,
      '',
    );
    const [header, first, second, ...rest] = rollsCsv(shown).slice(1).split('\r\n');
    expect(header).toBe('Матеріал;Поч. (кг);Поч. (м²);Поч. (м.п.);Поточна (кг);Поточна (м²);Поточна (м.п.);Статус;Локація;Штрихкод');
    expect(first).toBe('"Плівка; ""PP""";120,13;1501,6;3003;100,00;1250,0;2500;На складі;loc-1;R-1');
    expect(second).toBe('Папір 2;100,00;1250,0;2500;100,00;1250,0;2500;Списано;Без локації;R-2');
    expect(rest).toEqual(['']);
  });
});
