import type { MachineProfile, WorkingDie } from '../../records/reference';
import { roundHalfUp } from '../../ui/format';
import { webWidthFor } from '../../records/dieGeometry';
import { calculateJob, computeDiePrice, findExistingDies, findGapVariants, markupFromUnitPrice, quickSubtotal } from '../engine';
import type { GapVariant } from '../engine/diePicker';
import {
  NO_CALCULATION,
  colourLimitOf,
  defaultCalculatorForm,
  fitInkRows,
  type AppliedRow,
  type CalculationShown,
  type CalculatorForm,
} from './calculatorForm';
import { calculationBasis, calculationStatus } from './calculationStatus';
import type { LoadedForm } from './drafts/snapshot';
import type { ManagerReferences } from './managerReferences';

// The calculator's rules, apart from the screen: each takes the form (and
// what the last calculation left) and gives the next one, with a message for
// the user where the rule has one. The screen only wires them to its fields.

export interface CalculatorState {
  readonly form: CalculatorForm;
  readonly shown: CalculationShown;
}

export interface RuleOutcome {
  readonly state: CalculatorState;
  /** Shown in a message box; null when there is nothing to say. */
  readonly message: string | null;
}

const quiet = (state: CalculatorState): RuleOutcome => ({ state, message: null });

// ── Colours ────────────────────────────────────────────────────────────────

/** The most colours the press prints; 10 when the profile does not say. */
export const colourLimit = (profile: MachineProfile): number => colourLimitOf(profile.maxColors);

export const colourLimitMessage = (limit: number) => `Кількість фарб не може бути більшою, ніж вказано в профілі машини (${limit})!`;

/**
 * Sets the colour count within the press's limit, keeps exactly one ink row per
 * colour (new rows empty at 50 %) and raises the plates to at least the colours,
 * unless `plates` says the form's plate count is the one to keep (a draft
 * saved with fewer new plates than colours reuses the others).
 */
export function applyColourCount(
  form: CalculatorForm,
  count: number,
  profile: MachineProfile,
  plates: 'raise' | 'keep' = 'raise',
): { form: CalculatorForm; message: string | null } {
  const limit = colourLimit(profile);
  const colours = Math.max(0, Math.trunc(count) || 0);
  const kept = Math.min(colours, limit);
  return {
    form: {
      ...form,
      colorsCount: kept,
      inkRows: fitInkRows(form.inkRows, kept, limit),
      newClichesCount: plates === 'raise' ? Math.max(form.newClichesCount, kept) : form.newClichesCount,
    },
    message: colours > limit ? colourLimitMessage(limit) : null,
  };
}

/**
 * The form a draft, template or repeat order filled, taken into the calculator.
 * The colour count rule runs only when the load changed the count: a draft
 * with as many colours as the form keeps its own plate count. Parameters saved
 * whole keep theirs in any case; only the press's limit holds for them.
 */
export function takeLoadedForm(
  current: CalculatorForm,
  { form: next, asSaved }: LoadedForm,
  refs: ManagerReferences,
): { form: CalculatorForm; message: string | null } {
  const counted = asSaved
    ? applyColourCount(next, next.colorsCount, refs.profile, 'keep')
    : next.colorsCount === current.colorsCount
      ? { form: next, message: null }
      : applyColourCount(next, next.colorsCount, refs.profile);
  return { form: reviseForm(current, counted.form, refs), message: counted.message };
}

// ── Values that follow other fields ────────────────────────────────────────

const DIE_INPUTS = ['chkNewDie', 'selectedRaportId', 'lengthRepeat', 'gapRepeat', 'labelsAcross', 'heightFormat'] as const;
const WIDTH_INPUTS = ['labelsAcross', 'heightFormat', 'gapFormat'] as const;

/**
 * The new die's price and the material width, kept up whenever a field they
 * follow changed between `before` and `after`.
 */
export function reviseForm(before: CalculatorForm, after: CalculatorForm, refs: ManagerReferences): CalculatorForm {
  let next = after;
  if (DIE_INPUTS.some((key) => before[key] !== after[key])) {
    const diePrice = upkeptDiePrice(after, refs);
    if (diePrice !== after.diePrice) next = { ...next, diePrice };
  }
  if (WIDTH_INPUTS.some((key) => before[key] !== after[key]) && after.labelsAcross > 0 && after.heightFormat > 0) {
    next = { ...next, materialWebWidth: webWidthFor(after.heightFormat, after.labelsAcross, after.gapFormat) };
  }
  return next;
}

/** No new die costs nothing; a die that can't be priced yet keeps its last price. */
function upkeptDiePrice(form: CalculatorForm, refs: ManagerReferences): number {
  if (!form.chkNewDie) return 0;
  const repeatFound = refs.raports.some((raport) => String(raport.id) === form.selectedRaportId);
  if (repeatFound && form.lengthRepeat !== 0 && form.heightFormat !== 0 && form.labelsAcross !== 0) {
    return computeDiePrice(form, refs.raports);
  }
  return form.diePrice;
}

