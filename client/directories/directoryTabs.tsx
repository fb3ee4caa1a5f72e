import type { Anilox, Client, Employee, MachineProfile, Material } from '../records/reference';
import { Badge, amountOrDash, massOrDash, plain, textOrDash, DASH } from './cells';
import type { Column } from './DirectoryTable';
import type { Draft, FieldSpec } from './formFields';
import { DieDrawingCell } from './dies/DieDrawingCell';
import { metallisedWidth } from './dies/dieDescription';
import { aniloxRequests } from './requests/aniloxes';
import { clientRequests } from './requests/clients';
import { dieRequests, type Die, type DieKind } from './requests/dies';
import { employeeRequests } from './requests/employees';
import { machineProfileRequests } from './requests/machineProfiles';
import { materialRequests } from './requests/materials';
import type { ResourceRequests } from './requests/resource';

// The six sub-tabs of the directories, declared as data: each one's resource,
// search fields, table columns, form fields and new-record values. The page
// and the edit dialog are shared; nothing here draws a screen of its own.

export type SubTabId = 'clients' | 'dies' | 'materials' | 'aniloxes' | 'employees' | 'machines';

export type DirectoryRow = { id: number } & Record<string, unknown>;

export interface DirectoryTab {
  readonly id: SubTabId;
  readonly button: string;
  /** The noun in the dialog's title ("Додати новий запис — Матеріал"); dies have their own titles. */
  readonly noun: string;
  readonly searchFields: readonly string[];
  readonly columns: (kind: DieKind) => readonly Column<DirectoryRow>[];
  /** Form fields in rows; fields of one row stand side by side. */
  readonly fields: readonly (readonly FieldSpec[])[];
  readonly newRecord: () => Draft;
  /** What an emptied number field stores: null, or "" on the die form. */
  readonly emptyNumber: null | '';
  readonly requests: (kind: DieKind) => ResourceRequests<DirectoryRow>;
}

const typed = <T,>(columns: Column<T>[]) => columns as unknown as Column<DirectoryRow>[];
const rowsOf = <T,>(requests: ResourceRequests<T>) => requests as unknown as ResourceRequests<DirectoryRow>;
const ACTIONS = { header: 'Дії', actions: true } as const;

export const EMPLOYEE_POSITIONS = ['Друкар', 'Помічник друкаря', 'Менеджер', 'Директор', 'Технолог', 'Комірник', 'Різчик'] as const;

export const MATERIAL_UNITS = [
  { label: 'кв. метри (м.кв)', value: 'м.кв' },
  { label: 'кілограми (кг)', value: 'кг' },
  { label: 'штуки (шт)', value: 'шт' },
  { label: 'літри (л)', value: 'л' },
] as const;

const clients: DirectoryTab = {
  id: 'clients',
  button: 'Клієнти',
  noun: 'Клієнт',
  searchFields: ['name', 'clientCode', 'contactPerson'],
  columns: () =>
    typed<Client>([
      { header: 'Код', cell: (c) => plain(c.clientCode), className: 'font-mono' },
      { header: 'Назва компанії', cell: (c) => c.name, className: 'font-semibold text-slate-100' },
      { header: 'Контактна особа', cell: (c) => textOrDash(c.contactPerson) },
      { header: 'Телефон', cell: (c) => textOrDash(c.phone) },
      { header: 'Email', cell: (c) => textOrDash(c.email) },
      { header: 'Менеджер', cell: (c) => (c.managerName ? c.managerName : 'Не призначено') },
      ACTIONS,
    ]),
  fields: [
    [{ key: 'name', label: 'Назва компанії', kind: 'text', required: true }],
    [{ key: 'clientCode', label: 'Код клієнта (ID)', kind: 'whole', required: true }],
    [
      { key: 'contactPerson', label: 'Контактна особа', kind: 'text' },
      { key: 'phone', label: 'Телефон', kind: 'text' },
    ],
    [{ key: 'email', label: 'Електронна пошта', kind: 'email' }],
    [{ key: 'address', label: 'Юридична адреса', kind: 'text' }],
    [{ key: 'managerId', label: 'Відповідальний менеджер', kind: 'choice', source: 'manager' }],
  ],
  newRecord: () => ({ name: '', clientCode: '', contactPerson: '', phone: '', email: '', address: '', managerId: null }),
  emptyNumber: null,
  requests: () => rowsOf(clientRequests),
};

