import { describe, expect, it } from 'vitest';
import { FIELD_MESSAGES, choiceEntries, fieldProblem, fieldText, readNumber, type FieldSpec } from './formFields';

const field = (kind: FieldSpec['kind'], required = false) => ({ key: 'f', label: 'F', kind, required }) as FieldSpec;

describe('form field checks', () => {
  it.each([
    ['text', true, '', FIELD_MESSAGES.required],
    ['text', true, '   ', FIELD_MESSAGES.required],
    ['text', false, '', null],
    ['whole', true, '00125', null],
    ['whole', true, '1.5', FIELD_MESSAGES.whole],
    ['whole', false, '12a', FIELD_MESSAGES.whole],
    ['decimal', true, '4,5', null],
    ['decimal', true, '-0.5', null],
    ['decimal', true, '4.5.1', FIELD_MESSAGES.decimal],
    ['mass', false, '0.085', null],
    ['mass', false, '0,0805', FIELD_MESSAGES.mass],
    ['mass', false, '', null],
    ['email', false, '', null],
    ['email', false, 'buh@lan.ua', null],
    ['email', false, 'buh@lan', FIELD_MESSAGES.email],
    ['email', false, 'buh lan@x.ua', FIELD_MESSAGES.email],
  ] as const)('%s (required %s) with "%s" gives %j', (kind, required, text, problem) => {
    expect(fieldProblem(field(kind, required), text)).toBe(problem);
  });

  it('requires a category only while it is typed as free text', () => {
    expect(fieldProblem(field('category'), '', false)).toBeNull();
    expect(fieldProblem(field('category'), '', true)).toBe(FIELD_MESSAGES.required);
  });

  it('reads numbers as typed and shows a stored zero', () => {
    expect(readNumber('whole', '00125')).toBe(125);
    expect(readNumber('decimal', '4,5')).toBe(4.5);
    expect(readNumber('decimal', ' ')).toBe('empty');
    expect(readNumber('whole', '4.')).toBeUndefined();
    expect([fieldText(0), fieldText(null), fieldText(1e-7), fieldText('a')]).toEqual(['0', '', '0.0000001', 'a']);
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
