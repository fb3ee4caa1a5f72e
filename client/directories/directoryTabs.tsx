import type { ReactNode } from 'react';
import { aniloxRequests } from '../frame/resources/aniloxes';
import { clientRequests } from '../frame/resources/clients';
import { employeeRequests } from '../frame/resources/employees';
import { machineProfileRequests } from '../frame/resources/machineProfiles';
import { materialRequests } from '../frame/resources/materials';
import type { Anilox, Client, Employee, MachineProfile, Material } from '../records/reference';
import { Badge } from '../ui/Badge';
import { figure, massOrDash, moneyOrDash, plain, textOrDash, DASH } from '../ui/cells';
import type { Choice } from '../ui/ChoiceButtons';
import type { ChooseOrTypeTexts } from '../ui/form/fields';
import { DirectoryScreen, type ScreenFrame } from './DirectoryScreen';
import { recordTitles, type DirectoryRow, type DirectoryTab, type SubTabId } from './directoryTab';
import { loadWithSideList, type DirectoriesMemory } from './directoriesMemory';
import { diesTab } from './dies/diesTab';
import { categoryChoices, subCategoryChoices } from '../records/materialCategories';

// The six sub-tabs of the directories, declared as data: each one's resource,
// search fields, table columns, form fields and new-record values; the dies
// sub-tab is declared beside its own pieces. One screen draws them all.

const ACTIONS = { header: 'Дії', actions: true } as const;

const EMPLOYEE_POSITIONS = ['Друкар', 'Помічник друкаря', 'Менеджер', 'Директор', 'Технолог', 'Комірник', 'Різчик'] as const;
const POSITION_CHOICES = EMPLOYEE_POSITIONS.map((position) => ({ label: position, value: position }));

const CATEGORY_TEXTS: ChooseOrTypeTexts = {
  none: '-- Оберіть категорію --',
  create: '+ Створити нову категорію...',
  placeholder: 'Введіть нову категорію',
};

const SUBCATEGORY_TEXTS: ChooseOrTypeTexts = {
  none: '-- Оберіть підкатегорію --',
  create: '+ Створити нову підкатегорію...',
  placeholder: 'Введіть підкатегорію',
};

const MATERIAL_UNITS = [
  { label: 'кв. метри (м.кв)', value: 'м.кв' },
  { label: 'кілограми (кг)', value: 'кг' },
  { label: 'штуки (шт)', value: 'шт' },
  { label: 'літри (л)', value: 'л' },
] as const;

function managerChoices(employees: readonly Employee[]) {
  return [
    { label: 'Не обрано', value: null },
    ...employees.map((employee) => ({
      label: employee.position ? `${employee.name} (${employee.position})` : employee.name,
      value: employee.id,
    })),
  ];
}

const clients: DirectoryTab<Client> = {
  listKey: 'clients',
  requests: clientRequests,
  load: (keep, signal) =>
    loadWithSideList(clientRequests, { name: 'employees', list: employeeRequests.list, keep: keep.setEmployees }, signal),
  searchFields: ['name', 'clientCode', 'contactPerson'],
  columns: [
    { header: 'Код', cell: (c) => plain(c.clientCode), className: 'font-mono' },
    { header: 'Назва компанії', cell: (c) => c.name, className: 'font-semibold text-slate-100' },
    { header: 'Контактна особа', cell: (c) => textOrDash(c.contactPerson) },
    { header: 'Телефон', cell: (c) => textOrDash(c.phone) },
    { header: 'Email', cell: (c) => textOrDash(c.email) },
    { header: 'Менеджер', cell: (c) => (c.managerName ? c.managerName : 'Не призначено') },
    ACTIONS,
  ],
  form: {
    ...recordTitles('Клієнт'),
    fields: (_records, { employees }) => [
      [{ key: 'name', label: 'Назва компанії', kind: 'text', required: true }],
      [{ key: 'clientCode', label: 'Код клієнта (ID)', kind: 'whole', required: true }],
      [
        { key: 'contactPerson', label: 'Контактна особа', kind: 'text' },
        { key: 'phone', label: 'Телефон', kind: 'text' },
      ],
      [{ key: 'email', label: 'Електронна пошта', kind: 'email' }],
      [{ key: 'address', label: 'Юридична адреса', kind: 'text' }],
      [{ key: 'managerId', label: 'Відповідальний менеджер', kind: 'choice', options: managerChoices(employees) }],
    ],
    newRecord: () => ({ name: '', clientCode: '', contactPerson: '', phone: '', email: '', address: '', managerId: null }),
    emptyNumber: null,
  },
};

