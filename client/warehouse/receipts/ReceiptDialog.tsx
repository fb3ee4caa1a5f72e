import { useId, useMemo, useState } from 'react';
import { readStoredSession } from '../../frame/sessionStore';
import { categoryChoices, subCategoryChoices } from '../../records/materialCategories';
import type { Employee, Material } from '../../records/reference';
import { Banner, useBanner } from '../../ui/Banner';
import { Field } from '../../ui/form/Field';
import { FormDialog } from '../../ui/form/FormDialog';
import type { FieldSpec } from '../../ui/form/fields';
import { formatFixed, formatUkrainian } from '../../ui/format';
import { Switch } from '../../ui/Switch';
import type { StockHistoryEntry, Supplier } from '../stockRecords';
import type { Rack } from '../wmsRecords';
import { todayUtc } from '../stockRequests';
import {
  DEFAULT_ROLL_SIZE,
  changedReceiptForm,
  groupHint,
  materialChoices,
  newReceiptForm,
  receiptFigures,
  settled,
  unitOf,
  withMaterial,
  withRolls,
  type ReceiptForm,
  type RollGroup,
} from './receiptForm';
import { goodsFields, invoiceFields, TYPING_KEYS } from './receiptFields';
import { RollGroups } from './RollGroups';
import { saveReceipt, type ReceiptOutcome } from './saveReceipt';

// A new receipt, or a change of a booked one, with the rolls it brings. The
// form is what the user typed and survives every refusal, which shows here;
// the page hears of a booked receipt only.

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
  /** A field's new value: the material brings its own figures, a filter clears the material. */
  const change = (key: string, value: unknown) => {
    if (key === 'materialId') setForm((current) => withMaterial(current, materialById.get(String(value))));
    else if (key === 'category' || key === 'subCategory') edit({ [key]: value, materialId: '' });
    else edit({ [key]: value });
  };
  const editGroup = (index: number, patch: Partial<RollGroup>) =>
    edit({ groups: form.groups.map((group, at) => (at === index ? { ...group, ...patch } : group)) });

  const submit = async () => {
    setSending(true);
    try {
      const outcome = await saveReceipt(form, material, entry ? entry.Id : null);
      if (outcome.kind === 'notSaved') banner.showError(outcome.error);
      else onSaved(outcome);
    } finally {
      setSending(false);
    }
  };

  const lists = { categories, subCategories, choices, suppliers };
  const fieldOf = (field: FieldSpec) => {
    const typingKey = field.key === 'category' || field.key === 'subCategory' ? TYPING_KEYS[field.key] : null;
    return (
      <Field
        key={field.key}
        field={field}
        id={`${id}-${field.key}`}
        value={form[field.key as keyof ReceiptForm]}
        typing={typingKey !== null && form[typingKey]}
        onTyping={(typing) => typingKey && edit({ [typingKey]: typing })}
        onChange={(value) => change(field.key, value)}
      />
    );
  };

  return (
    <FormDialog
      title={entry ? 'Редагувати прихідну накладну' : 'Нова прихідна накладна'}
      width="4xl"
      blurVeil={false}
      bodyClassName="grid gap-4 px-6 py-5 sm:grid-cols-2"
      busy={sending}
      submitLabel="Зберегти"
      onSubmit={() => void submit()}
      onClose={onClose}
    >
      <Banner banner={banner} className="sm:col-span-2" />
      {goodsFields(form, lists, unit).map(fieldOf)}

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

      {invoiceFields(employees).map(fieldOf)}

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
    </FormDialog>
  );
}
