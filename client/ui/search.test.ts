import { describe, expect, it } from 'vitest';
import { buildSearchIndex, filterRecords } from './search';

describe('quick search', () => {
  const clients = [
    { id: 1, name: 'ТОВ Лан', clientCode: 125, contactPerson: null },
    { id: 2, name: 'Агро12', clientCode: 7, contactPerson: 'Петро' },
    { id: 3, name: 'Мрія', clientCode: 300, contactPerson: 'Іван 12' },
    { id: 4, name: 'Дніпро', clientCode: 41, contactPerson: 'Ольга' },
  ];
  const index = buildSearchIndex(clients, ['name', 'clientCode', 'contactPerson']);
  const found = (text: string) => filterRecords(clients, index, text).map((c) => c.id);

  it.each([
    ['12', [1, 2, 3]], // code digits, name or contact person
    ['лан', [1]], // letter case ignored
    ['ТОВ ЛАН', [1]],
    [' лан', [1]], // the text is not trimmed: " лан" is inside "тов лан"
    ['лан ', []],
    ['7ольга', []], // never across two fields
    ['', [1, 2, 3, 4]],
  ])('"%s" finds %j', (text, ids) => {
    expect(found(text)).toEqual(ids);
  });
});
