import type { Material } from '../../records/reference';
import { formatDate, formatFixed } from '../../ui/format';
import { convertRollQuantity } from '../rollQuantity';
import type { Roll } from '../wmsRecords';

// The printed figures of a roll, always from its current quantity, in the
// fixed decimals the labels and content sheets carry (a point, no grouping).

export interface PrintedFigures {
  readonly linearMetres: string;
  readonly kilograms: string;
  readonly squareMetres: string;
}

export function printedFigures(roll: Roll, materials: readonly Material[]): PrintedFigures {
  const { current } = convertRollQuantity(roll, materials);
  return {
    linearMetres: formatFixed(current.linearMetres, 0),
    kilograms: formatFixed(current.kilograms, 2),
    squareMetres: formatFixed(current.squareMetres, 1),
  };
}

/** The day a label names: the roll's arrival, or today for a freshly received batch. */
export const labelDate = (roll: Roll, today: Date | null): string => formatDate(today ?? roll.DateAdded);
