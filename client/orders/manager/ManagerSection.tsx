import { useCallback, useEffect, useState } from 'react';
import { Calculator, FileClock, Repeat, Tags, type LucideIcon } from 'lucide-react';
import { useSessionMemory } from '../../frame/sessionMemory';
import { labelClass, inputClass } from '../../ui/controls';
import { ChoiceButtons, choiceRow } from '../../ui/ChoiceButtons';
import { useMessageBox } from '../../ui/MessageBox';
import { Panel } from '../../ui/Panel';
import { defaultCalculatorForm, NO_CALCULATION } from './calculatorForm';
import { applyColourCount, NO_PICKER_RESULTS, takeLoadedForm, type CalculatorState, type PickerResults } from './calculatorRules';
import { CalculatorScreen } from './CalculatorScreen';
import { ColdCalculationsView } from './drafts/ColdCalculationsView';
import type { LoadedForm } from './drafts/snapshot';
import type { ManagerReferences } from './managerReferences';
import { readStartSubTab, START_CHOICES, storeStartSubTab, SUB_TAB_TILES, type ManagerSubTab } from './managerSubTabs';
import { EMPTY_REFERENCES, loadReferences } from './referenceLoading';
import { RepeatOrdersView } from './repeats/RepeatOrdersView';
import { FRESH_TEMPLATES_MEMORY, TemplatesView, type TemplatesMemory } from './repeats/TemplatesView';

// The manager section: a landing page and four sub-tabs over one calculator
// form. The reference lists live here while the section is shown. The form,
// the last calculation (current or stale, as it was), the open module and the
// die picker's lists are kept in the session's memory, so an unsaved
// calculation is still there after a visit to another section.

const TILE_ICONS: Record<(typeof SUB_TAB_TILES)[number]['id'], LucideIcon> = {
  calculator: Calculator,
  drafts: FileClock,
  repeats: Repeat,
  templates: Tags,
};

export default function ManagerSection() {
  const { showMessage } = useMessageBox();
  const [subTab, setSubTab] = useState<ManagerSubTab>(readStartSubTab);
  // Every entry into a list sub-tab mounts its view afresh, which reloads its list.
  const [entries, setEntries] = useState(0);
  const [refs, setRefs] = useState<ManagerReferences>(EMPTY_REFERENCES);
  const [calculator, setCalculator] = useSessionMemory<CalculatorState>('manager.calculator', () => ({
    form: defaultCalculatorForm(),
    shown: NO_CALCULATION,
  }));
  const [openModule, setOpenModule] = useSessionMemory<number | null>('manager.openModule', () => null);
  const [picker, setPicker] = useSessionMemory<PickerResults>('manager.picker', () => NO_PICKER_RESULTS);
  const [templatesMemory, setTemplatesMemory] = useState<TemplatesMemory>(FRESH_TEMPLATES_MEMORY);

  useEffect(() => {
    let closed = false;
    void loadReferences(
      (patch) => {
        setRefs((current) => ({ ...current, ...patch }));
        const profile = patch.profile;
        // A press with fewer units than the form has colours takes the colours down to its limit;
        // a form kept from an earlier visit keeps its plates.
        if (profile)
          setCalculator((current) => ({
            ...current,
            form: applyColourCount(current.form, current.form.colorsCount, profile, 'keep').form,
          }));
      },
      () => closed,
    );
    return () => {
      closed = true;
    };
  }, [setCalculator]);

  const open = useCallback((next: ManagerSubTab) => {
    setSubTab(next);
    setEntries((count) => count + 1);
  }, []);

  const onLoaded = (loaded: LoadedForm) => {
    const taken = takeLoadedForm(calculator.form, loaded, refs);
    setCalculator((current) => ({ ...current, form: taken.form }));
    if (taken.message) void showMessage(taken.message);
    setOpenModule(null);
    open('calculator');
  };

  if (subTab === 'dashboard') return <ManagerLanding onOpen={open} />;

  const listProps = { form: calculator.form, refs, onLoaded };
  return (
    <div className="space-y-4">
      <Panel className="flex flex-wrap items-center gap-1 p-3">
        <button
          type="button"
          onClick={() => open('dashboard')}
          className="mr-2 inline-flex items-center gap-1 rounded-xl px-3 py-2 text-sm font-semibold text-slate-400 hover:bg-slate-800 hover:text-slate-100"
        >
          ← Головне меню
        </button>
        <nav aria-label="Менеджер" className={choiceRow}>
          <ChoiceButtons choices={SUB_TAB_TILES} chosen={subTab} onChoose={open} />
        </nav>
      </Panel>
      {subTab === 'calculator' && (
        <CalculatorScreen
          state={calculator}
          onState={setCalculator}
          refs={refs}
          onClientCreated={(client) => setRefs((current) => ({ ...current, clients: [...current.clients, client] }))}
          openModule={openModule}
          onOpenModule={setOpenModule}
          picker={picker}
          onPicker={setPicker}
          onDraftSaved={() => open('drafts')}
        />
      )}
      {subTab === 'drafts' && <ColdCalculationsView key={entries} {...listProps} />}
      {subTab === 'repeats' && <RepeatOrdersView key={entries} {...listProps} />}
      {subTab === 'templates' && (
        <TemplatesView key={entries} {...listProps} memory={templatesMemory} onMemoryChange={setTemplatesMemory} />
      )}
    </div>
  );
}

function ManagerLanding({ onOpen }: { onOpen: (subTab: ManagerSubTab) => void }) {
  const [start, setStart] = useState<ManagerSubTab>(readStartSubTab);
  return (
    <div className="space-y-6">
      <Panel className="flex flex-wrap items-end justify-between gap-4 p-6">
        <div>
          <h2 className="text-2xl font-bold text-slate-50">Розрахунок собівартості</h2>
          <p className="mt-1 text-sm text-slate-400">Оберіть необхідну дію для роботи із замовленнями клієнтів.</p>
        </div>
        <div className="w-64">
          <label htmlFor="manager-start" className={labelClass}>
            Запуск за замовчуванням:
          </label>
          <select
            id="manager-start"
            className={inputClass}
            value={start}
            onChange={(event) => {
              const chosen = event.target.value as ManagerSubTab;
              setStart(chosen);
              storeStartSubTab(chosen);
            }}
          >
            {START_CHOICES.map((choice) => (
              <option key={choice.id} value={choice.id}>
                {choice.label}
              </option>
            ))}
          </select>
        </div>
      </Panel>
      <div className="grid grid-cols-1 gap-4 sm:grid-cols-2">
        {SUB_TAB_TILES.map((tile) => {
          const Icon = TILE_ICONS[tile.id];
          return (
            <button
              key={tile.id}
              type="button"
              onClick={() => onOpen(tile.id)}
              className="theme-fade group flex items-center gap-4 rounded-2xl border border-slate-800 bg-slate-900/60 p-6 text-left transition-colors hover:border-blue-500/60 hover:bg-slate-900"
            >
              <span className="flex h-12 w-12 shrink-0 items-center justify-center rounded-xl bg-blue-500/15 text-blue-500">
                <Icon size={24} aria-hidden="true" />
              </span>
              <span>
                <span className="block text-lg font-bold text-slate-50">{tile.label}</span>
                <span className="block text-sm text-slate-400">{tile.hint}</span>
              </span>
            </button>
          );
        })}
      </div>
    </div>
  );
}
