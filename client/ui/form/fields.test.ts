import { describe, expect, it } from 'vitest';
import { NUMBER_MESSAGES } from '../numberEntry';
import { FIELD_MESSAGES, choiceEntries, fieldProblem, fieldText, type FieldSpec } from './fields';

const field = (kind: FieldSpec['kind'], required = false) => ({ key: 'f', label: 'F', kind, required }) as FieldSpec;

describe('form field checks', () => {
  it.each([
    ['text', true, '', FIELD_MESSAGES.required],
    ['text', true, '   ', FIELD_MESSAGES.required],
    ['text', false, '', null],
    ['whole', true, '00125', null],
    ['whole', true, '1.5', NUMBER_MESSAGES.notWhole],
    ['whole', true, '', FIELD_MESSAGES.required],
    ['whole', false, '12a', NUMBER_MESSAGES.notWhole],
    ['decimal', true, '4,5', null],
    ['decimal', true, '-0.5', null],
    ['decimal', true, '4.5.1', NUMBER_MESSAGES.notANumber],
    ['mass', false, '0.085', null],
    ['mass', false, '0,0805', NUMBER_MESSAGES.tooManyDecimals(3)],
    ['mass', false, '', null],
    ['email', false, '', null],
    ['email', false, 'buh@lan.ua', null],
    ['email', false, 'buh@lan', FIELD_MESSAGES.email],
    ['email', false, 'buh lan@x.ua', FIELD_MESSAGES.email],
  ] as const)('%s (required %s) with "%s" gives %j', (kind, required, text, problem) => {
    expect(fieldProblem(field(kind, required), text)).toBe(problem);
  });

  it('requires a chosen-or-typed name only while it is typed', () => {
    expect(fieldProblem(field('chooseOrType'), '', false)).toBeNull();
    expect(fieldProblem(field('chooseOrType'), '', true)).toBe(FIELD_MESSAGES.required);
  });

  it('shows a stored number as a field shows it, a stored zero included', () => {
    expect([fieldText(0), fieldText(null), fieldText(4.5), fieldText(1.5e-5), fieldText('a')]).toEqual(['0', '', '4,5', '0,000015', 'a']);
  });

  const UNITS = [
    { label: 'кв. метри (м.кв)', value: 'м.кв' },
    { label: 'кілограми (кг)', value: 'кг' },
  ];
  it.each([
    ['кг', UNITS],
    [null, [{ label: '', value: null }, ...UNITS]],
    ['', [{ label: '', value: '' }, ...UNITS]],
    ['бухта', [...UNITS, { label: 'бухта', value: 'бухта' }]],
  ])('a drop-down holding %j offers %j', (value, entries) => {
    expect(choiceEntries(UNITS, value)).toEqual(entries);
  });
});
