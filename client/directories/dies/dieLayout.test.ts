import { describe, expect, it } from 'vitest';
import { computeDieLayout, dieVariantName } from './dieLayout';
import { computedDieRecord, dieCalculatorReducer, initialDieCalculatorState, type DieCalculatorState } from './dieCalculatorState';

const z88 = { z: 88, repeatLength: 279.4 };
const input = (length: string, height: string, lanes = '1', sideGap = '3') => ({ length, height, lanes, sideGap });

describe('die layout rule', () => {
  it('finds the one variant of z88 for a 46 × 80 label and names it', () => {
    const { variants, materialWidth } = computeDieLayout(input('46', '80'), [z88]);
    // k = 4 gives 23.85 and k = 6 gives 0.57, both outside 2..15
    expect(variants).toEqual([{ z: 88, repeatLength: 279.4, labelsAround: 5, gap: 9.88, materialWidth: 95 }]);
    expect(materialWidth).toBe(95);
    expect(dieVariantName(variants[0], '46', '80', '')).toBe('z88 46x80');
    expect(dieVariantName(variants[0], '46.5', 'abc', 'ТОВ Лан')).toBe('z88 46.5x0 ТОВ Лан');
    expect(dieVariantName(null, '46', '80', 'x')).toBe('');
  });

  it.each([
    ['77', '3', '3', 250], // (77 + 3) × 3 − 3 + 15 = 252 → 250
    ['20.7', '3', '2.7', 85], // 82.5 goes up, decimal arithmetic
  ])('material width for H %s, %s lanes, gap %s is %d', (height, lanes, gap, width) => {
    expect(computeDieLayout(input('46', height, lanes, gap), [z88]).materialWidth).toBe(width);
  });

  it('reads lanes 0 or text as one lane and a bad side gap as none', () => {
    expect(computeDieLayout(input('46', '80', '0', 'x'), [z88]).materialWidth).toBe(95); // 80 + 15
    expect(computeDieLayout(input('46', '80', 'abc', '3'), [z88]).materialWidth).toBe(95);
  });

  it.each([
    ['no repeats', input('46', '80'), []],
    ['length not a number', input('abc', '80'), [z88]],
    ['height zero', input('46', '0'), [z88]],
  ])('gives nothing and keeps the width with %s', (_, given, repeats) => {
    expect(computeDieLayout(given, repeats)).toEqual({ variants: [], materialWidth: null });
  });

  it('sorts variants by Z, equal Z keeping repeat order then k', () => {
    const repeats = [
      { z: 100, repeatLength: 317.5 },
      { z: 64, repeatLength: 203.2 },
      { z: 64, repeatLength: 200 },
    ];
    const order = computeDieLayout(input('30', '50'), repeats).variants.map((v) => [v.z, v.repeatLength, v.labelsAround]);
    expect(order).toEqual([
      [64, 203.2, 5],
      [64, 203.2, 6],
      [64, 200, 5],
      [64, 200, 6],
      [100, 317.5, 8],
      [100, 317.5, 9],
    ]);
  });
});

describe('die calculator inputs', () => {
  const edit = (state: DieCalculatorState, field: Parameters<typeof dieCalculatorReducer>[1] & { type: 'edit' }) =>
    dieCalculatorReducer(state, field);
  const start = () => initialDieCalculatorState([z88]);
  const typed = (state: DieCalculatorState, values: Record<string, string>) =>
    Object.entries(values).reduce((s, [field, value]) => edit(s, { type: 'edit', field: field as never, value }), state);

  it('fills width and name from the size, keeps a hand-typed width until the size changes again', () => {
    let state = typed(start(), { length: '46', height: '80' });
    expect(state.inputs.materialWidth).toBe('95');
    expect(state.inputs.name).toBe('z88 46x80');
    state = typed(state, { materialWidth: '100', note: 'Лан' });
    expect(state.inputs).toMatchObject({ materialWidth: '100', name: 'z88 46x80 Лан' });
    state = typed(state, { name: 'свій ніж' });
    expect(state.inputs.name).toBe('свій ніж');
    state = typed(state, { lanes: '2' });
    expect(state.inputs).toMatchObject({ materialWidth: '180', name: 'z88 46x80 Лан' });
  });

  it('empties the name but keeps the width when the size stops giving variants', () => {
    const state = typed(start(), { length: '46', height: '80', materialWidth: '120' });
    const cleared = typed(state, { length: '' });
    expect(cleared.variants).toEqual([]);
    expect(cleared.selected).toBeNull();
    expect(cleared.inputs).toMatchObject({ materialWidth: '120', name: '' });
    expect(computedDieRecord(cleared, 'working')).toBeNull();
  });

  it('keeps a typed width and name when the same repeats come with a reload, reruns when they change', () => {
    const z77 = { z: 77, repeatLength: 244.475 };
    const state = typed(start(), { length: '46', height: '80', materialWidth: '100', name: 'свій ніж' });
    const reloaded = dieCalculatorReducer(state, { type: 'repeats', repeats: [{ ...z88 }] });
    expect(reloaded.inputs).toMatchObject({ materialWidth: '100', name: 'свій ніж' });
    const changed = dieCalculatorReducer(reloaded, { type: 'repeats', repeats: [z88, z77] });
    expect(changed.inputs).toMatchObject({ materialWidth: '95', name: 'z77 46x80' });
    expect(changed.variants.map((v) => [v.z, v.gap])).toEqual([
      [77, 2.9],
      [88, 9.88],
    ]);
  });

  it('reruns when the print repeats arrive and resets to the starting inputs', () => {
    let state = typed(initialDieCalculatorState(), { length: '46', height: '80' });
    expect(state.variants).toEqual([]);
    state = dieCalculatorReducer(state, { type: 'repeats', repeats: [z88] });
    expect(state.inputs.name).toBe('z88 46x80');
    state = dieCalculatorReducer(state, { type: 'reset' });
    expect(state.inputs).toEqual({ length: '', height: '', lanes: '1', sideGap: '3', materialWidth: '', note: '', name: '' });
    expect(state.repeats).toEqual([z88]);
  });

  it('builds the saved die from the selected variant, with the fallbacks', () => {
    const state = typed(start(), { length: '46', height: '80', note: 'Лан', lanes: '0', sideGap: 'x' });
    expect(computedDieRecord(typed(state, { materialWidth: '0' }), 'working')).toEqual({
      name: 'z88 46x80 Лан',
      z: 88,
      lengthRepeat: 46,
      heightFormat: 80,
      labelsAround: 5,
      labelsAcross: 1,
      gapRepeat: 9.88,
      gapFormat: 0,
      webWidth: 95,
      orderName: 'Лан',
      imageBase64: '',
    });
    const calculated = computedDieRecord(typed(state, { materialWidth: '101.5' }), 'calculated');
    expect(calculated).toMatchObject({ webWidth: 101.5 });
    expect(calculated).not.toHaveProperty('imageBase64');
  });
});
