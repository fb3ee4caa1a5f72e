import { useId, useState, type FormEvent } from 'react';
import { inputClass, labelClass } from '../../ui/controls';
import { Dialog, DialogHeader, FormFooter } from '../../ui/Dialog';

// The form of a new storage location. The name's checks, the barcode and the
// call are the management view's; the dialog only collects the two fields.

export interface NewLocationDialogProps {
  /** The section is loading or sending: no second location meanwhile. */
  readonly busy: boolean;
  readonly onSend: (name: string, description: string) => void;
  readonly onClose: () => void;
}

export function NewLocationDialog({ busy, onSend, onClose }: NewLocationDialogProps) {
  const id = useId();
  const [name, setName] = useState('');
  const [description, setDescription] = useState('');

  const submit = (event: FormEvent) => {
    event.preventDefault();
    onSend(name, description);
  };

  return (
    <Dialog onClose={onClose} width="md">
      <DialogHeader title="Додати нову локацію" onClose={onClose} />
      <form onSubmit={submit}>
        <div className="space-y-4 px-6 py-5">
          <div>
            <label htmlFor={`${id}-name`} className={labelClass}>
              Назва локації (напр. D-2-1)
            </label>
            <input
              id={`${id}-name`}
              required
              placeholder="D-2-1"
              value={name}
              onChange={(event) => setName(event.target.value)}
              className={`${inputClass} font-mono`}
              autoFocus
            />
          </div>
          <div>
            <label htmlFor={`${id}-description`} className={labelClass}>
              Опис (необов&apos;язково)
            </label>
            <textarea
              id={`${id}-description`}
              rows={2}
              placeholder="Опис полиці чи додаткові коментарі..."
              value={description}
              onChange={(event) => setDescription(event.target.value)}
              className={inputClass}
            />
          </div>
        </div>
        <FormFooter onCancel={onClose} busy={busy}>
          Створити
        </FormFooter>
      </form>
    </Dialog>
  );
}
