import { useId, useMemo, useState, type FormEvent, type ReactNode } from 'react';
import { Plus, X } from 'lucide-react';
import { readStoredSession } from '../../frame/sessionStore';
import { categoryChoices, subCategoryChoices } from '../../records/materialCategories';
import type { Employee, Material } from '../../records/reference';
import { Banner, useBanner } from '../../ui/Banner';
import { inputClass, labelClass, rowButton, secondaryButton } from '../../ui/controls';
import { Dialog, DialogHeader, FormFooter } from '../../ui/Dialog';
import { formatFixed, formatUkrainian } from '../../ui/format';
import { IconButton } from '../../ui/IconButton';
import { NumberInput } from '../../ui/NumberInput';
import { Switch } from '../../ui/Switch';
import type { StockHistoryEntry, Supplier } from '../stockRecords';
import type { Rack } from '../wmsRecords';
import { todayUtc } from '../stockRequests';
import { NO_EMPLOYEE_NAME } from '../executor';
import {
  ALL_SUB_CATEGORIES,
  DEFAULT_ROLL_SIZE,
  changedReceiptForm,
  groupHint,
  materialChoices,
  materialLabel,
  newReceiptForm,
  receiptFigures,
  settled,
  unitOf,
  withMaterial,
  withRolls,
  type ReceiptForm,
  type RollGroup,
} from './receiptForm';
import { saveReceipt, type ReceiptOutcome } from './saveReceipt';

// A new receipt, or a change of a booked one, with the rolls it brings. The
// form is what the user typed and survives every refusal, which shows here;
// the page hears of a booked receipt only.

/** Select values that switch a filter into typing a new name. */
const NEW_ENTRY = '\u0000new';

export interface ReceiptDialogProps {
  /** The receipt being changed; null for a new one. */
  readonly entry: StockHistoryEntry | null;
  readonly materials: readonly Material[];
  readonly suppliers: readonly Supplier[];
  readonly employees: readonly Employee[];
  /** Where the new rolls may go at once. */
  readonly racks: readonly Rack[];
  /** The receipt was booked: the page closes the dialog and reports. */
  readonly onSaved: (outcome: Extract<ReceiptOutcome, { kind: 'saved' }>) => void;
  readonly onClose: () => void;
}

