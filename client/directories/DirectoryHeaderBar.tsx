import { Calculator, Plus, Search } from 'lucide-react';
import { Panel } from '../ui/Panel';
import { primaryButton } from './controls';
import { ChoiceButtons } from '../ui/ChoiceButtons';
import { DIRECTORY_TABS, type SubTabId } from './directoryTabs';

const SUB_TAB_CHOICES = DIRECTORY_TABS.map((tab) => ({ id: tab.id, label: tab.button }));

// The bar over every directory: the sub-tab buttons, the one search that all
// sub-tabs share, the die calculator (dies only) and "Додати".

export interface DirectoryHeaderBarProps {
  readonly subTab: SubTabId;
  readonly onSubTab: (id: SubTabId) => void;
  readonly search: string;
  readonly onSearch: (text: string) => void;
  readonly onCalculate: () => void;
  readonly onAdd: () => void;
}

export function DirectoryHeaderBar({ subTab, onSubTab, search, onSearch, onCalculate, onAdd }: DirectoryHeaderBarProps) {
  return (
    <Panel className="flex flex-wrap items-center gap-3 p-3">
      <nav aria-label="Довідники" className="flex flex-wrap gap-1">
        <ChoiceButtons choices={SUB_TAB_CHOICES} chosen={subTab} onChoose={onSubTab} />
      </nav>
      <div className="ml-auto flex flex-wrap items-center gap-2">
        <div className="relative">
          <Search size={16} className="pointer-events-none absolute top-1/2 left-3 -translate-y-1/2 text-slate-500" aria-hidden="true" />
          <input
            type="search"
            aria-label="Швидкий пошук"
            placeholder="Швидкий пошук..."
            value={search}
            onChange={(event) => onSearch(event.target.value)}
            className="theme-fade w-52 rounded-xl border border-slate-700 bg-slate-950 py-2 pr-3 pl-9 text-sm text-slate-100 placeholder:text-slate-500 outline-none focus:border-blue-500 focus:ring-2 focus:ring-blue-500/30"
          />
        </div>
        {subTab === 'dies' && (
          <button
            type="button"
            onClick={onCalculate}
            className="inline-flex items-center gap-2 rounded-xl bg-violet-600 px-4 py-2 text-sm font-bold text-white hover:bg-violet-500"
          >
            <Calculator size={16} aria-hidden="true" />
            Розрахувати ніж
          </button>
        )}
        <button type="button" onClick={onAdd} className={primaryButton}>
          <Plus size={16} aria-hidden="true" />
          Додати
        </button>
      </div>
    </Panel>
  );
}
