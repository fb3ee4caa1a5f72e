// Label stock, foils and laminating films: area or weight, price, and the
// width variant of the material that the warehouse actually stocks.

import type { Material } from '../../records/reference';
import type { Job } from './inputs';
import { num } from './inputs';
import type { Directory } from './lookup';
import { money, sumCosts } from './money';

export interface MaterialLine {
  /** Label of the slot in the description, such as "Матеріал 1". */
  label: string;
  /** Width the material runs at, mm. */
  width: number;
  materialId: number;
  /** Base name, " / ", width in metres with three decimals. */
  composedName: string;
  byWeight: boolean;
  /** kg when costed by weight, else m² rounded to 2 decimals. */
  quantity: number;
  price: number;
  cost: number;
}

export interface MaterialsCosting {
  lines: MaterialLine[];
  cost: number;
}

interface Slot {
  label: string;
  idField: 'material1Id' | 'material2Id' | 'coldFoilId' | 'foil2Id' | 'boppId' | 'bopetId';
  adhesive: boolean;
}

// Description order. Only the self-adhesive stock runs at the adhesive width.
const SLOTS: readonly Slot[] = [
  { label: 'Матеріал 1', idField: 'material1Id', adhesive: true },
  { label: 'Матеріал 2', idField: 'material2Id', adhesive: true },
  { label: 'Фольга ХОЛОДНА', idField: 'coldFoilId', adhesive: false },
  { label: 'Фольга 2', idField: 'foil2Id', adhesive: false },
  { label: 'BOPP', idField: 'boppId', adhesive: false },
  { label: 'BOPET', idField: 'bopetId', adhesive: false },
];

function materialLine(label: string, material: Material, width: number, totalMeters: number, directory: Directory): MaterialLine {
  const area = (width / 1000) * totalMeters;
  // The stock item cut to this width may carry its own price and is what gets reserved.
  const { name: composedName, material: variant } = directory.widthVariant(material, width);
  const variantPrice = variant ? num(variant.pricePerUnit) : 0;
  const price = variantPrice > 0 ? variantPrice : num(material.pricePerUnit);
  const byWeight = directory.soldByWeight(material);
  const quantity = byWeight ? area * num(material.thickness) : money(area);
  return {
    label,
    width,
    materialId: num((variant ?? material).id),
    composedName,
    byWeight,
    quantity,
    price,
    cost: money(quantity * price),
  };
}

export function costMaterials(
  job: Job,
  directory: Directory,
  webWidth: number,
  adhesiveWidth: number,
  totalMeters: number,
): MaterialsCosting {
  const lines: MaterialLine[] = [];
  for (const slot of SLOTS) {
    const material = directory.material(job[slot.idField]);
    if (material) lines.push(materialLine(slot.label, material, slot.adhesive ? adhesiveWidth : webWidth, totalMeters, directory));
  }
  return { lines, cost: sumCosts(lines) };
}
