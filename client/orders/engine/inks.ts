// Flexo inks, one row per printing section.

import type { Job, PressConstants } from './inputs';
import { num, text } from './inputs';
import type { Directory } from './lookup';
import { money, sumCosts } from './money';

/** Price of an ink nobody has chosen yet, euros per kg. */
const DEFAULT_INK_EURO_PER_KG = 20;
/** Anilox volume assumed when none is chosen, cm³/m². */
const DEFAULT_ANILOX_VOLUME = 5;
/** Share of the anilox's volume that reaches the web. */
const TRANSFER_FACTOR = 0.35;
export const UNNAMED_INK = 'Фарба для розрахунку';

export interface InkLine {
  inkId: number;
  inkName: string;
  kg: number;
  cost: number;
}

export interface InksCosting {
  lines: InkLine[];
  cost: number;
}

/** Null when nothing is printed: no rows, or no labels. */
export function costInks(job: Job, quantity: number, printedArea: number, press: PressConstants, directory: Directory): InksCosting | null {
  if (job.inkRows.length === 0 || !(quantity > 0)) return null;
  const lines: InkLine[] = [];
  for (const row of job.inkRows) {
    const ink = directory.material(row.inkId);
    const anilox = directory.anilox(row.aniloxId);
    const price = ink ? num(ink.pricePerUnit) : DEFAULT_INK_EURO_PER_KG * press.euroRate;
    const volume = anilox ? num(anilox.volume) : DEFAULT_ANILOX_VOLUME;
    const kg = (printedArea * volume * TRANSFER_FACTOR * row.coverage) / 100 / 1000;
    const cost = money(kg * price);
    lines.push({ inkId: ink ? num(ink.id) : 0, inkName: ink ? text(ink.name) : UNNAMED_INK, kg, cost });
  }
  return { lines, cost: sumCosts(lines) };
}
