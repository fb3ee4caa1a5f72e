import { describe, expect, it } from 'vitest';
import { categoryChoices, subCategoryChoices } from './materialCategories';

const PRESETS = ['Фарба', 'Самоклейка', 'Клей', 'BOPET', 'BOPP', 'Фольга для тиснення'];

describe('material category choices', () => {
  const stored = [
    { category: 'Картон', subCategory: 'Крейдований' },
    { category: 'Клей', subCategory: 'Клей для плівок' },
    { category: 'Клей', subCategory: 'Клей постійний' },
    { category: 'Клей', subCategory: 'Клей для плівок' },
    { category: 'Фарба', subCategory: 'Клей для плівок' },
    { category: 'Папір', subCategory: null },
    { category: 'Картон', subCategory: '' },
  ];

  it('offers the presets first, then stored categories in order of first use', () => {
    expect(categoryChoices(stored)).toEqual([...PRESETS, 'Картон', 'Папір']);
    expect(categoryChoices([])).toEqual(PRESETS);
  });

  it('adds a stored subcategory after the presets of exactly its category, once', () => {
    expect(subCategoryChoices('Клей', stored)).toEqual(['Клей постійний', 'Клей знімний', 'Клей для плівок']);
    expect(subCategoryChoices('Картон', stored)).toEqual(['Крейдований']);
    expect(subCategoryChoices('', stored)).toEqual([]);
    expect(subCategoryChoices('constructor', stored)).toEqual([]);
  });
});
