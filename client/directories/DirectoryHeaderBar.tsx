import { Plus } from 'lucide-react';
import { ChoiceButtons, choiceRow, type Choice } from '../ui/ChoiceButtons';
import { primaryButton } from '../ui/controls';
import { Panel } from '../ui/Panel';
import { SearchField } from '../ui/SearchField';
import type { SubTabId, ToolDialog } from './directoryTab';

// The bar over every directory: the sub-tab buttons, the one search that all
// sub-tabs share, the sub-tab's own tools and "Додати".

export interface DirectoryHeaderBarProps {
  readonly subTabs: readonly Choice<SubTabId>[];
  readonly subTab: SubTabId;
  readonly onSubTab: (id: SubTabId) => void;
  readonly search: string;
  readonly onSearch: (text: string) => void;
  readonly tools: readonly ToolDialog[];
  readonly onTool: (tool: ToolDialog) => void;
  readonly onAdd: () => void;
}

export function DirectoryHeaderBar({ subTabs, subTab, onSubTab, search, onSearch, tools, onTool, onAdd }: DirectoryHeaderBarProps) {
  return (
    <Panel className="flex flex-wrap items-center gap-3 p-3">
      <nav aria-label="Довідники" className={choiceRow}>
        <ChoiceButtons choices={subTabs} chosen={subTab} onChoose={onSubTab} />
      </nav>
      <div className="ml-auto flex flex-wrap items-center gap-2">
        <SearchField value={search} onChange={onSearch} />
        {tools.map((tool) => (
          <button key={tool.label} type="button" onClick={() => onTool(tool)} className={tool.className}>
            <tool.icon size={16} aria-hidden="true" />
            {tool.label}
          </button>
        ))}
        <button type="button" onClick={onAdd} className={primaryButton}>
          <Plus size={16} aria-hidden="true" />
          Додати
        </button>
      </div>
    </Panel>
  );
}
