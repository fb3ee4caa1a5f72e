// A row of buttons of which exactly one is chosen (sub-tabs, kind switches).
// The chosen one is marked with aria-pressed so tests and screen readers see it.

/**
 * The row that holds a set of choices: always one line. Below 1536 px the
 * buttons take smaller type; a row that still does not fit scrolls sideways
 * instead of wrapping onto a second line.
 */
export const choiceRow = 'flex min-w-0 flex-nowrap gap-1 overflow-x-auto';

export interface Choice<T extends string> {
  readonly id: T;
  readonly label: string;
}

const LOOKS = {
  strong: {
    chosen: 'bg-blue-600 text-white shadow',
    other: 'text-slate-400 hover:bg-slate-800 hover:text-slate-100',
    size: 'px-2.5 2xl:px-3',
  },
  subtle: {
    chosen: 'bg-slate-800 text-slate-50 ring-1 ring-slate-600',
    other: 'text-slate-400 hover:bg-slate-800/60 hover:text-slate-100',
    size: 'px-3 2xl:px-4',
  },
} as const;

export function ChoiceButtons<T extends string>({
  choices,
  chosen,
  onChoose,
  look = 'strong',
}: {
  choices: readonly Choice<T>[];
  chosen: T;
  onChoose: (id: T) => void;
  look?: keyof typeof LOOKS;
}) {
  const style = LOOKS[look];
  return (
    <>
      {choices.map((choice) => (
        <button
          key={choice.id}
          type="button"
          aria-pressed={choice.id === chosen}
          onClick={() => onChoose(choice.id)}
          className={`shrink-0 whitespace-nowrap rounded-xl ${style.size} py-2 text-xs font-semibold transition-colors 2xl:text-sm ${
            choice.id === chosen ? style.chosen : style.other
          }`}
        >
          {choice.label}
        </button>
      ))}
    </>
  );
}
