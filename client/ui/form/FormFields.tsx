import { useId, useState } from 'react';
import { Field } from './Field';
import type { Draft, FieldSpec } from './fields';

// The fields of a simple form over the values it holds: a text field's value
// is the text typed, a drop-down's the value chosen. Such a form lets the
// browser check what the fields declare (required, a number refused at its
// field), so a refused form is never sent and keeps what was typed.

/** The values of a form and the way to change one of them. */
export function useFormValues<T extends Draft>(initial: () => T) {
  const [values, setValues] = useState<T>(initial);
  const change = (key: string, value: unknown) => setValues((current) => ({ ...current, [key]: value }));
  return [values, change] as const;
}

export interface FormFieldsProps {
  readonly fields: readonly FieldSpec[];
  readonly values: Draft;
  readonly onChange: (key: string, value: unknown) => void;
}

export function FormFields({ fields, values, onChange }: FormFieldsProps) {
  const id = useId();
  return fields.map((field) => (
    <Field
      key={field.key}
      field={field}
      id={`${id}-${field.key}`}
      value={values[field.key]}
      draft={values}
      onChange={(value) => onChange(field.key, value)}
    />
  ));
}