export function ReceiptDialog({ entry, materials, suppliers, employees, racks, onSaved, onClose }: ReceiptDialogProps) {
  const id = useId();
  const banner = useBanner();
  const categories = useMemo(() => categoryChoices(materials), [materials]);
  const [form, setForm] = useState<ReceiptForm>(() =>
    entry
      ? changedReceiptForm(entry, materials, todayUtc())
      : newReceiptForm(categories, suppliers, employees, todayUtc(), readStoredSession().username),
  );
  const [sending, setSending] = useState(false);
  const materialById = useMemo(() => new Map(materials.map((material) => [String(material.id), material])), [materials]);
  const material = materialById.get(form.materialId);
  const unit = unitOf(material);
  const subCategories = useMemo(() => subCategoryChoices(form.category, materials), [form.category, materials]);
  const choices = useMemo(() => materialChoices(materials, form.category, form.subCategory), [materials, form.category, form.subCategory]);
  const figures = receiptFigures(form, material);

  /** Every edit goes through here, so the roll total follows whatever changed. */
  const edit = (patch: Partial<ReceiptForm>) =>
    setForm((current) => {
      const next = { ...current, ...patch };
      return settled(next, materialById.get(next.materialId));
    });
  const editGroup = (index: number, patch: Partial<RollGroup>) =>
    edit({ groups: form.groups.map((group, at) => (at === index ? { ...group, ...patch } : group)) });

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    setSending(true);
    try {
      const outcome = await saveReceipt(form, material, entry ? entry.Id : null);
      if (outcome.kind === 'notSaved') banner.showError(outcome.error);
      else onSaved(outcome);
    } finally {
      setSending(false);
    }
  };

  const managers = employees.map((employee) => employee.name);
  const managerListed = managers.includes(form.manager) || form.manager === NO_EMPLOYEE_NAME;

  return (
    <Dialog onClose={onClose} width="4xl" blurVeil={false}>
      <DialogHeader title={entry ? 'Редагувати прихідну накладну' : 'Нова прихідна накладна'} onClose={onClose} />
      <form onSubmit={(event) => void submit(event)}>
        <div className="grid gap-4 px-6 py-5 sm:grid-cols-2">
          <div className="empty:hidden sm:col-span-2">
            <Banner banner={banner} />
          </div>
          <Field id={`${id}-category`} label="Категорія (Фільтр)">
            {form.typingCategory ? (
              <TypedName
                id={`${id}-category`}
                value={form.category}
                placeholder="Введіть нову категорію"
                onChange={(category) => edit({ category, materialId: '' })}
                onCancel={() => edit({ typingCategory: false, category: categories[0] ?? '', materialId: '' })}
              />
            ) : (
              <select
                id={`${id}-category`}
                className={inputClass}
                value={form.category}
                onChange={(event) =>
                  event.target.value === NEW_ENTRY
                    ? edit({ typingCategory: true, category: '', materialId: '' })
                    : edit({ category: event.target.value, materialId: '' })
                }
              >
                <option value="">-- Всі категорії --</option>
                {categories.map((category) => (
                  <option key={category} value={category}>
                    {category}
                  </option>
                ))}
                <option value={NEW_ENTRY}>+ Створити нову категорію...</option>
              </select>
            )}
          </Field>
          <Field id={`${id}-sub`} label="Підкатегорія">
            {form.typingSubCategory ? (
              <TypedName
                id={`${id}-sub`}
                value={form.subCategory}
                placeholder="Введіть підкатегорію"
                onChange={(subCategory) => edit({ subCategory, materialId: '' })}
                onCancel={() => edit({ typingSubCategory: false, subCategory: ALL_SUB_CATEGORIES, materialId: '' })}
              />
            ) : (
              <select
                id={`${id}-sub`}
                className={inputClass}
                value={form.subCategory}
                onChange={(event) =>
                  event.target.value === NEW_ENTRY
                    ? edit({ typingSubCategory: true, subCategory: '', materialId: '' })
                    : edit({ subCategory: event.target.value, materialId: '' })
                }
              >
                <option value={ALL_SUB_CATEGORIES}>Усі підкатегорії</option>
                {subCategories.map((name) => (
                  <option key={name} value={name}>
                    {name}
                  </option>
                ))}
                <option value={NEW_ENTRY}>+ Створити нову підкатегорію...</option>
              </select>
            )}
          </Field>

          <Field id={`${id}-material`} label="Оберіть матеріал" wide>
            <select
              id={`${id}-material`}
              className={inputClass}
              required
              value={form.materialId}
              onChange={(event) => setForm((current) => withMaterial(current, materialById.get(event.target.value)))}
            >
              <option value="">-- Оберіть матеріал із списку --</option>
              {choices.map((choice) => (
                <option key={choice.id} value={String(choice.id)}>
                  {materialLabel(choice)}
                </option>
              ))}
            </select>
          </Field>

          <Field id={`${id}-supplier`} label="Постачальник">
            <select
              id={`${id}-supplier`}
              className={inputClass}
              value={form.supplierId}
              onChange={(event) => edit({ supplierId: event.target.value })}
            >
              <option value="">Не обрано</option>
              {suppliers.map((supplier) => (
                <option key={supplier.Id} value={String(supplier.Id)}>
                  {supplier.Name}
                </option>
              ))}
            </select>
          </Field>
          <NumberInput label="Ширина рулону / Формат (м)" rules={{ min: 0 }} text={form.width} onText={(width) => edit({ width })} />

          <NumberInput
            label="Кількість"
            rules={{ required: true, min: 0.001 }}
            text={form.quantity}
            onText={(quantity) => edit({ quantity })}
            readOnly={form.createRolls}
            inputClassName={`${inputClass} read-only:opacity-70`}
            adornment={unit}
          />
          <NumberInput label="Ціна (за од.)" rules={{ required: true, min: 0 }} text={form.price} onText={(price) => edit({ price })} />

          <div className="flex flex-wrap items-center gap-x-6 gap-y-2 rounded-xl border border-slate-800 bg-slate-950/40 px-4 py-3 sm:col-span-2">
            <Switch label="Додати ПДВ (+ 20%)" checked={form.addVat} onChange={(addVat) => edit({ addVat })} />
            <div className="ml-auto flex flex-wrap items-baseline gap-x-6 gap-y-1 text-sm">
              {figures.linearMetres > 0 && (
                <span className="text-slate-400">
                  Погонні метри: <span className="font-semibold text-slate-100">{formatUkrainian(figures.linearMetres)} п.м.</span>
                </span>
              )}
              <span className="text-slate-400">
                Разом: <span className="text-lg font-bold text-emerald-500">{formatFixed(figures.total, 2)} грн</span>
              </span>
            </div>
          </div>

          <Field id={`${id}-manager`} label="Виконавець" wide>
            <select
              id={`${id}-manager`}
              className={inputClass}
              value={form.manager}
              onChange={(event) => edit({ manager: event.target.value })}
            >
              {!managerListed && <option value={form.manager}>{form.manager || '—'}</option>}
              {employees.map((employee) => (
                <option key={employee.id} value={employee.name}>
                  {employee.name} ({employee.position})
                </option>
              ))}
              <option value={NO_EMPLOYEE_NAME}>{NO_EMPLOYEE_NAME}</option>
            </select>
          </Field>
          <Field id={`${id}-date`} label="Дата видаткової накладної">
            <input
              id={`${id}-date`}
              type="date"
              required
              className={inputClass}
              value={form.invoiceDate}
              onChange={(event) => edit({ invoiceDate: event.target.value })}
            />
          </Field>
          <Field id={`${id}-number`} label="Номер видаткової накладної">
            <input
              id={`${id}-number`}
              className={inputClass}
              value={form.invoiceNumber}
              onChange={(event) => edit({ invoiceNumber: event.target.value })}
            />
          </Field>
          <Field id={`${id}-comment`} label="Коментар" wide>
            <textarea
              id={`${id}-comment`}
              rows={2}
              className={inputClass}
              placeholder="Введіть будь-яку додаткову інформацію..."
              value={form.comment}
              onChange={(event) => edit({ comment: event.target.value })}
            />
          </Field>

          <div className="space-y-3 sm:col-span-2">
            <Switch
              label="Створити WMS етикетки для рулонів"
              checked={form.createRolls}
              onChange={(on) => setForm((current) => withRolls(current, on, materialById.get(current.materialId)))}
            />
            {form.createRolls && (
              <RollGroups
                groups={form.groups}
                racks={racks}
                hintOf={(group) => groupHint(group, form, material)}
                onEdit={editGroup}
                onAdd={() => edit({ groups: [...form.groups, { count: '1', size: String(DEFAULT_ROLL_SIZE) }] })}
                onRemove={(index) => edit({ groups: form.groups.filter((_group, at) => at !== index) })}
              />
            )}
          </div>
        </div>
        <FormFooter onCancel={onClose} busy={sending}>
          Зберегти
        </FormFooter>
      </form>
    </Dialog>
  );
}

