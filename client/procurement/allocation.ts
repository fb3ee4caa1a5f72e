import { formatFixed, formatMoney, formatPlain, formatUkrainian, roundHalfUp } from '../ui/format';
import type { SubstituteCandidate, SubstituteOffer, Substitution } from '../records/procurement';

// How the metres of a substitution are spread over the substitute materials.
// An allocation maps a material id to the linear metres taken from it; an
// entry of 0 counts as none.

export type Allocation = ReadonlyMap<number, number>;

// Sums of typed decimals carry binary noise (0.1 + 0.2); totals are compared
// and shown as the decimals people typed.
const SUM_DECIMALS = 6;

/** The metres of an allocation in total, without the noise of binary sums. */
export function allocatedMetres(allocation: Allocation, except?: number): number {
  let sum = 0;
  for (const [materialId, metres] of allocation) if (materialId !== except) sum += metres;
  return roundHalfUp(sum, SUM_DECIMALS);
}

/**
 * The automatic pick: whole small remainders first. Candidates are taken by
 * free stock, smallest first, and one is taken whole when it fits in what is
 * still needed; a candidate is never split, so a larger one is left for the
 * user (its quick button completes the need).
 */
export function autoPick(offer: SubstituteOffer): Allocation {
  const bySize = offer.Candidates.map((candidate, order) => ({ candidate, order })).sort(
    (a, b) => a.candidate.AvailableMeters - b.candidate.AvailableMeters || a.order - b.order,
  );
  const allocation = new Map<number, number>();
  let allocated = 0;
  for (const { candidate } of bySize) {
    if (candidate.MaterialId === null || candidate.AvailableMeters <= 0) continue;
    const remaining = offer.OriginalMeters - allocated;
    if (remaining <= 0) break;
    if (candidate.AvailableMeters <= remaining) {
      allocation.set(candidate.MaterialId, candidate.AvailableMeters);
      allocated += candidate.AvailableMeters;
    }
  }
  return allocation;
}

export interface QuickButton {
  readonly label: 'Доповнити' | 'Вся';
  /** The allocation a press gives this candidate. */
  readonly next: number;
}

/**
 * A candidate's quick button: it completes the need from this material when
 * the material has more than is missing, else takes all its free stock; a
 * second press takes the allocation back.
 */
export function quickButton(candidate: SubstituteCandidate, allocation: Allocation, originalMeters: number): QuickButton {
  const id = candidate.MaterialId;
  const own = id === null ? 0 : (allocation.get(id) ?? 0);
  const need = Math.max(0, roundHalfUp(originalMeters - allocatedMetres(allocation, id ?? undefined), SUM_DECIMALS));
  const free = Math.max(0, candidate.AvailableMeters);
  const cover = Math.min(need, free);
  return {
    label: need > 0 && free > need ? 'Доповнити' : 'Вся',
    next: cover > 0 && Math.abs(own - cover) < 0.001 ? 0 : cover,
  };
}

export type Tone = 'green' | 'amber' | 'red';

export interface Totals {
  readonly needed: string;
  readonly allocated: { readonly text: string; readonly tone: Tone };
  readonly difference: { readonly text: string; readonly tone: Tone };
  readonly donorCost: string;
  readonly overpay: { readonly text: string; readonly tone: Tone };
  /** Metres still to allocate, or null when none remain. */
  readonly remaining: string | null;
}

const metres = (value: number) => `${formatUkrainian(value)} м.п.`;

/** The totals line of the dialog for an offer and an allocation. */
export function substitutionTotals(offer: SubstituteOffer, allocation: Allocation): Totals {
  const needed = offer.OriginalMeters;
  const cost = offer.OriginalCost;
  const allocated = allocatedMetres(allocation);
  const difference = roundHalfUp(needed - allocated, SUM_DECIMALS);

  let donor = 0;
  if (needed !== 0) {
    for (const candidate of offer.Candidates) {
      const taken = candidate.MaterialId === null ? 0 : (allocation.get(candidate.MaterialId) ?? 0);
      donor += taken * (candidate.EstimatedCost / needed);
    }
  }
  const base = needed === 0 ? 0 : (allocated / needed) * cost;
  const overpay = donor - base;
  const percentage = base === 0 ? 0 : (overpay / base) * 100;

  return {
    needed: metres(needed),
    allocated: { text: metres(allocated), tone: difference === 0 ? 'green' : 'amber' },
    difference:
      difference > 0
        ? { text: `+${metres(difference)}`, tone: 'red' }
        : difference < 0
          ? { text: `${formatUkrainian(difference)} (надлишок) м.п.`, tone: 'amber' }
          : { text: '0 м.п.', tone: 'green' },
    donorCost: `${formatMoney(donor)} ₴`,
    // Only a dearer substitute is an overpayment; a cheaper one reads as none.
    // The whole text keeps the decimal point of its fixed "0.00 ₴ (0%)".
    overpay:
      roundHalfUp(overpay, 2) > 0
        ? { text: `+${formatFixed(overpay, 2)} ₴ (${formatFixed(percentage, 2)}%)`, tone: 'red' }
        : { text: '0.00 ₴ (0%)', tone: 'green' },
    remaining: difference > 0 ? formatUkrainian(difference) : null,
  };
}

/** The lines a substitution sends: every material with metres allocated, by ascending id. */
export function substitutionLines(allocation: Allocation): Substitution[] {
  return [...allocation]
    .filter(([, allocatedMeters]) => allocatedMeters > 0)
    .sort(([a], [b]) => a - b)
    .map(([materialId, allocatedMeters]) => ({ materialId, allocatedMeters }));
}

/**
 * What to ask before sending: a total short of the need by more than one per
 * cent, or over it, is asked about; null when nothing needs asking.
 */
export function confirmationQuestion(lines: readonly Substitution[], needed: number): string | null {
  let sum = 0;
  for (const line of lines) sum += line.allocatedMeters;
  const total = roundHalfUp(sum, SUM_DECIMALS);
  if (total < 0.99 * needed) {
    return `Ви виділили тільки ${formatPlain(total)} м.п. із необхідних ${formatPlain(needed)} м.п. Продовжити?`;
  }
  if (total > needed) {
    const excess = roundHalfUp(total - needed, 2);
    return `Ви виділили на ${formatPlain(excess)} м.п. більше, ніж необхідно (${formatPlain(total)} м.п. замість ${formatPlain(needed)} м.п.). Продовжити?`;
  }
  return null;
}
