import { useId, useRef, useState, type ReactNode } from 'react';
import { Banner, type BannerState } from '../ui/Banner';
import { Field } from '../ui/form/Field';
import { FormDialog } from '../ui/form/FormDialog';
import { fieldProblem, fieldText, isNumberField, type Draft, type FieldRows, type FieldSpec } from '../ui/form/fields';
import { readNumber } from '../ui/numberEntry';
import { Spinner } from '../ui/Spinner';

// The one create/edit dialog of the directories. It holds the working copy of
// the record and the texts the user typed; a refused or failed save leaves
// both as they are, and only a successful save closes it.

export interface DirectoryEditDialogProps {
  readonly title: string;
  readonly saveLabel: string;
  readonly fields: FieldRows;
  readonly initial: Draft;
  /** What an emptied number field stores. */
  readonly emptyNumber: null | '';
  /** Error and success texts are shown inside the dialog while it covers the page. */
  readonly banner: BannerState;
  /** Heading over the fields when the form has a second column. */
  readonly fieldsHeading?: string;
  /** The second column (the die's drawing), given the working copy and a way to change it. */
  readonly aside?: (draft: Draft, change: (key: string, value: unknown) => void) => ReactNode;
  readonly onCancel: () => void;
  /** Sends the working copy; resolves true when it was saved (the caller then closes the dialog). */
  readonly onSave: (draft: Draft) => Promise<boolean>;
}

export function DirectoryEditDialog(props: DirectoryEditDialogProps) {
  const { title, saveLabel, fields, initial, emptyNumber, banner, fieldsHeading, aside, onCancel, onSave } = props;
  const formId = useId();
  const [draft, setDraft] = useState<Draft>(() => ({ ...initial }));
  const [texts, setTexts] = useState<Record<string, string>>(() =>
    Object.fromEntries(fields.flat().map((field) => [field.key, fieldText(initial[field.key])])),
  );
  const [problems, setProblems] = useState<Record<string, string>>({});
  // Choose-or-type fields open as drop-downs every time the dialog opens.
  const [typing, setTyping] = useState<Record<string, boolean>>({});
  const [saving, setSaving] = useState(false);
  const savingRef = useRef(false);

  const fieldId = (key: string) => `${formId}-${key}`;

  const change = (key: string, value: unknown) => {
    setDraft((current) => ({ ...current, [key]: value }));
    setProblems((current) => {
      if (!(key in current)) return current;
      const { [key]: _, ...rest } = current;
      return rest;
    });
  };

  const type = (field: FieldSpec, text: string) => {
    setTexts((current) => ({ ...current, [field.key]: text }));
    if (isNumberField(field)) {
      const reading = readNumber(text);
      // A text that is not a number stays in the box; saving is blocked until it is one.
      change(field.key, reading.kind === 'empty' ? emptyNumber : reading.kind === 'number' ? reading.value : text);
    } else {
      change(field.key, text);
    }
  };

  const textOf = (field: FieldSpec) => (field.kind === 'chooseOrType' ? String(draft[field.key] ?? '') : (texts[field.key] ?? ''));

  const save = async () => {
    if (savingRef.current) return;
    const found: Record<string, string> = {};
    for (const field of fields.flat()) {
      const problem = fieldProblem(field, textOf(field), typing[field.key] === true);
      if (problem) found[field.key] = problem;
    }
    setProblems(found);
    const firstKey = fields.flat().find((field) => field.key in found)?.key;
    if (firstKey) {
      document.getElementById(fieldId(firstKey))?.focus();
      return;
    }
    savingRef.current = true;
    setSaving(true);
    try {
      await onSave(draft);
    } finally {
      savingRef.current = false;
      setSaving(false);
    }
  };

  const renderField = (field: FieldSpec) => (
    <Field
      key={field.key}
      field={field}
      id={fieldId(field.key)}
      value={field.kind === 'chooseOrType' || field.kind === 'choice' ? draft[field.key] : texts[field.key]}
      problem={problems[field.key] ?? null}
      draft={draft}
      typing={typing[field.key] === true}
      onTyping={(on) => setTyping((modes) => ({ ...modes, [field.key]: on }))}
      onChange={(value) => (field.kind === 'choice' ? change(field.key, value) : type(field, String(value)))}
      className="min-w-0 flex-1"
    />
  );

  const fieldRows = (
    <div className="flex flex-col gap-4">
      {fields.map((row) => (
        <div key={row.map((field) => field.key).join()} className="flex flex-col gap-4 sm:flex-row">
          {row.map(renderField)}
        </div>
      ))}
    </div>
  );

  return (
    <FormDialog
      title={title}
      width={aside ? '4xl' : '2xl'}
      noValidate
      bodyClassName="flex flex-col gap-4 px-6 py-5"
      busy={saving}
      submitLabel={
        <>
          {saving && <Spinner size={16} />}
          {saveLabel}
        </>
      }
      onSubmit={() => void save()}
      onClose={onCancel}
    >
      <Banner banner={banner} />
      {aside ? (
        <div className="grid gap-6 md:grid-cols-2">
          <div>
            {fieldsHeading && <h3 className="mb-3 text-sm font-bold text-slate-300">{fieldsHeading}</h3>}
            {fieldRows}
          </div>
          <div>{aside(draft, change)}</div>
        </div>
      ) : (
        fieldRows
      )}
    </FormDialog>
  );
}
