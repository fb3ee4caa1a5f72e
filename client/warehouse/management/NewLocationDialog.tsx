import { useId, useState, type FormEvent } from 'react';
import { Banner, useBanner } from '../../ui/Banner';
import { inputClass, labelClass } from '../../ui/controls';
import { Dialog, DialogHeader, FormFooter } from '../../ui/Dialog';

// The form of a new storage location. The name's checks, the barcode and the
// call are the management view's; the dialog collects the two fields and
// shows a refusal over them, keeping what was typed.

export interface NewLocationDialogProps {
  /** The section is loading or sending: no second location meanwhile. */
  readonly busy: boolean;
  /** Resolves with the refusal to show, or null when there is none. */
  readonly onSend: (name: string, description: string) => Promise<string | null>;
  readonly onClose: () => void;
}

export function NewLocationDialog({ busy, onSend, onClose }: NewLocationDialogProps) {
  const id = useId();
  const banner = useBanner();
  const [name, setName] = useState('');
  const [description, setDescription] = useState('');

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const refusal = await onSend(name, description);
    if (refusal) banner.showError(refusal);
  };

  return (
    <Dialog onClose={onClose} width="md">
      <DialogHeader title="Додати нову локацію" onClose={onClose} />
      <form onSubmit={(event) => void submit(event)}>
        <div className="space-y-4 px-6 py-5">
          <Banner banner={banner} />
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
