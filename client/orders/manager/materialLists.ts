import type { Material } from '../../records/reference';
import { formatUkrainian } from '../../ui/format';

// The calculator's material selectors, each a slice of the one materials list.
// Only the self-adhesive test ignores case; the others match the category as
// it is written, Latin or Cyrillic look-alike letters alike.

export interface MaterialOption {
  readonly value: string;
  readonly text: string;
}

export interface MaterialLists {
  readonly selfAdhesive: readonly MaterialOption[];
  readonly foils: readonly MaterialOption[];
  readonly bopp: readonly MaterialOption[];
  readonly bopet: readonly MaterialOption[];
  readonly inks: readonly MaterialOption[];
}

const has = (material: Material, ...parts: string[]) => parts.some((part) => (material.category ?? '').includes(part));

// Width variants are named "{base} / 0.160": the slash keeps them out of the
// choice, while the engine still finds them in the full list for pricing.
const isSelfAdhesive = (material: Material) =>
  !!material.name && !/[/\\]/.test(material.name) && (material.category ?? '').toLowerCase().includes('самоклейка');

const byName = (material: Material): MaterialOption => ({ value: String(material.id), text: material.name });

// A roll's width is stored in metres; the choice names it in millimetres, as
// the label sizes beside it are.
const withWidth = (material: Material): MaterialOption => ({
  value: String(material.id),
  text: material.width ? `${material.name} (${formatUkrainian(material.width * 1000, 1)} мм)` : material.name,
});

export function materialLists(materials: readonly Material[]): MaterialLists {
  return {
    selfAdhesive: materials.filter(isSelfAdhesive).map(withWidth),
    foils: materials.filter((m) => has(m, 'Фольга')).map(byName),
    bopp: materials.filter((m) => has(m, 'BOPP', 'ВОРР')).map(byName),
    bopet: materials.filter((m) => has(m, 'BOPET', 'ВОРЕТ', 'PET', 'ПЕТ')).map(byName),
    inks: materials.filter((m) => has(m, 'Фарб', 'Краск', 'Лак')).map(byName),
  };
}
