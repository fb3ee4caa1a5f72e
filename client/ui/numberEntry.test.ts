import { describe, expect, it } from 'vitest';
import { NUMBER_MESSAGES, numberProblem, parseWhole, readNumber, refusedWhileTyping, type NumberRules } from './numberEntry';

describe('the one number entry', () => {
  it.each([
    ['12,5', 12.5],
    ['12.5', 12.5],
    ['  12,5 ', 12.5],
    [',5', 0.5],
    ['12,', 12],
    ['-0,5', -0.5],
    ['\u22123', -3],
    ['+7', 7],
    ['00125', 125],
    ['1 250', 1250],
    ['1\u00a0250,75', 1250.75],
    ['1\u202f250\u202f000', 1250000],
  ])('"%s" reads as %s', (text, value) => {
    expect(readNumber(text)).toEqual({ kind: 'number', value });
  });

  it.each([
    ['12,5x', false],
    ['abc', false],
    ['1,2,3', false],
    ['1.250,5', false],
    ['12 5', false],
    ['1 2500', false],
    ['1e3', false],
    ['Infinity', false],
    ['0x1A', false],
    ['-', true],
    [',', true],
    ['-,', true],
  ])('"%s" is not one number (still unfinished: %s)', (text, unfinished) => {
    expect(readNumber(text)).toEqual({ kind: 'invalid', unfinished });
  });

  it('reads blanks alone as empty', () => {
    expect(readNumber(' \u00a0 ')).toEqual({ kind: 'empty' });
  });

  it.each([
    ['1 000', 1000],
    ['4,', null],
    ['4,0', null],
    ['4,5', null],
  ])('whole "%s" → %s', (text, value) => {
    expect(parseWhole(text)).toBe(value);
  });

  const quantity: NumberRules = { required: true, min: 0.001, max: 946 };
  it.each([
    [quantity, '', NUMBER_MESSAGES.required],
    [quantity, '0', 'Значення має бути не менше 0,001'],
    [quantity, '946,5', 'Значення має бути не більше 946'],
    [quantity, '946', null],
    [quantity, '12,5 м', NUMBER_MESSAGES.notANumber],
    [{ whole: true }, '2,5', NUMBER_MESSAGES.notWhole],
    [{ whole: true }, 'два', NUMBER_MESSAGES.notWhole],
    [{ whole: true }, '', null],
    [{ maxDecimals: 3 }, '0,0805', NUMBER_MESSAGES.tooManyDecimals(3)],
  ] as const)('%j refuses "%s" with %j', (rules, text, problem) => {
    expect(numberProblem(text, rules)).toBe(problem);
  });

  // What is told at once: a text that cannot become a number; bounds only once the field is left.
  it.each([
    ['12,5x', {}, true],
    ['-', {}, false],
    ['0', { min: 1 }, false],
    ['2,5', { whole: true }, true],
    ['2,', { whole: true }, false],
  ] as const)('"%s" with %j is told while typing: %s', (text, rules, told) => {
    expect(refusedWhileTyping(text, rules)).toBe(told);
  });
});