// ── Calculation and re-calculation ─────────────────────────────────────────

export const costExists = (shown: CalculationShown) => shown.lastCostPrice > 0;

/** The full calculation at a run length and markup; a refusal leaves the state as given. */
export function runCalculation(state: CalculatorState, refs: ManagerReferences, quantity: number, markup: number): RuleOutcome {
  const outcome = calculateJob(state.form, refs, quantity, markup);
  if (!outcome.ok) return { state, message: outcome.message };
  const { result } = outcome;
  const form = { ...state.form, materialWebWidth: result.webWidth, unitPrice: roundHalfUp(result.unitPrice, 4) };
  return quiet({
    form,
    shown: {
      lastCostPrice: result.costPrice,
      lastFinalPrice: result.finalPrice,
      description: result.description,
      materialNeeds: result.materialNeeds,
      totalMeters: result.totalMeters,
      basis: calculationBasis(form),
    },
  });
}

/** "РОЗРАХУВАТИ": the form's own run length and markup. */
export const calculate = (state: CalculatorState, refs: ManagerReferences): RuleOutcome =>
  runCalculation(state, refs, state.form.quantity, state.form.marginPercent);

/**
 * Before the figures go out: figures of an earlier form are worked out again
 * from the form as it is. A refusal leaves them stale, with its message.
 */
export const bringUpToDate = (state: CalculatorState, refs: ManagerReferences): RuleOutcome =>
  calculationStatus(state) === 'stale' ? calculate(state, refs) : quiet(state);

/**
 * Keeps the unit price at a run length: the markup is worked out from the cost
 * at that length. The shown markup is rounded, the calculation takes it whole.
 */
function keepUnitPrice(state: CalculatorState, refs: ManagerReferences, quantity: number): RuleOutcome {
  const cost = quickSubtotal(state.form, refs, quantity).costPrice;
  if (!(cost > 0)) return quiet(state);
  const markup = markupFromUnitPrice(state.form.unitPrice, quantity, cost);
  const form = { ...state.form, marginPercent: roundHalfUp(markup, 2) };
  return runCalculation({ ...state, form }, refs, quantity, markup);
}

/** Re-costs after a change of run length or of what is included, in the current pricing mode. */
function recost(state: CalculatorState, refs: ManagerReferences): RuleOutcome {
  const { form } = state;
  return form.pricingMode === 'price'
    ? keepUnitPrice(state, refs, form.quantity)
    : runCalculation(state, refs, form.quantity, form.marginPercent);
}

export function typeMarkup(state: CalculatorState, markup: number, refs: ManagerReferences): RuleOutcome {
  const next = { ...state, form: { ...state.form, marginPercent: markup, pricingMode: 'margin' as const } };
  if (!costExists(state.shown) || !(next.form.quantity > 0)) return quiet(next);
  return runCalculation(next, refs, next.form.quantity, markup);
}

export function typeUnitPrice(state: CalculatorState, unitPrice: number, refs: ManagerReferences): RuleOutcome {
  const form = { ...state.form, unitPrice, pricingMode: 'price' as const };
  if (!costExists(state.shown) || !(form.quantity > 0)) return quiet({ ...state, form });
  // The last cost belongs to another job: the markup comes from this one's cost.
  if (calculationStatus(state) === 'stale') return keepUnitPrice({ ...state, form }, refs, form.quantity);
  const markup = markupFromUnitPrice(unitPrice, form.quantity, state.shown.lastCostPrice);
  return runCalculation({ ...state, form: { ...form, marginPercent: roundHalfUp(markup, 2) } }, refs, form.quantity, markup);
}

export function typeQuantity(state: CalculatorState, quantity: number, refs: ManagerReferences): RuleOutcome {
  const next = { ...state, form: { ...state.form, quantity } };
  return costExists(state.shown) ? recost(next, refs) : quiet(next);
}

export type IncludeFlag = 'IncInks' | 'IncDie' | 'IncOrthotec' | 'IncCliche' | 'IncEnergy' | 'IncSlitter';

export function toggleInclude(state: CalculatorState, flag: IncludeFlag, refs: ManagerReferences): RuleOutcome {
  const form = { ...state.form, [flag]: !state.form[flag] };
  const next = { ...state, form };
  const costable = form.lengthRepeat > 0 && form.heightFormat > 0 && form.selectedRaportId !== '';
  return costExists(state.shown) && costable ? recost(next, refs) : quiet(next);
}

