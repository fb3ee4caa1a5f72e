import type { DieKind } from '../requests/dies';

// Working dies (owned by the plant) or calculated ones (only computed): each
// kind is its own back-end resource, so switching loads the other list.

const KIND_BUTTONS: readonly { kind: DieKind; text: string }[] = [
  { kind: 'working', text: 'Робочі штанці (В наявності)' },
  { kind: 'calculated', text: 'Розрахункові штанці' },
];

export function DieKindSwitch({ kind, onKind }: { kind: DieKind; onKind: (kind: DieKind) => void }) {
  return (
    <div className="flex gap-2 border-b border-slate-800 p-3">
      {KIND_BUTTONS.map((button) => (
        <button
          key={button.kind}
          type="button"
          aria-pressed={button.kind === kind}
          onClick={() => onKind(button.kind)}
          className={`rounded-xl px-4 py-2 text-sm font-semibold transition-colors ${
            button.kind === kind ? 'bg-slate-800 text-slate-50 ring-1 ring-slate-600' : 'text-slate-400 hover:bg-slate-800/60 hover:text-slate-100'
          }`}
        >
          {button.text}
        </button>
      ))}
    </div>
  );
}
