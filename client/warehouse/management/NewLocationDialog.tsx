import { Banner, useBanner } from '../../ui/Banner';
import type { FieldSpec } from '../../ui/form/fields';
import { FormDialog } from '../../ui/form/FormDialog';
import { FormFields, useFormValues } from '../../ui/form/FormFields';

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

const LOCATION_FIELDS: readonly FieldSpec[] = [
  { key: 'name', label: 'Назва локації (напр. D-2-1)', kind: 'text', required: true, placeholder: 'D-2-1', mono: true, autoFocus: true },
  { key: 'description', label: "Опис (необов'язково)", kind: 'multiline', rows: 2, placeholder: 'Опис полиці чи додаткові коментарі...' },
];

export function NewLocationDialog({ busy, onSend, onClose }: NewLocationDialogProps) {
  const banner = useBanner();
  const [values, change] = useFormValues(() => ({ name: '', description: '' }));

  const submit = async () => {
    const refusal = await onSend(values.name, values.description);
    if (refusal) banner.showError(refusal);
  };

  return (
    <FormDialog title="Додати нову локацію" busy={busy} submitLabel="Створити" onSubmit={() => void submit()} onClose={onClose}>
      <Banner banner={banner} />
      <FormFields fields={LOCATION_FIELDS} values={values} onChange={change} />
    </FormDialog>
  );
}
