import type { PressConstants } from './inputs';
import { money } from './money';

/** Above this many colours the make-ready takes longer. */
const QUICK_MAKE_READY_MAX_COLORS = 5;

export interface PrintEnergyCosting {
  makeReadyMinutes: number;
  printMinutes: number;
  cost: number;
}

/** The press idles through make-ready; while printing, each colour's lamp adds its power. */
export function costPrintEnergy(colorsCount: number, totalMeters: number, press: PressConstants): PrintEnergyCosting {
  const makeReadyMinutes = colorsCount <= QUICK_MAKE_READY_MAX_COLORS ? 60 : 90;
  const printMinutes = totalMeters / press.printSpeedMMin;
  const kwh = (makeReadyMinutes / 60) * press.idlePowerKw + (printMinutes / 60) * (press.idlePowerKw + colorsCount * press.lampPowerKw);
  return { makeReadyMinutes, printMinutes, cost: money(kwh * press.electricityPriceKwh) };
}
