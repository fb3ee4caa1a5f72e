// Exact decimal arithmetic for figures that are rounded at a half: sizes,
// gaps and money are decimals, and in binary fractions a sum like
// 23.4 × 3 − 2.7 + 15 lands just below 82.5 and rounds the wrong way.
//
// A number is read as its shortest decimal text (20.7 is 20.7, not the
// binary 20.699999999999999289…), then added, subtracted and multiplied
// exactly. The only rounding is the one asked for.

import Big, { type BigConstructor } from 'big.js';

// Own constructors, so that no setting made on the shared one elsewhere
// reaches these figures. Big rounds a division at its constructor's number
// of decimals, hence one constructor per number of decimals.
const Exact = Big();
const dividers: BigConstructor[] = [];

function divider(decimals: number): BigConstructor {
  let constructor = dividers[decimals];
  if (!constructor) {
    constructor = Big();
    constructor.DP = decimals;
    dividers[decimals] = constructor;
  }
  return constructor;
}

export type Decimal = Big;

/** The value as a decimal; a value that is not a finite number counts as 0, as in the number forms. */
export const decimal = (value: number): Decimal => new Exact(Number.isFinite(value) ? value : 0);

/** ⌊a ÷ b⌋ for b > 0, exactly: the remainder is taken away before dividing. */
function floorQuotient(a: Decimal, b: Decimal): Decimal {
  let remainder = a.mod(b);
  if (remainder.lt(0)) remainder = remainder.plus(b);
  return a.minus(remainder).div(b);
}

/**
 * a ÷ b for b ≠ 0, rounded half upwards at `decimals` (0 to 20), exactly:
 * a quotient on a half goes up whatever its sign (2.5 → 3, −2.5 → −2), as
 * the number forms round.
 */
export function roundedQuotient(a: Decimal, b: Decimal | number, decimals: number): Decimal {
  let dividend = a;
  let divisor = typeof b === 'number' ? decimal(b) : b;
  if (divisor.s < 0) [dividend, divisor] = [dividend.neg(), divisor.neg()];
  // Big's division rounds a half away from zero, which is upwards for a
  // quotient above zero; it works out one digit beyond the last kept, so the
  // rounding is exact.
  if (dividend.s > 0) return new Exact(new (divider(decimals))(dividend).div(divisor));
  // At or below zero a half goes towards zero: ⌊a·10ᵈ ÷ b + ½⌋ ÷ 10ᵈ.
  const scale = 10 ** decimals;
  return floorQuotient(dividend.times(2 * scale).plus(divisor), divisor.times(2)).div(scale);
}

/**
 * A binary approximation rounded half upwards to a whole number; null when
 * it lies within `margin` of a half, where its error could tip the rounding
 * and the exact decimal must decide. Rounding in binary where it is safe
 * keeps the costing engine quick.
 */
export function wholeUnlessNearHalf(approximate: number, margin: number): number | null {
  return Math.abs(approximate - Math.floor(approximate) - 0.5) > margin ? Math.floor(approximate + 0.5) + 0 : null;
}

/** The double nearest to the decimal, for further arithmetic and the number forms; never −0. */
export const toNumber = (value: Decimal): number => value.toNumber() + 0;
