import { formatPlain } from '../../ui/format';

// The fixed-format description of a die that people paste into mail and
// order notes for the die maker.

export interface DescribedDie {
  readonly name?: unknown;
  readonly z?: unknown;
  readonly lengthRepeat?: unknown;
  readonly heightFormat?: unknown;
  readonly labelsAround?: unknown;
  readonly labelsAcross?: unknown;
  readonly gapRepeat?: unknown;
  readonly gapFormat?: unknown;
  readonly webWidth?: unknown;
  readonly orderName?: unknown;
}

const DASH = '—';
/** Metallised material is this much wider than the plain web. */
export const METALLISATION_EXTRA_MM = 5;

/** Empty, null and 0 read as "—"; numbers as plain decimals without trailing zeros. */
function shown(value: unknown): string {
  if (value === undefined || value === null || value === '' || value === 0) return DASH;
  if (typeof value === 'number') return formatPlain(value);
  return String(value);
}

/** `webWidth` + 5 as a number, or null when there is no width to add to. */
export function metallisedWidth(webWidth: unknown): number | null {
  const width = typeof webWidth === 'number' ? webWidth : typeof webWidth === 'string' && webWidth.trim() !== '' ? Number(webWidth) : NaN;
  return Number.isFinite(width) && width !== 0 ? width + METALLISATION_EXTRA_MM : null;
}

export function dieDescriptionText(die: DescribedDie): string {
  return [
    `Ніж/Штанець: ${shown(die.name)}`,
    '-'.repeat(50),
    `• Параметр Z: ${shown(die.z)}`,
    `• Довжина по рапорту: ${shown(die.lengthRepeat)} мм`,
    `• Висота по формату: ${shown(die.heightFormat)} мм`,
    `• Етикеток по рапорту: ${shown(die.labelsAround)} шт.`,
    `• Кількість струмків: ${shown(die.labelsAcross)} шт.`,
    `• Зазор по рапорту: ${shown(die.gapRepeat)} мм`,
    `• Зазор по формату: ${shown(die.gapFormat)} мм`,
    `• Формат матеріалу БЕЗ металізації: ${shown(die.webWidth)} мм`,
    `• Формат матеріалу З МЕТАЛІЗАЦІЄЮ: ${shown(metallisedWidth(die.webWidth))} мм`,
    `• Примітка / Замовлення: ${shown(die.orderName)}`,
  ].join('\n');
}
