import { useId, useRef, useState } from 'react';
import { changeReporter } from '../../../frame/changes';
import { api } from '../../../frame/request';
import { decodeClient } from '../../../records/decode';
import type { Client } from '../../../records/reference';
import { inputClass, labelClass, primaryButton, secondaryButton } from '../../../ui/controls';
import { Dialog, DialogFooter, DialogHeader } from '../../../ui/Dialog';
import { useMessageBox } from '../../../ui/MessageBox';
import { newClientBody, newClientProblem, proposeClientCode } from '../newClient';
import { NumberField } from './calculatorFields';

// "+ Додати нового" in module 1: a customer made on the spot, with the next
// free code proposed. Only a created customer closes the dialog.

export function NewClientDialog({
  clients,
  onCreated,
  onClose,
}: {
  clients: readonly Client[];
  onCreated: (client: Client) => void;
  onClose: () => void;
}) {
  const nameId = useId();
  const formId = useId();
  const [name, setName] = useState('');
  const [code, setCode] = useState(() => proposeClientCode(clients));
  const { showMessage } = useMessageBox();
  const sending = useRef(false);

  const create = async () => {
    const problem = newClientProblem(name, code);
    if (problem) return showMessage(problem);
    if (sending.current) return;
    const body = newClientBody(name, code);
    await changeReporter({ showError: showMessage }).send(api.post('/api/Clients', body), {
      refused: 'Помилка: ',
      busy: (busy) => (sending.current = busy),
      // An answer without the record still means the customer exists as sent.
      then: (data) => onCreated(decodeClient(data) ?? { id: 0, ...body }),
    });
  };

  return (
    <Dialog onClose={onClose} width="md">
      <DialogHeader title="Створити нового клієнта" onClose={onClose} />
      <form
        id={formId}
        className="space-y-4 px-6 py-5"
        onSubmit={(event) => {
          event.preventDefault();
          void create();
        }}
      >
        <div>
          <label htmlFor={nameId} className={labelClass}>
            Назва компанії
          </label>
          <input
            id={nameId}
            className={inputClass}
            value={name}
            autoFocus
            placeholder="наприклад, ТОВ 'Новий Клієнт'"
            onChange={(event) => setName(event.target.value)}
          />
        </div>
        <NumberField label="Код клієнта (ID)" value={code} rule="clientCode" blankZero onEntry={setCode} />
      </form>
      <DialogFooter>
        <button type="button" className={secondaryButton} onClick={onClose}>
          Скасувати
        </button>
        {/* A submit of the form, so a code refused at its field keeps the customer from being created. */}
        <button type="submit" form={formId} className={primaryButton}>
          Створити
        </button>
      </DialogFooter>
    </Dialog>
  );
}
