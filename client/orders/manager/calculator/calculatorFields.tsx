import { useId, type ReactNode } from 'react';
import { inputClass, labelClass } from '../../../ui/controls';
import { NumberValueInput } from '../../../ui/NumberInput';
import { ENTRY_RULES, WHOLE_ENTRIES, type EntryRule } from '../entryRules';

// The calculator's labelled fields. A number field hands on what its entry
// rule makes of an accepted text; a refused text stays in the field with its
// message and leaves the form as it was.

interface Labelled {
  readonly label: string;
  readonly className?: string;
}

export function NumberField({
  label,
  value,
  rule,
  onEntry,
  blankZero = false,
  className = '',
}: Labelled & {
  value: number;
  rule: EntryRule;
  onEntry: (entry: number) => void;
  /** Shows an empty field while the value is 0. */
  blankZero?: boolean;
}) {
  return (
    <NumberValueInput
      label={label}
      className={className}
      value={value}
      blankZero={blankZero}
      rules={{ whole: WHOLE_ENTRIES.has(rule) }}
      onValue={(_value, text) => onEntry(ENTRY_RULES[rule](text))}
    />
  );
}

export interface Option {
  readonly value: string;
  readonly text: string;
}

export function SelectField({
  label,
  value,
  options,
  empty,
  onChange,
  className = '',
  hiddenLabel = false,
}: Labelled & {
  value: string;
  options: readonly Option[];
  /** The choice of nothing, first in the list. */
  empty?: string;
  onChange: (value: string) => void;
  hiddenLabel?: boolean;
}) {
  const id = useId();
  // A value loaded from a draft that the lists no longer hold still shows.
  const chosen = options.find((option) => option.value === value);
  const known = value === '' || chosen !== undefined;
  return (
    <div className={className}>
      <label htmlFor={id} className={hiddenLabel ? 'sr-only' : labelClass}>
        {label}
      </label>
      <select id={id} className={inputClass} title={chosen?.text} value={value} onChange={(event) => onChange(event.target.value)}>
        {empty !== undefined && <option value="">{empty}</option>}
        {!known && <option value={value}>{value}</option>}
        {options.map((option) => (
          <option key={option.value} value={option.value}>
            {option.text}
          </option>
        ))}
      </select>
    </div>
  );
}

export function TextField({
  label,
  value,
  onChange,
  placeholder,
  type = 'text',
  className = '',
}: Labelled & { value: string; onChange: (value: string) => void; placeholder?: string; type?: 'text' | 'date' }) {
  const id = useId();
  return (
    <div className={className}>
      <label htmlFor={id} className={labelClass}>
        {label}
      </label>
      <input
        id={id}
        type={type}
        className={inputClass}
        value={value}
        placeholder={placeholder}
        onChange={(event) => onChange(event.target.value)}
      />
    </div>
  );
}

export function CheckField({ label, checked, onChange }: { label: string; checked: boolean; onChange: (checked: boolean) => void }) {
  return (
    <label className="flex cursor-pointer items-center gap-2 text-sm text-slate-200 select-none">
      <input type="checkbox" className="h-4 w-4 accent-blue-600" checked={checked} onChange={(event) => onChange(event.target.checked)} />
      {label}
    </label>
  );
}

/** A titled group of fields inside a module. */
export function FieldGroup({ title, children, className = '' }: { title: string; children: ReactNode; className?: string }) {
  return (
    <fieldset className={`theme-fade rounded-xl border border-slate-800 bg-slate-950/40 p-4 ${className}`}>
      <legend className="px-1 text-xs font-bold tracking-wide text-slate-400 uppercase">{title}</legend>
      {children}
    </fieldset>
  );
}
