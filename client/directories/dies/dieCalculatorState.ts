import type { PrintRepeat } from '../../records/dieGeometry';
import { formatEntry } from '../../ui/format';
import { parseDecimal } from '../../ui/numberEntry';
import { computeDieLayout, dieVariantName, lanesOf, sideGapOf, type DieVariant } from './dieLayout';

// The die calculator's inputs, kept as typed text while the section is open.
// Editing the size inputs or a change of the print repeats reruns the layout
// rule, which overwrites the material width and the name; a width or a name
// typed by hand lasts until the next such change.

export interface DieCalculatorInputs {
  readonly length: string;
  readonly height: string;
  readonly lanes: string;
  readonly sideGap: string;
  readonly materialWidth: string;
  readonly note: string;
  readonly name: string;
}

export interface DieCalculatorState {
  readonly inputs: DieCalculatorInputs;
  readonly repeats: readonly PrintRepeat[];
  readonly variants: readonly DieVariant[];
  readonly selected: number | null;
}

export type DieCalculatorAction =
  | { readonly type: 'edit'; readonly field: keyof DieCalculatorInputs; readonly value: string }
  | { readonly type: 'select'; readonly index: number }
  | { readonly type: 'repeats'; readonly repeats: readonly PrintRepeat[] }
  | { readonly type: 'reset' };

const START_INPUTS: DieCalculatorInputs = {
  length: '',
  height: '',
  lanes: '1',
  sideGap: '3',
  materialWidth: '',
  note: '',
  name: '',
};

export function initialDieCalculatorState(repeats: readonly PrintRepeat[] = []): DieCalculatorState {
  return rerunLayout({ inputs: START_INPUTS, repeats, variants: [], selected: null });
}

export function selectedVariant(state: DieCalculatorState): DieVariant | null {
  return state.selected === null ? null : (state.variants[state.selected] ?? null);
}

function withName(state: DieCalculatorState): DieCalculatorState {
  const { length, height, note } = state.inputs;
  return { ...state, inputs: { ...state.inputs, name: dieVariantName(selectedVariant(state), length, height, note) } };
}

function rerunLayout(state: DieCalculatorState): DieCalculatorState {
  const { variants, materialWidth } = computeDieLayout(state.inputs, state.repeats);
  const inputs = materialWidth === null ? state.inputs : { ...state.inputs, materialWidth: formatEntry(materialWidth) };
  return withName({ ...state, inputs, variants, selected: variants.length > 0 ? 0 : null });
}

function sameRepeats(a: readonly PrintRepeat[], b: readonly PrintRepeat[]): boolean {
  return a.length === b.length && a.every((repeat, i) => repeat.z === b[i].z && repeat.repeatLength === b[i].repeatLength);
}

const LAYOUT_INPUTS = new Set<keyof DieCalculatorInputs>(['length', 'height', 'lanes', 'sideGap']);

export function dieCalculatorReducer(state: DieCalculatorState, action: DieCalculatorAction): DieCalculatorState {
  switch (action.type) {
    case 'edit': {
      const next = { ...state, inputs: { ...state.inputs, [action.field]: action.value } };
      if (LAYOUT_INPUTS.has(action.field)) return rerunLayout(next);
      return action.field === 'note' ? withName(next) : next;
    }
    case 'select':
      return action.index >= 0 && action.index < state.variants.length ? withName({ ...state, selected: action.index }) : state;
    case 'repeats':
      // Every reload of the dies list brings the repeats again; the same
      // repeats are no change, and rerunning would overwrite typed input.
      return sameRepeats(state.repeats, action.repeats) ? state : rerunLayout({ ...state, repeats: action.repeats });
    case 'reset':
      return initialDieCalculatorState(state.repeats);
  }
}

/** The die the calculator saves for its selected variant; null without a selection. */
export function computedDieRecord(state: DieCalculatorState, kind: 'working' | 'calculated'): Record<string, unknown> | null {
  const variant = selectedVariant(state);
  if (!variant) return null;
  const { inputs } = state;
  const typedWidth = parseDecimal(inputs.materialWidth);
  const record: Record<string, unknown> = {
    name: inputs.name,
    z: variant.z,
    lengthRepeat: parseDecimal(inputs.length) ?? 0,
    heightFormat: parseDecimal(inputs.height) ?? 0,
    labelsAround: variant.labelsAround,
    labelsAcross: lanesOf(inputs.lanes),
    gapRepeat: variant.gap,
    gapFormat: sideGapOf(inputs.sideGap),
    webWidth: typedWidth === null || typedWidth === 0 ? variant.materialWidth : typedWidth,
    orderName: inputs.note,
  };
  if (kind === 'working') record.imageBase64 = '';
  return record;
}