/** A price matrix row: its run length, markup, unit price and mode, then the calculation at the unrounded markup. */
export function applyMatrixRow(state: CalculatorState, row: AppliedRow, refs: ManagerReferences): RuleOutcome {
  const form: CalculatorForm = {
    ...state.form,
    quantity: row.quantity,
    marginPercent: roundHalfUp(row.markup, 2),
    unitPrice: roundHalfUp(row.unitPrice, 4),
    pricingMode: row.mode,
  };
  return runCalculation({ ...state, form }, refs, row.quantity, row.markup);
}

/** Why the price matrix can't open yet; null when it can. */
export const matrixBlocked = (form: CalculatorForm): string | null =>
  form.lengthRepeat > 0 && form.heightFormat > 0 && form.selectedRaportId !== '' ? null : 'Спочатку введіть розміри та оберіть рапорт!';

// ── Die picker ─────────────────────────────────────────────────────────────

export interface PickerResults {
  readonly existing: readonly WorkingDie[];
  readonly variants: readonly GapVariant[];
}

export const NO_PICKER_RESULTS: PickerResults = { existing: [], variants: [] };

const SHOWN_GAP_VARIANTS = 14;

/** "Підібрати штамп": back to a new die, with the dies on hand and the gap variants that fit. */
export function pickDie(
  form: CalculatorForm,
  refs: ManagerReferences,
): { message: string } | { form: CalculatorForm; results: PickerResults } {
  if (!(form.lengthRepeat > 0) || !(form.heightFormat > 0)) return { message: 'Введіть Довжину та Висоту етикетки!' };
  return {
    form: reviseForm(form, { ...form, existingDieInUse: false, chkNewDie: true }, refs),
    results: {
      existing: findExistingDies(form.lengthRepeat, form.heightFormat, refs.workingDies),
      variants: findGapVariants(form.lengthRepeat, refs.raports).slice(0, SHOWN_GAP_VARIANTS),
    },
  };
}

/** The die's layout becomes the job's; its repeat is chosen when the plant has one with its teeth. */
export function chooseExistingDie(form: CalculatorForm, die: WorkingDie, refs: ManagerReferences): CalculatorForm {
  const repeat = refs.raports.find((raport) => raport.z === die.z);
  return reviseForm(
    form,
    {
      ...form,
      existingDieInUse: true,
      chkNewDie: false,
      selectedExistingDieName: die.name || 'Наявний нож',
      lengthRepeat: die.lengthRepeat,
      heightFormat: die.heightFormat,
      gapRepeat: die.gapRepeat ?? 0,
      gapFormat: die.gapFormat ?? 0,
      labelsAcross: die.labelsAcross ?? 1,
      selectedRaportId: repeat ? String(repeat.id) : form.selectedRaportId,
    },
    refs,
  );
}

export function chooseGapVariant(form: CalculatorForm, variant: GapVariant, refs: ManagerReferences): CalculatorForm {
  return reviseForm(
    form,
    {
      ...form,
      existingDieInUse: false,
      chkNewDie: true,
      selectedExistingDieName: '',
      gapRepeat: variant.gap,
      selectedRaportId: String(variant.raportId),
    },
    refs,
  );
}

export const isExactFit = (die: WorkingDie, form: CalculatorForm) =>
  (die.lengthRepeat === form.lengthRepeat && die.heightFormat === form.heightFormat) ||
  (die.lengthRepeat === form.heightFormat && die.heightFormat === form.lengthRepeat);

// ── Clearing ───────────────────────────────────────────────────────────────

/**
 * "ОЧИСТИТИ ФОРМУ": the job and its price start afresh; the shipping date,
 * the finishing materials, slitting and winding, the include flags and the
 * material width stay as the manager set them.
 */
const CLEARED_FIELDS = [
  'selectedClient',
  'orderName',
  'material1Id',
  'material2Id',
  'coldFoilId',
  'foil2Id',
  'boppId',
  'bopetId',
  'quantity',
  'colorsCount',
  'newClichesCount',
  'inkRows',
  'selectedRaportId',
  'lengthRepeat',
  'gapRepeat',
  'heightFormat',
  'gapFormat',
  'labelsAcross',
  'chkNewDie',
  'existingDieInUse',
  'selectedExistingDieName',
  'diePrice',
  'chkOrthotecCongreve',
  'chkOrthotecScreen',
  'chkOrthotecHotFoil',
  'marginPercent',
  'unitPrice',
  'pricingMode',
] as const satisfies readonly (keyof CalculatorForm)[];

export function clearCalculator(form: CalculatorForm): CalculatorState {
  const fresh = defaultCalculatorForm();
  const cleared = Object.fromEntries(CLEARED_FIELDS.map((key) => [key, fresh[key]])) as Partial<CalculatorForm>;
  return { form: { ...form, ...cleared }, shown: NO_CALCULATION };
}
