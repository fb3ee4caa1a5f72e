import { useId, useRef, useState, type ReactNode } from 'react';
import { Banner, type BannerState } from '../ui/Banner';
import { inputClass, labelClass } from '../ui/controls';
import { Dialog, DialogHeader, FormFooter } from '../ui/Dialog';
import { Spinner } from '../ui/Spinner';
import { CATEGORY_TEXTS, CategoryChoice, SUBCATEGORY_TEXTS } from './CategoryChoice';
import { NumberInput } from '../ui/NumberInput';
import { readNumber } from '../ui/numberEntry';
import {
  choiceEntries,
  fieldProblem,
  fieldText,
  isNumberField,
  numberRulesOf,
  type ChoiceOption,
  type Draft,
  type FieldRows,
  type FieldSpec,
} from './formFields';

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

type FreeTextModes = { category: boolean; subCategory: boolean };

export function DirectoryEditDialog(props: DirectoryEditDialogProps) {
  const { title, saveLabel, fields, initial, emptyNumber, banner, fieldsHeading, aside, onCancel, onSave } = props;
  const formId = useId();
  const [draft, setDraft] = useState<Draft>(() => ({ ...initial }));
  const [texts, setTexts] = useState<Record<string, string>>(() =>
    Object.fromEntries(fields.flat().map((field) => [field.key, fieldText(initial[field.key])])),
  );
  const [problems, setProblems] = useState<Record<string, string>>({});
  // Both category fields open as drop-downs every time the dialog opens.
  const [freeText, setFreeText] = useState<FreeTextModes>({ category: false, subCategory: false });
  const [saving, setSaving] = useState(false);
  const savingRef = useRef(false);

  const fieldId = (key: string) => `${formId}-${key}`;
  const problemId = (key: string) => `${formId}-${key}-problem`;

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

  const textOf = (field: FieldSpec) =>
    field.kind === 'category' || field.kind === 'subCategory' ? String(draft[field.key] ?? '') : (texts[field.key] ?? '');

  const save = async () => {
    if (savingRef.current) return;
    const found: Record<string, string> = {};
    for (const field of fields.flat()) {
      const free = field.kind === 'category' || field.kind === 'subCategory' ? freeText[field.kind] : false;
      const problem = fieldProblem(field, textOf(field), free);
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

  const renderField = (field: FieldSpec) => {
    const id = fieldId(field.key);
    const problem = problems[field.key] ?? null;
    const described = problem ? { 'aria-invalid': true as const, 'aria-describedby': problemId(field.key) } : {};
    let control: ReactNode;
    if (field.kind === 'category' || field.kind === 'subCategory') {
      const isCategory = field.kind === 'category';
      const value = String(draft[field.key] ?? '');
      control = (
        <CategoryChoice
          id={id}
          label={field.label}
          texts={isCategory ? CATEGORY_TEXTS : SUBCATEGORY_TEXTS}
          value={value}
          choices={field.kind === 'category' ? field.choices : field.choices(String(draft.category ?? ''))}
          freeText={freeText[field.kind]}
          problem={problem}
          problemId={problemId(field.key)}
          onChange={(next) => change(field.key, next)}
          onFreeText={() => {
            setFreeText((modes) => ({ ...modes, [field.kind]: true }));
            change(field.key, '');
          }}
          onBackToList={() => {
            setFreeText((modes) => ({ ...modes, [field.kind]: false }));
            change(field.key, field.kind === 'category' ? (field.choices[0] ?? '') : '');
          }}
        />
      );
    } else if (field.kind === 'choice') {
      const current = (draft[field.key] ?? null) as ChoiceOption['value'];
      const shown = choiceEntries(field.options, current);
      const index = shown.findIndex((option) => option.value === current);
      control = (
        <>
          <label htmlFor={id} className={labelClass}>
            {field.label}
          </label>
          <select
            id={id}
            className={inputClass}
            value={String(index)}
            onChange={(event) => change(field.key, shown[Number(event.target.value)].value)}
          >
            {shown.map((option, i) => (
              <option key={i} value={String(i)}>
                {option.label}
              </option>
            ))}
          </select>
        </>
      );
    } else if (isNumberField(field)) {
      // The number field tells its own refusal; the dialog only keeps it from being saved.
      return (
        <NumberInput
          key={field.key}
          id={id}
          label={field.label}
          rules={numberRulesOf(field)}
          text={texts[field.key] ?? ''}
          placeholder={field.placeholder}
          onText={(text) => type(field, text)}
          className="min-w-0 flex-1"
        />
      );
    } else {
      control = (
        <>
          <label htmlFor={id} className={labelClass}>
            {field.label}
          </label>
          <input
            id={id}
            type={field.kind === 'email' ? 'email' : 'text'}
            className={inputClass}
            value={texts[field.key] ?? ''}
            placeholder={field.placeholder}
            required={field.required}
            onChange={(event) => type(field, event.target.value)}
            {...described}
          />
        </>
      );
    }
    return (
      <div key={field.key} className="min-w-0 flex-1">
        {control}
        {problem && (
          <p id={problemId(field.key)} className="mt-1 text-xs font-medium text-rose-500">
            {problem}
          </p>
        )}
      </div>
    );
  };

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
    <Dialog onClose={onCancel} width={aside ? '4xl' : '2xl'}>
      <form
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <DialogHeader title={title} onClose={onCancel} />
        <div className="flex flex-col gap-4 px-6 py-5">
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
        </div>
        <FormFooter onCancel={onCancel} busy={saving}>
          {saving && <Spinner size={16} />}
          {saveLabel}
        </FormFooter>
      </form>
    </Dialog>
  );
}
