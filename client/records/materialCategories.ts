import { MATERIAL_CATEGORIES, MATERIAL_SUBCATEGORIES, type Material } from './reference';

// The category and subcategory choices wherever a material is filed or
// picked (the material form, the receipt's material filter): the presets in
// their fixed order, then whatever else the stored materials use, in the
// order it first occurs, without repeats.

function appendNew(base: readonly string[], extra: Iterable<string | null | undefined>): string[] {
  const seen = new Set(base);
  const result = [...base];
  for (const value of extra) {
    if (!value || seen.has(value)) continue;
    seen.add(value);
    result.push(value);
  }
  return result;
}

export function categoryChoices(materials: readonly Pick<Material, 'category'>[]): string[] {
  return appendNew(
    MATERIAL_CATEGORIES,
    materials.map((material) => material.category),
  );
}

export function subCategoryChoices(category: string, materials: readonly Pick<Material, 'category' | 'subCategory'>[]): string[] {
  if (!category) return [];
  // Own keys only: a typed category such as "constructor" must not reach Object's prototype.
  const presets = Object.hasOwn(MATERIAL_SUBCATEGORIES, category)
    ? (MATERIAL_SUBCATEGORIES as Readonly<Record<string, readonly string[]>>)[category]
    : [];
  return appendNew(
    presets,
    materials.filter((material) => material.category === category).map((material) => material.subCategory),
  );
}
