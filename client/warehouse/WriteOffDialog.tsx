import { useId, useState, type FormEvent } from 'react';
import type { Employee, Material } from '../records/reference';
import { DASH } from '../ui/cells';
import { inputClass, labelClass } from '../ui/controls';
import { Dialog, DialogHeader, FormFooter } from '../ui/Dialog';
import { formatPlain } from '../ui/format';
import { dayAsTimestamp, todayUtc } from './stockRequests';
import type { StockOperation } from './stockRecords';

// A write-off of the chosen material. The field's own limits (at least
// 0.001, at most the balance) keep the form from being sent with a quantity
// the stock cannot cover; a balance under 0.001 leaves no valid quantity.

export const NO_EMPLOYEE_NAME = 'Admin';

/** The body of a write-off: only quantity, reason, executor and date vary. */
export function writeOffOperation(material: Material, quantity: string, manager: string, comment: string, day: string): StockOperation {
  const parsed = Number(quantity);
  return {
    MaterialId: material.id,
    SupplierId: null,
    OperationType: 'OUT',
    Quantity: quantity.trim() !== '' && Number.isFinite(parsed) ? parsed : 0,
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
  /** Sends the operation; the page closes the dialog once it is booked. */
  readonly onSend: (operation: StockOperation) => Promise<void>;
  readonly onClose: () => void;
}

export function WriteOffDialog({ material, employees, onSend, onClose }: WriteOffDialogProps) {
  const id = useId();
  const [quantity, setQuantity] = useState('1');
  const [manager, setManager] = useState(employees[0]?.name ?? NO_EMPLOYEE_NAME);
  const [comment, setComment] = useState('');
  // The date is fixed when the dialog opens; the form has no field for it.
  const [day] = useState(() => todayUtc());
  const [sending, setSending] = useState(false);
  const balance = material.quantity ?? 0;
  const unit = material.unit ?? '';

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    setSending(true);
    try {
      await onSend(writeOffOperation(material, quantity, manager, comment, day));
    } finally {
      setSending(false);
    }
  };

  return (
    <Dialog onClose={onClose} width="md">
      <DialogHeader title="Реєстрація витрати матеріалу" onClose={onClose} />
      <form onSubmit={(event) => void submit(event)}>
        <div className="space-y-4 px-6 py-5">
          <dl className="grid grid-cols-[auto_1fr] gap-x-4 gap-y-1 rounded-xl border border-slate-800 bg-slate-950/40 p-4 text-sm">
            <dt className="text-slate-400">Матеріал</dt>
            <dd className="font-semibold text-slate-100">{material.name}</dd>
            <dt className="text-slate-400">Поточний залишок</dt>
            <dd className="text-slate-100">
              {formatPlain(balance)} {unit}
            </dd>
            <dt className="text-slate-400">Формат</dt>
            <dd className="text-slate-100">{material.width && material.width > 0 ? `${formatPlain(material.width)} м` : DASH}</dd>
          </dl>
          <div>
            <label htmlFor={`${id}-quantity`} className={labelClass}>
              Кількість для списання
            </label>
            <div className="flex items-center gap-2">
              <input
                id={`${id}-quantity`}
                type="number"
                required
                min={0.001}
                max={balance}
                step="any"
                value={quantity}
                onChange={(event) => setQuantity(event.target.value)}
                className={inputClass}
                autoFocus
              />
              <span className="text-sm text-slate-400">{unit}</span>
            </div>
          </div>
          <div>
            <label htmlFor={`${id}-manager`} className={labelClass}>
              Виконавець
            </label>
            <select id={`${id}-manager`} value={manager} onChange={(event) => setManager(event.target.value)} className={inputClass}>
              {employees.map((employee) => (
                <option key={employee.id} value={employee.name}>
                  {employee.name}
                </option>
              ))}
              <option value={NO_EMPLOYEE_NAME}>{NO_EMPLOYEE_NAME}</option>
            </select>
          </div>
          <div>
            <label htmlFor={`${id}-comment`} className={labelClass}>
              Коментар / Причина
            </label>
            <textarea
              id={`${id}-comment`}
              required
              rows={3}
              placeholder="Вкажіть номер замовлення чи причину списання..."
              value={comment}
              onChange={(event) => setComment(event.target.value)}
              className={inputClass}
            />
          </div>
        </div>
        <FormFooter onCancel={onClose} busy={sending}>
          Провести витрату
        </FormFooter>
      </form>
    </Dialog>
  );
}
