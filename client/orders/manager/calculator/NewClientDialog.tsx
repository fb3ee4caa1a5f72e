import { useRef, useState } from 'react';
import { changeReporter } from '../../../frame/changes';
import { api } from '../../../frame/request';
import { decodeClient } from '../../../records/decode';
import type { Client } from '../../../records/reference';
import type { FieldSpec } from '../../../ui/form/fields';
import { FormDialog } from '../../../ui/form/FormDialog';
import { FormFields, useFormValues } from '../../../ui/form/FormFields';
import { formatEntry } from '../../../ui/format';
import { useMessageBox } from '../../../ui/MessageBox';
import { newClientBody, newClientProblem, proposeClientCode } from '../newClient';
import { ENTRY_RULES } from '../entryRules';

/** The proposed code as its field shows it: 0 shows empty. */
const blankZero = (code: number) => (code === 0 ? '' : formatEntry(code));

// "+ Додати нового" in module 1: a customer made on the spot, with the next
// free code proposed. Only a created customer closes the dialog.

const CLIENT_FIELDS: readonly FieldSpec[] = [
  { key: 'name', label: 'Назва компанії', kind: 'text', autoFocus: true, placeholder: "наприклад, ТОВ 'Новий Клієнт'" },
  { key: 'code', label: 'Код клієнта (ID)', kind: 'whole' },
];

export function NewClientDialog({
  clients,
  onCreated,
  onClose,
}: {
  clients: readonly Client[];
  onCreated: (client: Client) => void;
  onClose: () => void;
}) {
  const [values, change] = useFormValues(() => ({ name: '', code: blankZero(proposeClientCode(clients)) }));
  const { showMessage } = useMessageBox();
  const [sending, setSending] = useState(false);
  const sendingRef = useRef(false);

  const create = async () => {
    const name = values.name;
    const code = ENTRY_RULES.clientCode(values.code);
    const problem = newClientProblem(name, code);
    if (problem) return showMessage(problem);
    if (sendingRef.current) return;
    const body = newClientBody(name, code);
    await changeReporter({ showError: showMessage }).send(api.post('/api/Clients', body), {
      refused: 'Помилка: ',
      busy: (busy) => {
        sendingRef.current = busy;
        setSending(busy);
      },
      // An answer without the record still means the customer exists as sent.
      then: (data) => onCreated(decodeClient(data) ?? { id: 0, ...body }),
    });
  };

  return (
    // The button sends the form, so a code refused at its field keeps the customer from being created.
    <FormDialog title="Створити нового клієнта" busy={sending} submitLabel="Створити" onSubmit={() => void create()} onClose={onClose}>
      <FormFields fields={CLIENT_FIELDS} values={values} onChange={change} />
    </FormDialog>
  );
}
