import { useId, useState, type Dispatch } from 'react';
import { Check } from 'lucide-react';
import { Banner, type BannerState } from '../../ui/Banner';
import { inputClass, labelClass, primaryButton, secondaryButton } from '../../ui/controls';
import { Dialog, DialogFooter, DialogHeader } from '../../ui/Dialog';
import { formatEntry, formatUkrainian } from '../../ui/format';
import { NumberInput } from '../../ui/NumberInput';
import { numberProblem, parseDecimal, type NumberRules } from '../../ui/numberEntry';
import type { DieKind } from '../../frame/resources/dies';
import { selectedVariant, type DieCalculatorAction, type DieCalculatorInputs, type DieCalculatorState } from './dieCalculatorState';
import { METALLISATION_EXTRA_MM } from './dieDescription';

// The die calculator: from a label size and the plant's print repeats it
// lists the cylinders that fit and saves the chosen layout as a new die. Its
// inputs belong to the page, so closing it keeps them for the next opening.

export interface DieCalculatorProps {
  readonly state: DieCalculatorState;
  readonly dispatch: Dispatch<DieCalculatorAction>;
  readonly banner: BannerState;
  readonly onClose: () => void;
  /** Saves the selected variant into the kind's resource; the page resets and closes on success. */
  readonly onSave: (kind: DieKind) => Promise<void>;
}

interface InputSpec {
  readonly field: keyof DieCalculatorInputs;
  readonly label: string;
  readonly placeholder?: string;
}

interface NumberSpec extends InputSpec {
  readonly rules: NumberRules;
}

const SIZE_INPUTS: readonly NumberSpec[] = [
  { field: 'length', label: 'Довжина етикетки (рапорт, мм):', rules: {}, placeholder: 'напр. 46' },
  { field: 'height', label: 'Висота етикетки (формат, мм):', rules: {}, placeholder: 'напр. 80' },
  { field: 'lanes', label: 'Кількість струмків:', rules: { whole: true } },
  { field: 'sideGap', label: 'Зазор форми (бічний, мм):', rules: {} },
  { field: 'materialWidth', label: 'Формат матеріалу БЕЗ металізації (мм):', rules: {} },
];

export function DieCalculator({ state, dispatch, banner, onClose, onSave }: DieCalculatorProps) {
  const formId = useId();
  const [saving, setSaving] = useState(false);
  const { inputs, variants } = state;
  const chosen = selectedVariant(state);
  const width = parseDecimal(inputs.materialWidth);

  const save = async (kind: DieKind) => {
    if (saving) return;
    setSaving(true);
    try {
      await onSave(kind);
    } finally {
      setSaving(false);
    }
  };

  // A size refused at its field is never saved: the layout would read it as empty.
  const refused = SIZE_INPUTS.some(({ field, rules }) => numberProblem(inputs[field], rules) !== null);
  const edit = (field: keyof DieCalculatorInputs) => (value: string) => dispatch({ type: 'edit', field, value });

  const numberInput = ({ field, label, rules, placeholder }: NumberSpec) => (
    <NumberInput key={field} label={label} rules={rules} text={inputs[field]} placeholder={placeholder} onText={edit(field)} />
  );

  const textInput = ({ field, label, placeholder }: InputSpec) => (
    <div key={field}>
      <label htmlFor={`${formId}-${field}`} className={labelClass}>
        {label}
      </label>
      <input
        id={`${formId}-${field}`}
        className={inputClass}
        value={inputs[field]}
        placeholder={placeholder}
        onChange={(event) => edit(field)(event.target.value)}
      />
    </div>
  );

  return (
    <Dialog onClose={onClose} width="4xl">
      <DialogHeader title="Розрахунок нового штанця" onClose={onClose} />
      <div className="flex flex-col gap-4 px-6 py-5">
        <Banner banner={banner} />
        <div className="grid gap-6 md:grid-cols-2">
          <section className="flex flex-col gap-3" aria-labelledby={`${formId}-inputs`}>
            <h3 id={`${formId}-inputs`} className="text-sm font-bold text-slate-300">
              Вхідні параметри етикетки
            </h3>
            {SIZE_INPUTS.map(numberInput)}
            <div>
              <label htmlFor={`${formId}-metallised`} className={labelClass}>
                Формат матеріалу С МЕТАЛІЗАЦІЄЮ (мм):
              </label>
              <input
                id={`${formId}-metallised`}
                className={`${inputClass} opacity-80`}
                readOnly
                value={width === null ? '—' : formatEntry(width + METALLISATION_EXTRA_MM)}
              />
            </div>
            {textInput({ field: 'note', label: 'Примітка / Замовлення:', placeholder: 'напр. ТОВ "Агроекспорт"' })}
            {textInput({ field: 'name', label: 'Найменування ножа (редагується):' })}
          </section>
          <section className="flex min-h-0 flex-col gap-3" aria-labelledby={`${formId}-variants`}>
            <h3 id={`${formId}-variants`} className="text-sm font-bold text-slate-300">
              Варіанти Z (Зубів) {variants.length > 0 && `(${variants.length})`}
            </h3>
            {variants.length === 0 ? (
              <div className="theme-fade flex flex-1 flex-col items-center justify-center gap-2 rounded-xl border border-dashed border-slate-700 p-8 text-center">
                <p className="font-semibold text-slate-300">Варіанти не знайдено</p>
                <p className="text-sm text-slate-500">Введіть розміри етикетки для автоматичної генерації зазорів (діапазон 2 - 15 мм)</p>
              </div>
            ) : (
              <ul className="flex max-h-[28rem] flex-col gap-2 overflow-y-auto pr-1">
                {variants.map((variant, index) => {
                  const selected = index === state.selected;
                  return (
                    <li key={`${variant.z}-${variant.repeatLength}-${variant.labelsAround}-${index}`}>
                      <button
                        type="button"
                        aria-pressed={selected}
                        onClick={() => dispatch({ type: 'select', index })}
                        className={`theme-fade w-full rounded-xl border px-4 py-3 text-left text-sm transition-colors ${
                          selected ? 'border-blue-500 bg-blue-500/10' : 'border-slate-700 hover:border-slate-500 hover:bg-slate-800/60'
                        }`}
                      >
                        <span className="flex items-center justify-between font-bold text-slate-100">
                          <span>
                            Z {variant.z} ({formatUkrainian(variant.repeatLength)} мм)
                          </span>
                          {selected && <Check size={16} className="text-blue-500" aria-hidden="true" />}
                        </span>
                        <span className="mt-1 block text-slate-400">Кількість по колу: {variant.labelsAround} шт.</span>
                        <span className="block text-slate-400">Зазор: {formatUkrainian(variant.gap)} мм</span>
                        <span className="block text-slate-400">
                          Ширина мат. БЕЗ мет.: {formatUkrainian(variant.materialWidth)} мм (З мет.:{' '}
                          {formatUkrainian(variant.materialWidth + METALLISATION_EXTRA_MM)} мм)
                        </span>
                      </button>
                    </li>
                  );
                })}
              </ul>
            )}
          </section>
        </div>
      </div>
      <DialogFooter>
        <button type="button" className={secondaryButton} onClick={onClose}>
          Скасувати
        </button>
        <button type="button" className={secondaryButton} disabled={!chosen || refused || saving} onClick={() => void save('calculated')}>
          Зберегти в Розрахункові штанці
        </button>
        <button type="button" className={primaryButton} disabled={!chosen || refused || saving} onClick={() => void save('working')}>
          Зберегти в Робочі штанці
        </button>
      </DialogFooter>
    </Dialog>
  );
}
