// Finding reference records by the id text the form carries, and the width
// variant of a material by name. The price matrix costs a job many times per
// keystroke over the same lists, so each list is indexed once and the answers
// are kept with the index. Lists are snapshots: a screen replaces a list on
// every load rather than editing it in place.

import type { Anilox, Material, Raport } from '../../records/reference';
import { formatFixed } from '../../ui/format';
import { asList, text } from './inputs';
import type { ReferenceData } from './types';

type Identified = { id: number };

interface ListIndex<T> {
  length: number;
  byId: Map<string, T>;
}

/** A material's stock item at one width. */
export interface WidthVariant {
  /** Base name, " / ", width in metres with three decimals. */
  name: string;
  /** The stocked material of that name, if there is one. */
  material: Material | undefined;
}

interface MaterialIndex extends ListIndex<Material> {
  byName?: Map<string, Material>;
  variants: Map<Material, Map<number, WidthVariant>>;
  soldByWeight: Map<Material, boolean>;
}

const listIndexes = new WeakMap<object, ListIndex<unknown>>();
const materialIndexes = new WeakMap<object, MaterialIndex>();
const directories = new WeakMap<object, Directory>();

function byIdOf<T extends Identified>(list: readonly T[]): Map<string, T> {
  const byId = new Map<string, T>();
  for (const record of list) {
    if (record === null || typeof record !== 'object') continue;
    const id = record.id;
    // A record is named by the decimal text of its id; the first one wins.
    if (typeof id === 'number' && Number.isFinite(id) && !byId.has(String(id))) byId.set(String(id), record);
  }
  return byId;
}

function listIndex<T extends Identified>(value: unknown): ListIndex<T> {
  const list = asList<T>(value);
  let index = listIndexes.get(list) as ListIndex<T> | undefined;
  if (!index || index.length !== list.length) {
    index = { length: list.length, byId: byIdOf(list) };
    listIndexes.set(list, index as ListIndex<unknown>);
  }
  return index;
}

function materialIndex(value: unknown): MaterialIndex {
  const list = asList<Material>(value);
  let index = materialIndexes.get(list);
  if (!index || index.length !== list.length) {
    index = { length: list.length, byId: byIdOf(list), variants: new Map(), soldByWeight: new Map() };
    materialIndexes.set(list, index);
  }
  return index;
}

const nameKey = (name: string): string => name.trim().toLowerCase();

function byNameOf(list: readonly Material[]): Map<string, Material> {
  const byName = new Map<string, Material>();
  for (const record of list) {
    if (record === null || typeof record !== 'object') continue;
    const key = nameKey(text(record.name));
    if (!byName.has(key)) byName.set(key, record);
  }
  return byName;
}

// Films bought by the kilogram. Latin letters only: a category typed with
// Cyrillic look-alikes is not one of these presets.
function weighed(material: Material): boolean {
  const category = text(material.category).toUpperCase();
  return category.includes('BOPP') || category.includes('BOPET');
}

/** The reference lists of one calculation, with their indexes. */
export class Directory {
  private readonly raports: ListIndex<Raport>;
  private readonly aniloxes: ListIndex<Anilox>;
  private readonly materials: MaterialIndex;
  private readonly materialList: readonly Material[];
  private readonly raportList: readonly Raport[];
  private readonly aniloxList: readonly Anilox[];

  constructor(refs: Partial<ReferenceData>) {
    this.raportList = asList<Raport>(refs.raports);
    this.aniloxList = asList<Anilox>(refs.aniloxes);
    this.materialList = asList<Material>(refs.materials);
    this.raports = listIndex<Raport>(this.raportList);
    this.aniloxes = listIndex<Anilox>(this.aniloxList);
    this.materials = materialIndex(this.materialList);
  }

  /**
   * The directory of a set of reference data. The price matrix costs one job
   * many times over the same reference data, so the directory is kept with it
   * for as long as it holds the same lists at the same lengths.
   */
  static of(refs: Partial<ReferenceData>): Directory {
    const kept = directories.get(refs);
    if (kept && kept.holds(refs)) return kept;
    const directory = new Directory(refs);
    directories.set(refs, directory);
    return directory;
  }

  private holds(refs: Partial<ReferenceData>): boolean {
    return (
      refs.raports === this.raportList &&
      this.raports.length === this.raportList.length &&
      refs.aniloxes === this.aniloxList &&
      this.aniloxes.length === this.aniloxList.length &&
      refs.materials === this.materialList &&
      this.materials.length === this.materialList.length
    );
  }

  /** The record whose id reads as `id`; undefined for an empty or unknown id. */
  raport(id: string): Raport | undefined {
    return id === '' ? undefined : this.raports.byId.get(id);
  }

  material(id: string): Material | undefined {
    return id === '' ? undefined : this.materials.byId.get(id);
  }

  anilox(id: string): Anilox | undefined {
    return id === '' ? undefined : this.aniloxes.byId.get(id);
  }

  /** Costed by weight (BOPP and BOPET films) rather than by area. */
  soldByWeight(material: Material): boolean {
    let answer = this.materials.soldByWeight.get(material);
    if (answer === undefined) {
      answer = weighed(material);
      this.materials.soldByWeight.set(material, answer);
    }
    return answer;
  }

  /**
   * The material cut to `widthMm`: its composed name, and the first material
   * whose name, trimmed and in any case, equals that name trimmed.
   */
  widthVariant(material: Material, widthMm: number): WidthVariant {
    let byWidth = this.materials.variants.get(material);
    if (!byWidth) {
      byWidth = new Map();
      this.materials.variants.set(material, byWidth);
    }
    let variant = byWidth.get(widthMm);
    if (!variant) {
      const name = `${text(material.name)} / ${formatFixed(widthMm / 1000, 3)}`;
      this.materials.byName ??= byNameOf(this.materialList);
      variant = { name, material: this.materials.byName.get(nameKey(name)) };
      byWidth.set(widthMm, variant);
    }
    return variant;
  }
}
