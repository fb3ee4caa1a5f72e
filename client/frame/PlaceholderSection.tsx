import { Construction, Sparkles } from 'lucide-react';
import { Panel } from '../ui/Panel';

/** Stands in for a section whose screen is still being moved over from the desktop version. */
export function PlaceholderSection({ name }: { name: string }) {
  return (
    <Panel className="mx-auto my-12 max-w-2xl p-12 text-center">
      <div className="mx-auto mb-6 flex h-16 w-16 items-center justify-center rounded-2xl bg-amber-500/15 text-amber-500">
        <Construction size={32} className="animate-bounce" aria-hidden="true" />
      </div>
      <h2 className="mb-3 text-2xl font-bold text-slate-50">Розділ "{name}" у розробці</h2>
      <p className="mb-8 text-slate-400">
        Цей розділ інтерфейсу переноситься з попередньої десктопної версії у новий веб-інтерфейс, і його нові функції незабаром з'являться
        тут.
      </p>
      <span className="inline-flex items-center gap-2 rounded-full border border-slate-700 bg-slate-800/60 px-4 py-2 text-sm font-medium text-slate-300">
        <Sparkles size={16} className="text-amber-500" aria-hidden="true" />
        Бекенд API повністю готовий до інтеграції
      </span>
    </Panel>
  );
}
