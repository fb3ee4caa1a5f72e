import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { Material } from '../../records/reference';
import { ReceiptDialog } from './ReceiptDialog';

const material = (id: number, name: string, category: string, subCategory: string): Material => ({
  id,
  name,
  category,
  subCategory,
  unit: 'м.кв',
  pricePerUnit: 10,
  minQuantity: 0,
});

const MATERIALS = [material(1, 'Напівглянець', 'Самоклейка', 'Папір'), material(2, 'Прозора ПП', 'Самоклейка', 'Плівка')];

describe('the receipt filters', () => {
  it('narrow the materials, and a typed new name clears the material until the way back to the list', async () => {
    render(
      <ReceiptDialog entry={null} materials={MATERIALS} suppliers={[]} employees={[]} racks={[]} onSaved={vi.fn()} onClose={vi.fn()} />,
    );
    const user = userEvent.setup();
    const materialBox = () => screen.getByLabelText<HTMLSelectElement>('Оберіть матеріал');
    const sub = () => screen.getByLabelText<HTMLSelectElement>('Підкатегорія');

    await user.selectOptions(screen.getByLabelText('Категорія (Фільтр)'), 'Самоклейка');
    await user.selectOptions(sub(), 'Плівка');
    expect([...materialBox().options].map((option) => option.value)).toEqual(['', '2']);
    await user.selectOptions(materialBox(), '2');
    expect(materialBox().value).toBe('2');

    await user.selectOptions(sub(), '+ Створити нову підкатегорію...');
    expect(sub()).toHaveValue('');
    expect(sub()).toBeRequired();
    expect(materialBox().value).toBe('');

    // The first "Скасувати" is the typed name's way back; the footer's closes the dialog.
    await user.click(screen.getAllByRole('button', { name: 'Скасувати' })[0]);
    expect(sub().tagName).toBe('SELECT');
    expect(sub().selectedOptions[0].textContent).toBe('Усі підкатегорії');
    expect([...materialBox().options].map((option) => option.value)).toEqual(['', '1', '2']);
  });
});
