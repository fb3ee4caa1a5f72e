import { describe, expect, it } from 'vitest';
import { customerKey, dieNameOf, groupKey, productGroupOf, templateRows, type TemplateRow } from './templateGroups';

interface T {
  id: number;
  clientName: string;
  orderName: string;
}

const t = (id: number, clientName: string, orderName: string): T => ({ id, clientName, orderName });

/** Rows as short texts: "# customer", "## group", template ids. */
const outline = (rows: TemplateRow<T>[]) =>
  rows.map((row) => (row.kind === 'customer' ? `# ${row.customer}` : row.kind === 'group' ? `## ${row.group}` : row.template.id));

describe('product groups', () => {
  it.each([
    ['Етикетка соку', 'Етикетка'],
    ['  Етикетка  соку ', 'Етикетка'],
    ['Мед', 'Мед'],
    ['', 'Без'],
    ['   ', 'Інше'],
  ])('%j falls in %j', (name, group) => expect(productGroupOf(name)).toBe(group));
});

describe('the grouped rows', () => {
  const templates = [
    t(1, 'ТОВ Лан', 'Етикетка соку'),
    t(2, '', 'Мед липовий'),
    t(3, 'ТОВ Лан', 'Етикетка води'),
    t(4, 'Агро', 'бірка'),
    t(5, 'ТОВ Лан', 'Бутель'),
    t(6, 'Агро', ''),
  ];

  it('sorts customers and groups by character codes and keeps the list order inside a group', () => {
    // prettier-ignore
    expect(outline(templateRows(templates, new Set()))).toEqual([
      '# Агро', '## Без', 6, '## бірка', 4,
      '# Без клієнта', '## Мед', 2,
      '# ТОВ Лан', '## Бутель', 5, '## Етикетка', 1, 3,
    ]);
  });

  it('hides what a collapsed customer or group holds, keyed per customer', () => {
    const collapsed = new Set([customerKey('Агро'), groupKey('ТОВ Лан', 'Етикетка'), groupKey('Без клієнта', 'Бутель')]);
    const rows = templateRows(templates, collapsed);
    expect(outline(rows)).toEqual(['# Агро', '# Без клієнта', '## Мед', 2, '# ТОВ Лан', '## Бутель', 5, '## Етикетка']);
    expect(rows.filter((row) => row.kind !== 'template' && row.collapsed)).toHaveLength(2);
  });
});

describe('the die column', () => {
  it.each([
    [JSON.stringify({ Client: 'Лан', DieName: '00241 z88' }), '00241 z88'],
    [JSON.stringify({ dieName: 'Ніж 7' }), 'Ніж 7'],
    [JSON.stringify({ DieName: '', dieName: 'Ніж 7' }), 'Ніж 7'],
    [JSON.stringify({ selectedExistingDieName: 'Ніж 8' }), 'Ніж 8'],
    [JSON.stringify({ orderName: 'Новий штамп', selectedExistingDieName: '' }), '—'],
    ['не json', '—'],
    ['', '—'],
  ])('%s → %s', (jsonData, die) => expect(dieNameOf(jsonData)).toBe(die));
});
