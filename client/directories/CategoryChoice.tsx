import { inputClass, labelClass } from '../ui/controls';

// A drop-down of known values with a way out into free text, for the
// material's category and subcategory. The free-text box is required: an
// empty new category would be no choice at all.

const NEW_ENTRY = '\u0000new';

export interface CategoryChoiceTexts {
  readonly none: string;
  readonly create: string;
  readonly placeholder: string;
}

export const CATEGORY_TEXTS: CategoryChoiceTexts = {
  none: '-- Оберіть категорію --',
  create: '+ Створити нову категорію...',
  placeholder: 'Введіть нову категорію',
};

export const SUBCATEGORY_TEXTS: CategoryChoiceTexts = {
  none: '-- Оберіть підкатегорію --',
  create: '+ Створити нову підкатегорію...',
  placeholder: 'Введіть підкатегорію',
};

export interface CategoryChoiceProps {
  readonly id: string;
  readonly label: string;
  readonly texts: CategoryChoiceTexts;
  readonly value: string;
  readonly choices: readonly string[];
  readonly freeText: boolean;
  readonly problemId?: string;
  readonly problem?: string | null;
  readonly onChange: (value: string) => void;
  readonly onFreeText: () => void;
  readonly onBackToList: () => void;
}

export function CategoryChoice({
  id,
  label,
  texts,
  value,
  choices,
  freeText,
  problem,
  problemId,
  onChange,
  onFreeText,
  onBackToList,
}: CategoryChoiceProps) {
  // A stored value outside the list is still shown, so what is saved is what is seen.
  const options = value && !choices.includes(value) ? [...choices, value] : choices;
  return (
    <div>
      <label htmlFor={id} className={labelClass}>
        {label}
      </label>
      {freeText ? (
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
          onChange={(event) => (event.target.value === NEW_ENTRY ? onFreeText() : onChange(event.target.value))}
        >
          <option value="">{texts.none}</option>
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