const materials: DirectoryTab<Material> = {
  listKey: 'materials',
  requests: materialRequests,
  load: async (keep, signal) => {
    const outcome = await materialRequests.list();
    if (outcome.kind === 'ok' && outcome.data.length > 0 && !signal.aborted) keep.setCategories(categoryChoices(outcome.data));
    return outcome;
  },
  searchFields: ['name', 'category', 'subCategory'],
  columns: [
    { header: 'Назва матеріалу', cell: (m) => m.name, className: 'font-semibold text-slate-100' },
    { header: 'Категорія', cell: (m) => <Badge>{m.category}</Badge> },
    { header: 'Підкатегорія', cell: (m) => textOrDash(m.subCategory) },
    { header: 'Одиниця', cell: (m) => textOrDash(m.unit) },
    { header: 'Ціна за од.', cell: (m) => moneyOrDash(m.pricePerUnit, 'грн'), className: 'whitespace-nowrap' },
    { header: 'Маса (кг/м²)', cell: (m) => massOrDash(m.thickness), className: 'whitespace-nowrap' },
    ACTIONS,
  ],
  form: {
    ...recordTitles('Матеріал'),
    fields: (records, { categories }) => [
      [{ key: 'name', label: 'Назва матеріалу', kind: 'text', required: true, placeholder: 'Наприклад: Напівглянець білий / 0.330' }],
      [
        { key: 'category', label: 'Категорія', kind: 'chooseOrType', texts: CATEGORY_TEXTS, choices: categories, backToFirst: true },
        {
          key: 'subCategory',
          label: 'Підкатегорія (тип)',
          kind: 'chooseOrType',
          texts: SUBCATEGORY_TEXTS,
          choices: (draft) => subCategoryChoices(String(draft.category ?? ''), records),
        },
      ],
      [
        { key: 'unit', label: 'Одиниця виміру', kind: 'choice', options: MATERIAL_UNITS },
        { key: 'pricePerUnit', label: 'Ціна за од. (грн)', kind: 'decimal', required: true },
      ],
      [
        { key: 'thickness', label: 'Маса (кг/м²)', kind: 'mass', placeholder: 'Наприклад: 0,080' },
        { key: 'minQuantity', label: 'Мінімальний залишок (критичний поріг)', kind: 'whole', required: true },
      ],
    ],
    newRecord: () => ({
      name: '',
      category: 'Самоклейка',
      subCategory: '',
      unit: 'м.кв',
      pricePerUnit: '',
      minQuantity: '',
      thickness: '',
    }),
    emptyNumber: null,
  },
};

const aniloxes: DirectoryTab<Anilox> = {
  listKey: 'aniloxes',
  requests: aniloxRequests,
  searchFields: ['lineature', 'comment'],
  columns: [
    { header: 'Лініатура (l/cm)', cell: (a) => `${figure(a.lineature)} l/cm`, className: 'font-semibold text-slate-100' },
    { header: "Об'єм (cm³/m²)", cell: (a) => `${figure(a.volume)} cm³/m²` },
    { header: 'Наявна кількість', cell: (a) => `${figure(a.quantity)} шт.` },
    {
      header: 'Коментар',
      cell: (a) => (
        <span className="block max-w-md truncate" title={a.comment ?? undefined}>
          {textOrDash(a.comment)}
        </span>
      ),
    },
    ACTIONS,
  ],
  form: {
    ...recordTitles('Анілокс'),
    fields: () => [
      [{ key: 'lineature', label: 'Лініатура (l/cm)', kind: 'whole', required: true, placeholder: 'Наприклад: 360' }],
      [{ key: 'volume', label: "Краскоперенос / Об'єм (cm³/m²)", kind: 'decimal', required: true, placeholder: 'Наприклад: 4.5' }],
      [{ key: 'quantity', label: 'Наявна кількість анілоксів цього типу', kind: 'whole', required: true }],
      [{ key: 'comment', label: 'Коментар (номер комірки або бренд)', kind: 'text' }],
    ],
    newRecord: () => ({ lineature: '', volume: '', quantity: 1, comment: '' }),
    emptyNumber: null,
  },
};

const employees: DirectoryTab<Employee> = {
  listKey: 'employees',
  requests: employeeRequests,
  searchFields: ['name', 'position'],
  columns: [
    { header: 'ПІБ Співробітника', cell: (e) => e.name, className: 'font-semibold text-slate-100' },
    { header: 'Посада', cell: (e) => (e.position ? <Badge tone="violet">{e.position}</Badge> : DASH) },
    { header: 'Телефон', cell: (e) => textOrDash(e.phone) },
    { header: 'Email', cell: (e) => textOrDash(e.email) },
    { header: 'Погодинна ставка', cell: (e) => moneyOrDash(e.hourlyRate, 'грн/год'), className: 'whitespace-nowrap' },
    ACTIONS,
  ],
  form: {
    ...recordTitles('Працівник'),
    fields: () => [
      [{ key: 'name', label: 'ПІБ Працівника', kind: 'text', required: true }],
      [{ key: 'position', label: 'Посада', kind: 'choice', options: POSITION_CHOICES }],
      [
        { key: 'phone', label: 'Номер телефону', kind: 'text' },
        { key: 'email', label: 'Email', kind: 'email' },
      ],
      [{ key: 'hourlyRate', label: 'Погодинна ставка (грн/год)', kind: 'whole', required: true }],
    ],
    newRecord: () => ({ name: '', position: 'Друкар', phone: '', email: '', hourlyRate: '' }),
    emptyNumber: null,
  },
};

