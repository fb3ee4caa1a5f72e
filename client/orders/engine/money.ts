import { roundHalfUp } from '../../ui/format';

/** An amount in hryvnias, rounded half upwards to kopecks. */
export const money = (amount: number): number => roundHalfUp(amount, 2);

/**
 * Whole kopecks of an amount already rounded to kopecks. Sums of costs are
 * counted in kopecks: adding binary fractions drifts (0.1 + 0.2 ≠ 0.3), which
 * could tip a later half-up rounding of the price, while whole kopecks add
 * exactly.
 */
export const kopecks = (amount: number): number => Math.round(amount * 100);

/** The exact sum of the costs of some lines, each already rounded to kopecks. */
export function sumCosts(lines: readonly { cost: number }[]): number {
  let total = 0;
  for (const line of lines) total += kopecks(line.cost);
  return total / 100;
}
