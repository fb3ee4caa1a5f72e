import type { WorkingDie } from '../../../records/reference';
import { formatUkrainian } from '../../../ui/format';
import type { GapVariant } from '../../engine/diePicker';
import type { CalculatorForm } from '../calculatorForm';
import { isExactFit, type PickerResults } from '../calculatorRules';

// What "Підібрати штамп" found: the plant's dies that fit the label (exact
// fits first and marked) and the repeats on which a new die leaves a workable
// gap. Both lists stay after a choice, so the manager can compare.

const size = (die: WorkingDie) => `${formatUkrainian(die.lengthRepeat)}x${formatUkrainian(die.heightFormat)} мм`;

export function DiePickerLists({
  form,
  picker,
  onDie,
  onVariant,
}: {
  form: CalculatorForm;
  picker: PickerResults;
  onDie: (die: WorkingDie) => void;
  onVariant: (variant: GapVariant) => void;
}) {
  if (!picker.existing.length && !picker.variants.length) return null;
  return (
    <div className="grid grid-cols-1 gap-4 lg:grid-cols-2">
      {picker.existing.length > 0 && (
        <section aria-labelledby="existing-dies" className="space-y-2">
          <h5 id="existing-dies" className="text-xs font-bold text-slate-400">
            Наявні штампи в базі:
          </h5>
          <ul className="space-y-1.5">
            {picker.existing.map((die) => {
              const exact = isExactFit(die, form);
              return (
                <li key={die.id}>
                  <button
                    type="button"
                    onClick={() => onDie(die)}
                    className={`flex w-full flex-wrap items-center gap-2 rounded-lg border px-3 py-2 text-left text-sm transition-colors ${
                      exact
                        ? 'border-emerald-500/60 bg-emerald-500/10 font-semibold text-slate-50 hover:bg-emerald-500/20'
                        : 'border-slate-800 text-slate-300 hover:bg-slate-800'
                    }`}
                  >
                    {exact ? (
                      <>
                        <span aria-hidden="true">✨ 🔪</span>
                        <span>{die.name}</span>
                        <span className="text-slate-400">{size(die)}</span>
                        <span className="ml-auto rounded-md bg-emerald-500/20 px-2 py-0.5 text-xs text-emerald-500">100% Співпадіння</span>
                      </>
                    ) : (
                      <>
                        <span>🔪 {die.name}</span>
                        <span className="text-slate-400">{size(die)}</span>
                      </>
                    )}
                  </button>
                </li>
              );
            })}
          </ul>
        </section>
      )}
      {picker.variants.length > 0 && (
        <section aria-labelledby="gap-variants" className="space-y-2">
          <h5 id="gap-variants" className="text-xs font-bold text-slate-400">
            Варіанти нового зазору (Z):
          </h5>
          <ul className="grid grid-cols-1 gap-1.5 sm:grid-cols-2">
            {picker.variants.map((variant) => (
              <li key={`${variant.raportId}-${variant.around}`}>
                <button
                  type="button"
                  onClick={() => onVariant(variant)}
                  className="w-full rounded-lg border border-slate-800 px-3 py-2 text-left text-xs whitespace-nowrap text-slate-300 transition-colors hover:bg-slate-800"
                >
                  Z {variant.z} | {variant.around} шт | {formatUkrainian(variant.gap, 2)} мм
                </button>
              </li>
            ))}
          </ul>
        </section>
      )}
    </div>
  );
}