function Field({ id, label, wide = false, children }: { id: string; label: string; wide?: boolean; children: ReactNode }) {
  return (
    <div className={wide ? 'sm:col-span-2' : ''}>
      <label htmlFor={id} className={labelClass}>
        {label}
      </label>
      {children}
    </div>
  );
}

/** A category or sub-category typed instead of chosen, with the way back to the choice. */
function TypedName(props: { id: string; value: string; placeholder: string; onChange: (text: string) => void; onCancel: () => void }) {
  return (
    <div className="flex gap-2">
      <input
        id={props.id}
        required
        autoFocus
        className={inputClass}
        placeholder={props.placeholder}
        value={props.value}
        onChange={(event) => props.onChange(event.target.value)}
      />
      <button type="button" className={secondaryButton} onClick={props.onCancel}>
        Скасувати
      </button>
    </div>
  );
}

function RollGroups(props: {
  groups: readonly RollGroup[];
  racks: readonly Rack[];
  hintOf: (group: RollGroup) => string;
  onEdit: (index: number, patch: Partial<RollGroup>) => void;
  onAdd: () => void;
  onRemove: (index: number) => void;
}) {
  const { groups } = props;
  const titleId = useId();
  return (
    <div role="group" aria-labelledby={titleId} className="rounded-xl border border-blue-500/30 bg-blue-500/5 p-4">
      <div className="mb-3 flex items-center justify-between gap-3">
        <h3 id={titleId} className="text-sm font-bold text-slate-100">
          Розподіл по рулонах
        </h3>
        <button type="button" className={secondaryButton} onClick={props.onAdd}>
          <Plus size={16} aria-hidden="true" />
          Додати групу
        </button>
      </div>
      <ol className="max-h-40 space-y-2 overflow-y-auto pr-1">
        {groups.map((group, index) => (
          <li key={index} className="flex flex-wrap items-start gap-2 text-sm text-slate-300">
            <NumberInput
              aria-label={`Кількість рулонів, група ${index + 1}`}
              placeholder="Кільк. рулонів"
              rules={{ required: true, whole: true, min: 1 }}
              text={group.count}
              onText={(count) => props.onEdit(index, { count })}
              className="w-32 shrink-0"
            />
            <span className="shrink-0 pt-2">рул. по</span>
            <NumberInput
              aria-label={`Розмір рулону, група ${index + 1}`}
              placeholder="Розмір"
              rules={{ required: true, min: 0.001 }}
              text={group.size}
              onText={(size) => props.onEdit(index, { size })}
              className="w-36 shrink-0"
            />
            <span className="min-w-0 flex-1 truncate pt-2 text-slate-400">{props.hintOf(group)}</span>
            <label className="flex shrink-0 items-center gap-2">
              Розмістити одразу
              <select
                aria-label={`Розмістити одразу, група ${index + 1}`}
                className={`${inputClass} w-40`}
                value={group.rackId ?? ''}
                onChange={(event) => props.onEdit(index, { rackId: event.target.value })}
              >
                <option value="">Не розміщувати</option>
                {props.racks.map((rack) => (
                  <option key={rack.Id} value={String(rack.Id)}>
                    {rack.Name}
                  </option>
                ))}
              </select>
            </label>
            {groups.length > 1 && (
              <IconButton label="Видалити групу" className={rowButton('text-rose-500')} onClick={() => props.onRemove(index)}>
                <X size={16} aria-hidden="true" />
              </IconButton>
            )}
          </li>
        ))}
      </ol>
    </div>
  );
}
