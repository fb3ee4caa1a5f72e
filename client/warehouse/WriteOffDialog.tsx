import { useState } from 'react';
import { readStoredSession } from '../frame/sessionStore';
import type { Employee, Material } from '../records/reference';
import { Banner, useBanner } from '../ui/Banner';
import { DASH } from '../ui/cells';
import { formatPlain, formatUkrainian, QUANTITY_DECIMALS, roundHalfUp } from '../ui/format';
import type { FieldSpec } from '../ui/form/fields';
import { FormDialog } from '../ui/form/FormDialog';
import { FormFields, useFormValues } from '../ui/form/FormFields';
import { parseDecimal } from '../ui/numberEntry';
import { defaultExecutor, NO_EMPLOYEE_NAME } from './executor';
import { dayAsTimestamp, todayUtc } from './stockRequests';
import type { StockOperation } from './stockRecords';

// A write-off of the chosen material. The quantity field refuses what is not
// a number, less than 0.001 or more than the balance shown, so the form is
// never sent with a quantity the stock cannot cover; a balance under 0.001
// leaves no valid quantity. A refusal of the back-end shows here, over the
// form as typed.

/** The body of a write-off: only quantity, reason, executor and date vary. */
export function writeOffOperation(material: Material, quantity: string, manager: string, comment: string, day: string): StockOperation {
  return {
    MaterialId: material.id,
    SupplierId: null,
    OperationType: 'OUT',
    Quantity: parseDecimal(quantity) ?? 0,
    Price: 0,
    Width: 0,
    Comment: comment,
    Manager: manager,
    InvoiceNumber: null,
    InvoiceDate: dayAsTimestamp(day),
  };
}

export interface WriteOffDialogProps {
  readonly material: Material;
  readonly employees: readonly Employee[];
  /** Sends the operation; resolves with the refusal to show, or null once it is booked (the page then closes the dialog). */
  readonly onSend: (operation: StockOperation) => Promise<string | null>;
  readonly onClose: () => void;
}

/** The form's fields: the quantity is bounded by the balance shown. */
function writeOffFields(balance: number, unit: string, employees: readonly Employee[]): readonly FieldSpec[] {
  return [
    {
      key: 'quantity',
      label: 'Кількість для списання',
      kind: 'decimal',
      required: true,
      min: 0.001,
      max: balance,
      adornment: unit,
      autoFocus: true,
    },
    {
      key: 'manager',
      label: 'Виконавець',
      kind: 'choice',
      options: [...employees.map((employee) => employee.name), NO_EMPLOYEE_NAME].map((name) => ({ label: name, value: name })),
    },
    {
      key: 'comment',
      label: 'Коментар / Причина',
      kind: 'multiline',
      rows: 3,
      required: true,
      placeholder: 'Вкажіть номер замовлення чи причину списання...',
    },
  ];
}

export function WriteOffDialog({ material, employees, onSend, onClose }: WriteOffDialogProps) {
  const banner = useBanner();
  const [values, change] = useFormValues(() => ({
    quantity: '1',
    manager: defaultExecutor(employees, readStoredSession().username),
    comment: '',
  }));
  // The date is fixed when the dialog opens; the form has no field for it.
  const [day] = useState(() => todayUtc());
  const [sending, setSending] = useState(false);
  // The balance as shown: the stored one may carry the noise of its sums.
  const balance = roundHalfUp(material.quantity ?? 0, QUANTITY_DECIMALS);
  const unit = material.unit ?? '';

  const submit = async () => {
    setSending(true);
    try {
      const refusal = await onSend(writeOffOperation(material, values.quantity, values.manager, values.comment, day));
      if (refusal) banner.showError(refusal);
    } finally {
      setSending(false);
    }
  };

  return (
    <FormDialog
      title="Реєстрація витрати матеріалу"
      busy={sending}
      submitLabel="Провести витрату"
      onSubmit={() => void submit()}
      onClose={onClose}
    >
      <Banner banner={banner} />
      <dl className="grid grid-cols-[auto_1fr] gap-x-4 gap-y-1 rounded-xl border border-slate-800 bg-slate-950/40 p-4 text-sm">
        <dt className="text-slate-400">Матеріал</dt>
        <dd className="font-semibold text-slate-100">{material.name}</dd>
        <dt className="text-slate-400">Поточний залишок</dt>
        <dd className="text-slate-100">
          {formatPlain(balance)} {unit}
        </dd>
        <dt className="text-slate-400">Формат</dt>
        <dd className="text-slate-100">{material.width && material.width > 0 ? `${formatUkrainian(material.width)} м` : DASH}</dd>
      </dl>
      <FormFields fields={writeOffFields(balance, unit, employees)} values={values} onChange={change} />
    </FormDialog>
  );
}
