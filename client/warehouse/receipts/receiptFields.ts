import type { Employee, Material } from '../../records/reference';
import type { FieldSpec } from '../../ui/form/fields';
import { NO_EMPLOYEE_NAME } from '../executor';
import type { Supplier } from '../stockRecords';
import { ALL_SUB_CATEGORIES, materialLabel, type ReceiptForm } from './receiptForm';

// The receipt's fields, in the dialog's two columns. The goods come first:
// the two filters of the material list, the material, the supplier and the
// figures; after the price and VAT line come the invoice's own fields.

/** The keys that say a filter is being typed rather than chosen. */
export const TYPING_KEYS = { category: 'typingCategory', subCategory: 'typingSubCategory' } as const;

export function goodsFields(
  form: ReceiptForm,
  lists: {
    categories: readonly string[];
    subCategories: readonly string[];
    choices: readonly Material[];
    suppliers: readonly Supplier[];
  },
  unit: string,
): readonly FieldSpec[] {
  return [
    {
      key: 'category',
      label: 'Категорія (Фільтр)',
      kind: 'chooseOrType',
      texts: { none: '-- Всі категорії --', create: '+ Створити нову категорію...', placeholder: 'Введіть нову категорію' },
      choices: lists.categories,
      backToFirst: true,
    },
    {
      key: 'subCategory',
      label: 'Підкатегорія',
      kind: 'chooseOrType',
      texts: { none: 'Усі підкатегорії', create: '+ Створити нову підкатегорію...', placeholder: 'Введіть підкатегорію' },
      choices: lists.subCategories,
      noneValue: ALL_SUB_CATEGORIES,
    },
    {
      key: 'materialId',
      label: 'Оберіть матеріал',
      kind: 'choice',
      required: true,
      wide: true,
      options: [
        { label: '-- Оберіть матеріал із списку --', value: '' },
        ...lists.choices.map((choice) => ({ label: materialLabel(choice), value: String(choice.id) })),
      ],
    },
    {
      key: 'supplierId',
      label: 'Постачальник',
      kind: 'choice',
      options: [
        { label: 'Не обрано', value: '' },
        ...lists.suppliers.map((supplier) => ({ label: supplier.Name, value: String(supplier.Id) })),
      ],
    },
    { key: 'width', label: 'Ширина рулону / Формат (м)', kind: 'decimal', min: 0 },
    // With rolls the quantity is their total.
    { key: 'quantity', label: 'Кількість', kind: 'decimal', required: true, min: 0.001, readOnly: form.createRolls, adornment: unit },
    { key: 'price', label: 'Ціна (за од.)', kind: 'decimal', required: true, min: 0 },
  ];
}

export function invoiceFields(employees: readonly Employee[]): readonly FieldSpec[] {
  return [
    {
      key: 'manager',
      label: 'Виконавець',
      kind: 'choice',
      wide: true,
      options: [
        ...employees.map((employee) => ({ label: `${employee.name} (${employee.position})`, value: employee.name })),
        { label: NO_EMPLOYEE_NAME, value: NO_EMPLOYEE_NAME },
      ],
    },
    { key: 'invoiceDate', label: 'Дата видаткової накладної', kind: 'date', required: true },
    { key: 'invoiceNumber', label: 'Номер видаткової накладної', kind: 'text' },
    {
      key: 'comment',
      label: 'Коментар',
      kind: 'multiline',
      rows: 2,
      wide: true,
      placeholder: 'Введіть будь-яку додаткову інформацію...',
    },
  ];
}
