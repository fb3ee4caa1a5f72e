import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { BannerState } from '../ui/Banner';
import { DirectoryEditDialog } from './DirectoryEditDialog';
import { PLAIN_TABS } from './directoryTabs';
import { FIELD_MESSAGES, type Draft } from '../ui/form/fields';
import { categoryChoices } from '../records/materialCategories';

const banner: BannerState = { message: null, showSuccess: () => {}, showError: () => {}, clear: () => {} };
const lists = { employees: [{ id: 4, name: 'Олена', position: 'Менеджер', hourlyRate: 200 }], categories: categoryChoices([]) };

function openForm(tabId: keyof typeof PLAIN_TABS, initial?: Draft, saved = true) {
  const { form } = PLAIN_TABS[tabId];
  const onSave = vi.fn(async (_draft: Draft) => saved);
  render(
    <DirectoryEditDialog
      title="Додати новий запис"
      saveLabel="Зберегти запис"
      fields={form.fields([], lists)}
      initial={initial ?? form.newRecord()}
      emptyNumber={form.emptyNumber}
      banner={banner}
      onCancel={() => {}}
      onSave={onSave}
    />,
  );
  return { onSave, user: userEvent.setup(), save: () => userEvent.click(screen.getByRole('button', { name: 'Зберегти запис' })) };
}

describe('directory edit dialog', () => {
  it('sends an untouched empty mass as "" and a typed-then-cleared one as null', async () => {
    const { onSave, user, save } = openForm('materials');
    await user.type(screen.getByLabelText('Назва матеріалу'), 'Плівка');
    await user.type(screen.getByLabelText('Ціна за од. (грн)'), '12,5');
    await user.type(screen.getByLabelText('Мінімальний залишок (критичний поріг)'), '100');
    await save();
    expect(onSave.mock.calls[0][0]).toMatchObject({
      name: 'Плівка',
      category: 'Самоклейка',
      unit: 'м.кв',
      pricePerUnit: 12.5,
      minQuantity: 100,
      thickness: '',
    });

    await user.type(screen.getByLabelText('Маса (кг/м²)'), '0.08');
    await user.clear(screen.getByLabelText('Маса (кг/м²)'));
    await save();
    expect(onSave.mock.calls[1][0]).toMatchObject({ thickness: null });
  });

  it('blocks saving, points at the first failing field and keeps the input', async () => {
    const { onSave, user, save } = openForm('clients');
    await user.type(screen.getByLabelText('Код клієнта (ID)'), '00125');
    await user.type(screen.getByLabelText('Електронна пошта'), 'buh@lan');
    await save();
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByLabelText('Назва компанії')).toHaveFocus();
    expect(screen.getByText(FIELD_MESSAGES.email)).toBeInTheDocument();
    expect(screen.getByLabelText('Електронна пошта')).toHaveValue('buh@lan');

    await user.type(screen.getByLabelText('Назва компанії'), 'ТОВ Лан');
    await user.type(screen.getByLabelText('Електронна пошта'), '.ua');
    await user.selectOptions(screen.getByLabelText('Відповідальний менеджер'), 'Олена (Менеджер)');
    await save();
    expect(onSave.mock.calls[0][0]).toMatchObject({ name: 'ТОВ Лан', clientCode: 125, email: 'buh@lan.ua', managerId: 4 });
  });

  it('turns the category into a required text box and back', async () => {
    const { onSave, user, save } = openForm('materials', {
      name: 'Фольга',
      category: 'Клей',
      subCategory: 'Клей знімний',
      unit: 'кг',
      pricePerUnit: 0,
      minQuantity: 0,
    });
    await user.selectOptions(screen.getByLabelText('Категорія'), '+ Створити нову категорію...');
    const box = screen.getByPlaceholderText('Введіть нову категорію');
    await save();
    expect(onSave).not.toHaveBeenCalled();
    expect(box).toHaveFocus();
    await user.type(box, 'Картон');
    await save();
    // A stored zero is shown and saved as 0; the subcategory stays as it was.
    expect(onSave.mock.calls[0][0]).toMatchObject({ category: 'Картон', subCategory: 'Клей знімний', pricePerUnit: 0, minQuantity: 0 });

    const cancels = screen.getAllByRole('button', { name: 'Скасувати' });
    await user.click(cancels[0]);
    expect(screen.getByLabelText('Категорія')).toHaveValue('Фарба');
  });

  it.each([
    ['employees', { name: 'Іван', position: null, hourlyRate: 150 }, 'Посада', 'position', null],
    ['employees', { name: 'Іван', position: '', hourlyRate: 150 }, 'Посада', 'position', ''],
    ['materials', { name: 'Фольга', category: 'Клей', unit: null, pricePerUnit: 1, minQuantity: 0 }, 'Одиниця виміру', 'unit', null],
    ['clients', { name: 'ТОВ Лан', clientCode: 7, managerId: null }, 'Відповідальний менеджер', 'managerId', null],
  ] as const)('%s: a stored empty %s is shown empty and saved as it is', async (tabId, record, label, key, stored) => {
    const { onSave, save } = openForm(tabId, record);
    const shown = screen.getByLabelText<HTMLSelectElement>(label);
    expect(shown.selectedOptions[0].textContent).toBe(key === 'managerId' ? 'Не обрано' : '');
    await save();
    expect(onSave.mock.calls[0][0]).toMatchObject({ [key]: stored });
  });
});