const dies: DirectoryTab = {
  id: 'dies',
  button: 'Ножі / Штампи',
  noun: 'Штанець',
  searchFields: ['name', 'z', 'orderName'],
  columns: (kind) =>
    typed<Die>([
      { header: 'Найменування', cell: (d) => d.name, sortKey: 'name', className: 'font-semibold text-slate-100 whitespace-nowrap' },
      ACTIONS,
      { header: 'Z', cell: (d) => plain(d.z), sortKey: 'z' },
      { header: 'Довжина по рапорту', cell: (d) => plain(d.lengthRepeat), sortKey: 'lengthRepeat' },
      { header: 'Висота по формату', cell: (d) => plain(d.heightFormat), sortKey: 'heightFormat' },
      { header: 'Етикеток по рапорту', cell: (d) => plain(d.labelsAround), sortKey: 'labelsAround' },
      { header: 'Кількість струмків', cell: (d) => plain(d.labelsAcross), sortKey: 'labelsAcross' },
      { header: 'Зазор по рапорту', cell: (d) => plain(d.gapRepeat), sortKey: 'gapRepeat' },
      { header: 'Зазор по формату', cell: (d) => plain(d.gapFormat), sortKey: 'gapFormat' },
      { header: 'Формат матеріалу БЕЗ металізації', cell: (d) => plain(d.webWidth), sortKey: 'webWidth' },
      { header: 'Формат матеріалу С МЕТАЛІЗАЦІЄЮ', cell: (d) => plain(metallisedWidth(d.webWidth) ?? DASH) },
      {
        header: 'Примітка / Замовлення',
        cell: (d) => (d.orderName ? <span className="line-clamp-2 min-w-40 break-words" title={d.orderName}>{d.orderName}</span> : DASH),
        sortKey: 'orderName',
      },
      {
        header: 'Креслення',
        cell: (d) => (kind === 'working' ? <DieDrawingCell key={d.id} die={d} /> : DASH),
        sortKey: 'imageBase64',
      },
    ]),
  fields: [
    [{ key: 'name', label: 'Найменування (напр. 00241 z88 279x77):', kind: 'text', required: true, placeholder: 'Наприклад: 00241 z88 279x77' }],
    [{ key: 'z', label: 'Z (Зуби):', kind: 'whole', required: true }],
    [
      { key: 'lengthRepeat', label: 'Довжина по рапорту:', kind: 'decimal', required: true },
      { key: 'heightFormat', label: 'Висота по формату:', kind: 'decimal', required: true },
    ],
    [
      { key: 'labelsAround', label: 'Етикеток по рапорту:', kind: 'whole' },
      { key: 'labelsAcross', label: 'Кількість струмків:', kind: 'whole' },
    ],
    [
      { key: 'gapRepeat', label: 'Зазор рапорт:', kind: 'decimal' },
      { key: 'gapFormat', label: 'Зазор форми:', kind: 'decimal' },
    ],
    [{ key: 'webWidth', label: 'Ширина мат.:', kind: 'decimal', required: true }],
    [{ key: 'orderName', label: 'Примітка / Замовлення (Опціонально):', kind: 'text' }],
  ],
  newRecord: () => ({
    name: '',
    z: '',
    lengthRepeat: '',
    heightFormat: '',
    labelsAround: 1,
    labelsAcross: 1,
    gapRepeat: 3,
    gapFormat: 3,
    webWidth: '',
    orderName: '',
    imageBase64: '',
  }),
  emptyNumber: '',
  requests: (kind) => rowsOf(dieRequests(kind)),
};

const materials: DirectoryTab = {
  id: 'materials',
  button: 'Матеріали',
  noun: 'Матеріал',
  searchFields: ['name', 'category', 'subCategory'],
  columns: () =>
    typed<Material>([
      { header: 'Назва матеріалу', cell: (m) => m.name, className: 'font-semibold text-slate-100' },
      { header: 'Категорія', cell: (m) => <Badge>{m.category}</Badge> },
      { header: 'Підкатегорія', cell: (m) => textOrDash(m.subCategory) },
      { header: 'Одиниця', cell: (m) => textOrDash(m.unit) },
      { header: 'Ціна за од.', cell: (m) => amountOrDash(m.pricePerUnit, 'грн'), className: 'whitespace-nowrap' },
      { header: 'Маса (кг/м²)', cell: (m) => massOrDash(m.thickness), className: 'whitespace-nowrap' },
      ACTIONS,
    ]),
  fields: [
    [{ key: 'name', label: 'Назва матеріалу', kind: 'text', required: true, placeholder: 'Наприклад: Напівглянець білий / 0.330' }],
    [
      { key: 'category', label: 'Категорія', kind: 'category' },
      { key: 'subCategory', label: 'Підкатегорія (тип)', kind: 'subCategory' },
    ],
    [
      { key: 'unit', label: 'Одиниця виміру', kind: 'choice', source: 'unit' },
      { key: 'pricePerUnit', label: 'Ціна за од. (грн)', kind: 'decimal', required: true },
    ],
    [
      { key: 'thickness', label: 'Маса (кг/м²)', kind: 'mass', placeholder: 'Наприклад: 0.080' },
      { key: 'minQuantity', label: 'Мінімальний залишок (критичний поріг)', kind: 'whole', required: true },
    ],
  ],
  newRecord: () => ({ name: '', category: 'Самоклейка', subCategory: '', unit: 'м.кв', pricePerUnit: '', minQuantity: '', thickness: '' }),
  emptyNumber: null,
  requests: () => rowsOf(materialRequests),
};

