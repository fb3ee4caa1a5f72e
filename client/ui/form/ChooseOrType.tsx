import { inputClass, labelClass } from '../controls';
import type { ChooseOrTypeTexts } from './fields';

// A drop-down of known names with a way out into typing a new one (a
// material's category, a receipt's filters). Typed, the name is required: an
// empty new name would be no choice at all.

const NEW_ENTRY = '\u0000new';

export interface ChooseOrTypeProps {
  readonly id: string;
  readonly label: string;
  readonly texts: ChooseOrTypeTexts;
  readonly value: string;
  readonly choices: readonly string[];
  /** The value of the entry of no choice. */
  readonly noneValue?: string;
  readonly typing: boolean;
  readonly problemId?: string;
  readonly problem?: string | null;
  readonly onChange: (value: string) => void;
  readonly onType: () => void;
  readonly onBackToList: () => void;
}

export function ChooseOrType({
  id,
  label,
  texts,
  value,
  choices,
  noneValue = '',
  typing,
  problem,
  problemId,
  onChange,
  onType,
  onBackToList,
}: ChooseOrTypeProps) {
  // A stored value outside the list is still shown, so what is saved is what is seen.
  const options = value && value !== noneValue && !choices.includes(value) ? [...choices, value] : choices;
  return (
    <div>
      <label htmlFor={id} className={labelClass}>
        {label}
      </label>
      {typing ? (
        <div className="flex gap-2">
          <input
            id={id}
            className={inputClass}
            value={value}
            placeholder={texts.placeholder}
            required
            aria-invalid={problem ? true : undefined}
            aria-describedby={problem ? problemId : undefined}
            onChange={(event) => onChange(event.target.value)}
            autoFocus
          />
          <button
            type="button"
            className="shrink-0 rounded-xl px-3 text-xs font-semibold text-slate-400 hover:bg-slate-800 hover:text-slate-100"
            onClick={onBackToList}
          >
            Скасувати
          </button>
        </div>
      ) : (
        <select
          id={id}
          className={inputClass}
          value={value}
          onChange={(event) => (event.target.value === NEW_ENTRY ? onType() : onChange(event.target.value))}
        >
          <option value={noneValue}>{texts.none}</option>
          {options.map((choice) => (
            <option key={choice} value={choice}>
              {choice}
            </option>
          ))}
          <option value={NEW_ENTRY}>{texts.create}</option>
        </select>
      )}
    </div>
  );
}
