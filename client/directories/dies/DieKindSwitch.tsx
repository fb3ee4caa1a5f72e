import { ChoiceButtons, type Choice } from '../../ui/ChoiceButtons';
import type { DieKind } from '../../frame/resources/dies';

// Working dies (owned by the plant) or calculated ones (only computed): each
// kind is its own back-end resource, so switching loads the other list.

const KIND_CHOICES: readonly Choice<DieKind>[] = [
  { id: 'working', label: 'Робочі штанці (В наявності)' },
  { id: 'calculated', label: 'Розрахункові штанці' },
];

export function DieKindSwitch({ kind, onKind }: { kind: DieKind; onKind: (kind: DieKind) => void }) {
  return (
    <div className="flex gap-2 border-b border-slate-800 p-3">
      <ChoiceButtons choices={KIND_CHOICES} chosen={kind} onChoose={onKind} look="subtle" />
    </div>
  );
}