const aniloxes: DirectoryTab = {
  id: 'aniloxes',
  button: 'Анілокси',
  noun: 'Анілокс',
  searchFields: ['lineature', 'comment'],
  columns: () =>
    typed<Anilox>([
      { header: 'Лініатура (l/cm)', cell: (a) => `${plain(a.lineature)} l/cm`, className: 'font-semibold text-slate-100' },
      { header: "Об'єм (cm³/m²)", cell: (a) => `${plain(a.volume)} cm³/m²` },
      { header: 'Наявна кількість', cell: (a) => `${plain(a.quantity)} шт.` },
      {
        header: 'Коментар',
        cell: (a) => <span className="block max-w-md truncate" title={a.comment ?? undefined}>{textOrDash(a.comment)}</span>,
      },
      ACTIONS,
    ]),
  fields: [
    [{ key: 'lineature', label: 'Лініатура (l/cm)', kind: 'whole', required: true, placeholder: 'Наприклад: 360' }],
    [{ key: 'volume', label: "Краскоперенос / Об'єм (cm³/m²)", kind: 'decimal', required: true, placeholder: 'Наприклад: 4.5' }],
    [{ key: 'quantity', label: 'Наявна кількість анілоксів цього типу', kind: 'whole', required: true }],
    [{ key: 'comment', label: 'Коментар (номер комірки або бренд)', kind: 'text' }],
  ],
  newRecord: () => ({ lineature: '', volume: '', quantity: 1, comment: '' }),
  emptyNumber: null,
  requests: () => rowsOf(aniloxRequests),
};

const employees: DirectoryTab = {
  id: 'employees',
  button: 'Співробітники',
  noun: 'Працівник',
  searchFields: ['name', 'position'],
  columns: () =>
    typed<Employee>([
      { header: 'ПІБ Співробітника', cell: (e) => e.name, className: 'font-semibold text-slate-100' },
      { header: 'Посада', cell: (e) => (e.position ? <Badge tone="violet">{e.position}</Badge> : DASH) },
      { header: 'Телефон', cell: (e) => textOrDash(e.phone) },
      { header: 'Email', cell: (e) => textOrDash(e.email) },
      { header: 'Погодинна ставка', cell: (e) => amountOrDash(e.hourlyRate, 'грн/год'), className: 'whitespace-nowrap' },
      ACTIONS,
    ]),
  fields: [
    [{ key: 'name', label: 'ПІБ Працівника', kind: 'text', required: true }],
    [{ key: 'position', label: 'Посада', kind: 'choice', source: 'position' }],
    [
      { key: 'phone', label: 'Номер телефону', kind: 'text' },
      { key: 'email', label: 'Email', kind: 'email' },
    ],
    [{ key: 'hourlyRate', label: 'Погодинна ставка (грн/год)', kind: 'whole', required: true }],
  ],
  newRecord: () => ({ name: '', position: 'Друкар', phone: '', email: '', hourlyRate: '' }),
  emptyNumber: null,
  requests: () => rowsOf(employeeRequests),
};

const machines: DirectoryTab = {
  id: 'machines',
  button: 'Параметри верстатів',
  noun: 'Верстат',
  searchFields: ['machineName'],
  columns: () =>
    typed<MachineProfile>([
      { header: 'Обладнання', cell: (m) => m.machineName, className: 'font-semibold text-slate-100' },
      { header: 'Макс. кольорів', cell: (m) => plain(m.maxColors) },
      { header: 'Швидкість друку', cell: (m) => `${plain(m.printSpeedMMin)} м/хв` },
      { header: 'Базовий час приладки', cell: (m) => `${plain(m.baseSetupTimeMin)} хв` },
      { header: 'Приладка (м/колір)', cell: (m) => `${plain(m.setupMetersPerColor)} м` },
      { header: 'Курс EUR (грн)', cell: (m) => `${plain(m.euroRate)} ₴` },
      ACTIONS,
    ]),
  fields: [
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
  requests: () => rowsOf(machineProfileRequests),
};

/** In the order of the header's buttons; the section opens on the first. */
export const DIRECTORY_TABS: readonly DirectoryTab[] = [clients, dies, materials, aniloxes, employees, machines];

export function directoryTab(id: SubTabId): DirectoryTab {
  return DIRECTORY_TABS.find((tab) => tab.id === id)!;
}
