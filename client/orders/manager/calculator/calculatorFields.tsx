import { useId, useState, type ReactNode } from 'react';
import { formatPlain } from '../../../ui/format';
import { inputClass, labelClass } from '../../../ui/controls';
import { ENTRY_RULES, type EntryRule } from '../entryRules';

// The calculator's labelled fields. A number field keeps the text as typed
// while it has the focus and hands on what the entry rule makes of it, so a
// rule that turns an emptied field into its default does not fight the
// keyboard; on leaving, the field shows the value the form holds.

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
  const id = useId();
  const [typed, setTyped] = useState<string | null>(null);
  const shown = typed ?? (blankZero && value === 0 ? '' : formatPlain(value));
  return (
    <div className={className}>
      <label htmlFor={id} className={labelClass}>
        {label}
      </label>
      <input
        id={id}
        type="text"
        inputMode="decimal"
        autoComplete="off"
        className={inputClass}
        value={shown}
        onChange={(event) => {
          setTyped(event.target.value);
          onEntry(ENTRY_RULES[rule](event.target.value));
        }}
        onBlur={() => setTyped(null)}
      />
    </div>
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
  const known = value === '' || options.some((option) => option.value === value);
  return (
    <div className={className}>
      <label htmlFor={id} className={hiddenLabel ? 'sr-only' : labelClass}>
        {label}
      </label>
      <select id={id} className={inputClass} value={value} onChange={(event) => onChange(event.target.value)}>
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
