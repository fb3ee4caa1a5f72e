import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { BannerState } from '../ui/Banner';
import { DirectoryEditDialog, type EditContext } from './DirectoryEditDialog';
import { directoryTab, MATERIAL_UNITS, type SubTabId } from './directoryTabs';
import { FIELD_MESSAGES, type Draft } from './formFields';
import { categoryChoices, subCategoryChoices } from './materialCategories';

const banner: BannerState = { message: null, showSuccess: () => {}, showError: () => {}, clear: () => {} };
const context: EditContext = {
  choices: (field) =>
    field.source === 'unit' ? MATERIAL_UNITS : field.source === 'manager' ? [{ label: 'Не обрано', value: null }, { label: 'Олена (Менеджер)', value: 4 }] : [],
  categories: categoryChoices([]),
  subCategories: (category) => subCategoryChoices(category, []),
};

function openForm(tabId: SubTabId, initial?: Draft, saved = true) {
  const tab = directoryTab(tabId);
  const onSave = vi.fn(async (_draft: Draft) => saved);
  render(
    <DirectoryEditDialog
      title="Додати новий запис"
      saveLabel="Зберегти запис"
      fields={tab.fields}
      initial={initial ?? tab.newRecord()}
      emptyNumber={tab.emptyNumber}
      context={context}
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
    expect(onSave.mock.calls[0][0]).toMatchObject({ name: 'Плівка', category: 'Самоклейка', unit: 'м.кв', pricePerUnit: 12.5, minQuantity: 100, thickness: '' });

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
    const { onSave, user, save } = openForm('materials', { name: 'Фольга', category: 'Клей', subCategory: 'Клей знімний', unit: 'кг', pricePerUnit: 0, minQuantity: 0 });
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
});
