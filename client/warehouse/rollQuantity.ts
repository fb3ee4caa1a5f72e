import type { Material } from '../records/reference';
import type { Roll } from './wmsRecords';

// A roll's quantity in the three measures the warehouse shows: kilograms,
// square metres and linear metres. The roll's own unit, width and mass per
// area come first; where the back-end left one out (empty or 0) the
// material's record stands in. A figure that needs a width or mass per area
// that is still unknown is 0 rather than a guess.

export interface RollFigures {
  readonly kilograms: number;
  readonly squareMetres: number;
  readonly linearMetres: number;
}

export interface RollQuantities {
  readonly initial: RollFigures;
  readonly current: RollFigures;
}

/** The unit assumed when neither the roll nor its material names one. */
const DEFAULT_UNIT = 'м2';
const SQUARE_METRE_UNITS = new Set(['м2', 'м.кв']);

// Rolls are converted in the thousands per repaint; the materials are
// indexed once per list instead of searched for every roll.
const indexes = new WeakMap<readonly Material[], ReadonlyMap<number, Material>>();

function materialOf(id: number, materials: readonly Material[]): Material | undefined {
  let index = indexes.get(materials);
  if (!index) {
    index = new Map(materials.map((material) => [material.id, material]));
    indexes.set(materials, index);
  }
  return index.get(id);
}

const given = (value: number | null | undefined): number | undefined =>
  typeof value === 'number' && Number.isFinite(value) && value !== 0 ? value : undefined;

function figures(quantity: number, unit: string, width: number, mass: number): RollFigures {
  const q = Number.isFinite(quantity) ? quantity : 0;
  const hasWidth = width > 0;
  const hasMass = mass > 0;
  if (unit === 'кг') {
    return { kilograms: q, squareMetres: hasMass ? q / mass : 0, linearMetres: hasMass && hasWidth ? q / mass / width : 0 };
  }
  if (SQUARE_METRE_UNITS.has(unit)) {
    return { kilograms: hasMass ? q * mass : 0, squareMetres: q, linearMetres: hasWidth ? q / width : 0 };
  }
  // Counted stock ("шт", "л", ...) is taken as linear metres of the roll.
  return { kilograms: hasWidth && hasMass ? q * width * mass : 0, squareMetres: hasWidth ? q * width : 0, linearMetres: q };
}

export function convertRollQuantity(roll: Roll, materials: readonly Material[]): RollQuantities {
  const material = materialOf(roll.MaterialId, materials);
  const unit = (roll.MaterialUnit || material?.unit || DEFAULT_UNIT).toLowerCase();
  const width = given(roll.MaterialWidth) ?? given(material?.width) ?? 0;
  const mass = given(roll.MaterialThickness) ?? given(material?.thickness) ?? 0;
  return {
    initial: figures(roll.InitialQuantity, unit, width, mass),
    current: figures(roll.CurrentQuantity, unit, width, mass),
  };
}
