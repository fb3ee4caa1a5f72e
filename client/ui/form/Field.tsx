import type { ReactNode } from 'react';
import { inputClass, labelClass } from '../controls';
import { NumberInput } from '../NumberInput';
import { ChooseOrType } from './ChooseOrType';
import {
  backToListValue,
  choiceEntries,
  choicesOf,
  isNumberField,
  numberRulesOf,
  type ChoiceOption,
  type Draft,
  type FieldSpec,
} from './fields';

// One field of a declared form, with its label tied to it and its problem
// told under it. The form holds the values: a text field hands on what is
// typed (a number field too, which refuses what is not a number in place), a
// drop-down the value of the entry chosen.

export interface FieldProps {
  readonly field: FieldSpec;
  readonly id: string;
  /** What the field shows: the text typed, or for a drop-down the value held. */
  readonly value: unknown;
  readonly onChange: (value: unknown) => void;
  /** Set by a form that checks its fields itself (number fields tell their own). */
  readonly problem?: string | null;
  /** The whole form, which a field's choices may depend on. */
  readonly draft?: Draft;
  /** A choose-or-type field is being typed; `onTyping` switches it. */
  readonly typing?: boolean;
  readonly onTyping?: (typing: boolean) => void;
  /** Classes of the outer element. */
  readonly className?: string;
}

export const problemIdOf = (id: string) => `${id}-problem`;

// An entry's value as the drop-down holds it; none is empty, so a required drop-down refuses it.
const entryKey = (option: ChoiceOption) => (option.value === null ? '' : String(option.value));

export function Field({ field, id, value, onChange, problem = null, draft = {}, typing = false, onTyping, className = '' }: FieldProps) {
  const outer = `${className} ${field.wide ? 'sm:col-span-2' : ''}`.trim();
  const text = value === undefined || value === null ? '' : String(value);

  if (isNumberField(field)) {
    return (
      <NumberInput
        id={id}
        label={field.label}
        rules={numberRulesOf(field)}
        text={text}
        placeholder={field.placeholder}
        adornment={field.adornment}
        readOnly={field.readOnly}
        inputClassName={`${inputClass} read-only:opacity-70`}
        autoFocus={field.autoFocus}
        onText={onChange}
        className={outer}
      />
    );
  }

  const problemId = problemIdOf(id);
  const described = problem ? { 'aria-invalid': true as const, 'aria-describedby': problemId } : {};
  const labelled = (control: ReactNode) => (
    <>
      <label htmlFor={id} className={labelClass}>
        {field.label}
      </label>
      {control}
    </>
  );
  // What a text box and a text area share.
  const typed = {
    id,
    value: text,
    placeholder: field.placeholder,
    required: field.required,
    autoFocus: field.autoFocus,
    onChange: (event: { target: { value: string } }) => onChange(event.target.value),
    ...described,
  };
  let control: ReactNode;
  switch (field.kind) {
    case 'chooseOrType':
      control = (
        <ChooseOrType
          id={id}
          label={field.label}
          texts={field.texts}
          value={text}
          choices={choicesOf(field, draft)}
          noneValue={field.noneValue}
          typing={typing}
          problem={problem}
          problemId={problemId}
          onChange={onChange}
          onType={() => {
            onTyping?.(true);
            onChange('');
          }}
          onBackToList={() => {
            onTyping?.(false);
            onChange(backToListValue(field, draft));
          }}
        />
      );
      break;
    case 'choice': {
      const current = (value ?? null) as ChoiceOption['value'];
      const shown = choiceEntries(field.options, current);
      control = labelled(
        <select
          id={id}
          className={inputClass}
          required={field.required}
          autoFocus={field.autoFocus}
          value={current === null ? '' : String(current)}
          onChange={(event) => {
            const chosen = shown.find((option) => entryKey(option) === event.target.value);
            if (chosen) onChange(chosen.value);
          }}
          {...described}
        >
          {shown.map((option, i) => (
            <option key={i} value={entryKey(option)}>
              {option.label}
            </option>
          ))}
        </select>,
      );
      break;
    }
    case 'multiline':
      control = labelled(<textarea rows={field.rows} className={inputClass} {...typed} />);
      break;
    default:
      control = labelled(<input type={field.kind} className={field.mono ? `${inputClass} font-mono` : inputClass} {...typed} />);
  }
  return (
    <div className={outer}>
      {control}
      {problem && (
        <p id={problemId} className="mt-1 text-xs font-medium text-rose-500">
          {problem}
        </p>
      )}
    </div>
  );
}
