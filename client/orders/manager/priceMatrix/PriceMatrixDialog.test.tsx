import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { exampleJob, exampleRefs } from '../../engine/exampleJob';
import { defaultCalculatorForm } from '../calculatorForm';
import type { ManagerReferences } from '../managerReferences';
import { PriceMatrixDialog } from './PriceMatrixDialog';

const FORM = { ...defaultCalculatorForm(), ...exampleJob() };
const { raports, materials, aniloxes } = exampleRefs();
const REFS = { profile: null, clients: [], raports, workingDies: [], materials, aniloxes } as unknown as ManagerReferences;

const table = (name: string) => screen.getByRole('table', { name });
const row = (tableName: string, index: number) => within(table(tableName)).getAllByRole('row')[index + 1];
const BY_MARKUP = '1. Стандартний розрахунок (від Націнки)';
const BY_PRICE = '2. Підбір маржинальності (від Ціни продажу)';

describe('the price matrix dialog', () => {
  it('shares a run length’s entry between the tables and applies a wished price', async () => {
    const onApply = vi.fn();
    const onClose = vi.fn();
    const user = userEvent.setup();
    render(<PriceMatrixDialog form={FORM} refs={REFS} onApply={onApply} onClose={onClose} />);
    expect(screen.getByRole('dialog', { name: 'Матриця тиражів: Мед липовий 250 г' })).toBeInTheDocument();
    // The worked example: 9 479,18 грн for 10 000 labels, 1,2323 a label at 30 %.
    expect(row(BY_MARKUP, 0)).toHaveTextContent('9 479,18 грн');
    expect(row(BY_MARKUP, 0)).toHaveTextContent('1,2323');

    const price = within(row(BY_PRICE, 0)).getByRole('textbox', { name: 'Ціна продажу 1 шт (ВВЕДЕНА)' });
    await user.clear(price);
    await user.type(price, '1,5');
    expect(price).toHaveValue('1,5');
    // 15 000 for a cost of 9 479,18: 58,24 %, shown in both tables.
    expect(row(BY_PRICE, 0)).toHaveTextContent('58,24 %');
    expect(within(row(BY_MARKUP, 0)).getByRole('textbox', { name: 'Націнка %' })).toHaveValue('58,24');

    await user.click(within(row(BY_PRICE, 0)).getByRole('button', { name: 'Застосувати' }));
    expect(onApply).toHaveBeenCalledWith({ quantity: 10000, markup: expect.closeTo(58.2415, 4), unitPrice: 1.5, mode: 'price' });
    expect(onClose).toHaveBeenCalled();
  });
});