const machines: DirectoryTab<MachineProfile> = {
  listKey: 'machines',
  requests: machineProfileRequests,
  searchFields: ['machineName'],
  columns: [
    { header: 'Обладнання', cell: (m) => m.machineName, className: 'font-semibold text-slate-100' },
    { header: 'Макс. кольорів', cell: (m) => figure(m.maxColors) },
    { header: 'Швидкість друку', cell: (m) => `${figure(m.printSpeedMMin)} м/хв` },
    { header: 'Базовий час приладки', cell: (m) => `${figure(m.baseSetupTimeMin)} хв` },
    { header: 'Приладка (м/колір)', cell: (m) => `${figure(m.setupMetersPerColor)} м` },
    { header: 'Курс EUR (грн)', cell: (m) => moneyOrDash(m.euroRate, '₴') },
    ACTIONS,
  ],
  form: {
    ...recordTitles('Верстат'),
    fields: () => [
      [
        { key: 'machineName', label: 'Назва обладнання (верстат)', kind: 'text', required: true },
        { key: 'maxColors', label: 'Макс. кольорів', kind: 'whole', required: true },
      ],
      [
        { key: 'printSpeedMMin', label: 'Швидкість (м/хв)', kind: 'whole', required: true },
        { key: 'setupMetersPerColor', label: 'Приладка (м/колір)', kind: 'whole', required: true },
        { key: 'euroRate', label: 'Курс EUR (₴)', kind: 'decimal', required: true },
      ],
      [
        { key: 'baseSetupTimeMin', label: 'Базова приладка (хв)', kind: 'whole', required: true },
        { key: 'setupTimePerColorMin', label: 'Час приладки на колір (хв)', kind: 'whole', required: true },
      ],
      [
        { key: 'clichePriceCm2', label: 'Ціна кліше за см² (грн)', kind: 'decimal', required: true },
        { key: 'electricityPriceKwh', label: 'Ціна електрики за кВт/год (грн)', kind: 'decimal', required: true },
      ],
    ],
    // The fields no form shows start as the costing expects: 10 m per roll change, no idle or lamp power.
    newRecord: () => ({
      machineName: '',
      maxColors: 8,
      printSpeedMMin: 100,
      baseSetupTimeMin: 15,
      setupMetersPerColor: 50,
      setupTimePerColorMin: 5,
      rollChangeMeters: 10,
      clichePriceCm2: 0,
      electricityPriceKwh: 0,
      euroRate: 41,
      idlePowerKw: 0,
      lampPowerKw: 0,
    }),
    emptyNumber: null,
  },
};

/** The sub-tabs with one list each, by id. */
export const PLAIN_TABS = { clients, materials, aniloxes, employees, machines };

/** A sub-tab as the section sees it: its button and how to draw it with the section's memory. */
export interface DirectoryTabEntry extends Choice<SubTabId> {
  readonly render: (frame: ScreenFrame) => ReactNode;
}

function entry<T extends DirectoryRow>(
  id: SubTabId,
  label: string,
  pick: (memory: DirectoriesMemory) => DirectoryTab<T>,
): DirectoryTabEntry {
  return { id, label, render: (frame) => <DirectoryScreen tab={pick(frame.memory)} frame={frame} /> };
}

/** In the order of the header's buttons; the section opens on the first. */
export const DIRECTORY_TABS: readonly DirectoryTabEntry[] = [
  entry('clients', 'Клієнти', () => PLAIN_TABS.clients),
  entry('dies', 'Ножі / Штампи', (memory) => diesTab(memory.dieKind)),
  entry('materials', 'Матеріали', () => PLAIN_TABS.materials),
  entry('aniloxes', 'Анілокси', () => PLAIN_TABS.aniloxes),
  entry('employees', 'Співробітники', () => PLAIN_TABS.employees),
  entry('machines', 'Параметри верстатів', () => PLAIN_TABS.machines),
];

export function directoryTab(id: SubTabId): DirectoryTabEntry {
  return DIRECTORY_TABS.find((tab) => tab.id === id)!;
}
