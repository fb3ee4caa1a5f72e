import { useEffect, useId, useMemo, useRef, useState, type Dispatch, type ReactNode, type SetStateAction } from 'react';
import { ArrowLeft, ArrowRight, Calculator, ChevronLeft, ChevronRight, Eraser, Rocket, Save, Table2, TriangleAlert } from 'lucide-react';
import { failureText } from '../../frame/request';
import type { Client } from '../../records/reference';
import { iconButton, primaryButton, secondaryButton, toolbarButton } from '../../ui/controls';
import { formatUkrainian } from '../../ui/format';
import { IconButton } from '../../ui/IconButton';
import { useMessageBox } from '../../ui/MessageBox';
import { refusedField } from '../../ui/NumberInput';
import { Panel } from '../../ui/Panel';
import { CALCULATOR_MODULES, type CalculatorActions } from './calculator/calculatorModules';
import { NewClientDialog } from './calculator/NewClientDialog';
import { calculationStatus, STALE_NOTICE } from './calculationStatus';
import {
  applyColourCount,
  applyMatrixRow,
  bringUpToDate,
  calculate,
  chooseExistingDie,
  chooseGapVariant,
  clearCalculator,
  costExists,
  matrixBlocked,
  NO_PICKER_RESULTS,
  pickDie,
  reviseForm,
  toggleInclude,
  typeMarkup,
  typeQuantity,
  typeUnitPrice,
  type CalculatorState,
  type PickerResults,
  type RuleOutcome,
} from './calculatorRules';
import { coldCalculationBody, saveColdCalculation } from './drafts/coldCalculations';
import { launchBody, launchingManager, launchOrder, MISSING_CLIENT_OR_NAME, planLaunch } from './launch';
import type { ManagerReferences } from './managerReferences';
import { materialLists } from './materialLists';
import { MODULE_SUMMARIES } from './moduleSummaries';
import { PriceMatrixDialog } from './priceMatrix/PriceMatrixDialog';

// The calculator sub-tab: the toolbar, the seven modules (an overview of
// cards or one module open) and the figures of the last calculation. The
// section owns the form, so it survives a visit to another sub-tab; the
// rules live in calculatorRules and this screen only wires them.

export interface CalculatorScreenProps {
  readonly state: CalculatorState;
  readonly onState: Dispatch<SetStateAction<CalculatorState>>;
  readonly refs: ManagerReferences;
  readonly onClientCreated: (client: Client) => void;
  /** Index of the open module; null shows the overview. */
  readonly openModule: number | null;
  readonly onOpenModule: (index: number | null) => void;
  readonly picker: PickerResults;
  readonly onPicker: (results: PickerResults) => void;
  readonly onDraftSaved: () => void;
}

const FINANCE_MODULE = 6;
const REFUSED_FIELD = 'Виправте значення, позначене червоним.';

export function CalculatorScreen(props: CalculatorScreenProps) {
  const { state, onState, refs, openModule, onOpenModule, picker, onPicker } = props;
  const { form } = state;
  const { showMessage, askYesNo } = useMessageBox();
  const [matrixOpen, setMatrixOpen] = useState(false);
  const [clientDialogOpen, setClientDialogOpen] = useState(false);
  const sending = useRef(false);
  const screen = useRef<HTMLDivElement>(null);
  const lists = useMemo(() => materialLists(refs.materials), [refs.materials]);

  const say = (message: string | null) => {
    if (message) void showMessage(message);
  };
  const apply = ({ state: next, message }: RuleOutcome) => {
    onState(next);
    say(message);
  };
  const clear = () => {
    onState((current) => clearCalculator(current.form));
    onPicker(NO_PICKER_RESULTS);
    onOpenModule(null);
  };

  const actions: CalculatorActions = {
    change: (patch) => onState({ ...state, form: reviseForm(form, { ...form, ...patch }, refs) }),
    setColours: (count) => {
      const counted = applyColourCount(form, count, refs.profile);
      onState({ ...state, form: reviseForm(form, counted.form, refs) });
      say(counted.message);
    },
    setQuantity: (quantity) => apply(typeQuantity(state, quantity, refs)),
    setMarkup: (markup) => apply(typeMarkup(state, markup, refs)),
    setUnitPrice: (unitPrice) => apply(typeUnitPrice(state, unitPrice, refs)),
    toggleInclude: (flag) => apply(toggleInclude(state, flag, refs)),
    pickDie: () => {
      const picked = pickDie(form, refs);
      if ('message' in picked) return say(picked.message);
      onState({ ...state, form: picked.form });
      onPicker(picked.results);
    },
    chooseDie: (die) => onState({ ...state, form: chooseExistingDie(form, die, refs) }),
    chooseVariant: (variant) => onState({ ...state, form: chooseGapVariant(form, variant, refs) }),
    addClient: () => setClientDialogOpen(true),
  };

  /** Sends one request at a time; a second click while one is out does nothing. */
  const once = async (send: () => Promise<void>) => {
    if (sending.current) return;
    sending.current = true;
    try {
      await send();
    } finally {
      sending.current = false;
    }
  };

  // The form holds the last accepted number of each field: while a field shows
  // a refused text, nothing is costed, saved or launched from the older number.
  const fieldsRefused = () => {
    if (!refusedField(screen.current)) return false;
    void showMessage(REFUSED_FIELD);
    return true;
  };
  const guarded = (action: () => void) => () => {
    if (!fieldsRefused()) action();
  };

  const hasClientAndName = form.selectedClient !== '' && form.orderName.trim() !== '';

  // A draft needs no calculation: a stale one is worked out again when the
  // form allows, and otherwise the draft goes out without a price.
  const saveDraft = () =>
    once(async () => {
      if (!hasClientAndName) return showMessage(MISSING_CLIENT_OR_NAME);
      const updated = bringUpToDate(state, refs).state;
      if (updated !== state) onState(updated);
      const outcome = await saveColdCalculation(coldCalculationBody(updated));
      if (outcome.kind === 'ok') {
        await showMessage('Розрахунок збережено в чернетки!');
        props.onDraftSaved();
      } else {
        await showMessage(failureText('Помилка: ', outcome, 'Помилка: '));
      }
    });

  const launch = () =>
    once(async () => {
      if (!hasClientAndName) return showMessage(MISSING_CLIENT_OR_NAME);
      const plan = planLaunch(state, refs);
      if (plan.kind === 'refused') return showMessage(plan.message);
      if (plan.kind === 'ask' && !(await askYesNo(plan.question))) return;
      // What goes out is on screen, also when a stale calculation was just worked out again.
      if (plan.state !== state) onState(plan.state);
      const outcome = await launchOrder(launchBody(plan.state, launchingManager()));
      if (outcome.kind === 'ok') {
        clear();
        await showMessage('Замовлення запущено у виробництво!');
      } else {
        // A refusal keeps the form, so the manager can mend what the back-end named.
        await showMessage(failureText('Помилка: ', outcome, 'Помилка: '));
      }
    });

  const openMatrix = () => {
    const blocked = matrixBlocked(form);
    if (blocked) say(blocked);
    else setMatrixOpen(true);
  };

  return (
    <div ref={screen} className="space-y-4">
      <Panel className="flex flex-wrap items-center gap-2 p-3 xl:flex-nowrap" aria-label="Дії калькулятора">
        <button type="button" className={toolbarButton(primaryButton)} onClick={guarded(() => apply(calculate(state, refs)))}>
          <Calculator size={16} aria-hidden="true" />
          РОЗРАХУВАТИ
        </button>
        <button type="button" className={toolbarButton(secondaryButton)} onClick={guarded(openMatrix)}>
          <Table2 size={16} aria-hidden="true" />
          МАТРИЦЯ ЦІН
        </button>
        <button type="button" className={toolbarButton(secondaryButton)} onClick={clear}>
          <Eraser size={16} aria-hidden="true" />
          ОЧИСТИТИ ФОРМУ
        </button>
        <div className="ml-auto flex flex-wrap gap-2 xl:flex-nowrap">
          <button type="button" className={toolbarButton(secondaryButton)} onClick={guarded(() => void saveDraft())}>
            <Save size={16} aria-hidden="true" />
            ЗБЕРЕГТИ ЧЕРНЕТКУ
          </button>
          <button
            type="button"
            className={`${toolbarButton(primaryButton)} bg-emerald-600 hover:bg-emerald-500`}
            onClick={guarded(() => void launch())}
          >
            <Rocket size={16} aria-hidden="true" />
            ЗАПУСТИТИ В РОБОТУ
          </button>
        </div>
      </Panel>

      <div className="grid grid-cols-1 items-start gap-4 xl:grid-cols-[minmax(0,1fr)_24rem] 2xl:grid-cols-[minmax(0,1fr)_30rem]">
        {openModule === null ? (
          <ModuleOverview form={form} refs={refs} onOpen={onOpenModule} />
        ) : (
          <OpenModule index={openModule} onOpen={onOpenModule}>
            {(() => {
              const { Body } = CALCULATOR_MODULES[openModule];
              return <Body form={form} refs={refs} lists={lists} picker={picker} actions={actions} />;
            })()}
          </OpenModule>
        )}
        <CalculationPanel state={state} />
      </div>

      {matrixOpen && (
        <PriceMatrixDialog
          form={form}
          refs={refs}
          onApply={(row) => {
            apply(applyMatrixRow(state, row, refs));
            onOpenModule(FINANCE_MODULE);
            setMatrixOpen(false);
          }}
          onClose={() => setMatrixOpen(false)}
        />
      )}
      {clientDialogOpen && (
        <NewClientDialog
          clients={refs.clients}
          onClose={() => setClientDialogOpen(false)}
          onCreated={(client) => {
            props.onClientCreated(client);
            onState((current) => ({ ...current, form: { ...current.form, selectedClient: client.name } }));
            setClientDialogOpen(false);
          }}
        />
      )}
    </div>
  );
}

function ModuleOverview({
  form,
  refs,
  onOpen,
}: Pick<CalculatorScreenProps, 'refs'> & { form: CalculatorState['form']; onOpen: (index: number) => void }) {
  return (
    <ul className="grid grid-cols-1 gap-3 md:grid-cols-2" aria-label="Модулі розрахунку">
      {CALCULATOR_MODULES.map((module, index) => (
        <li key={module.title}>
          <button
            type="button"
            onClick={() => onOpen(index)}
            className="theme-fade group flex h-full w-full flex-col gap-2 rounded-2xl border border-slate-800 bg-slate-900/60 p-4 text-left transition-colors hover:border-blue-500/60 hover:bg-slate-900"
          >
            <span className="flex items-center justify-between text-xs font-bold tracking-wide text-slate-500 uppercase">
              Модуль {index + 1}
              <span className="flex items-center gap-1 text-blue-500 normal-case">
                Відкрити <span aria-hidden="true">→</span>
              </span>
            </span>
            <span className="text-base font-bold text-slate-50">{module.title}</span>
            <span className="text-sm text-slate-400">{MODULE_SUMMARIES[index](form, refs)}</span>
          </button>
        </li>
      ))}
    </ul>
  );
}

function OpenModule({ index, onOpen, children }: { index: number; onOpen: (index: number | null) => void; children: ReactNode }) {
  const count = CALCULATOR_MODULES.length;
  const titleId = useId();
  const panelRef = useRef<HTMLDivElement>(null);
  // A module opened from a card low in the overview starts in view, not scrolled past.
  useEffect(() => {
    panelRef.current?.scrollIntoView?.({ block: 'nearest' });
  }, [index]);
  return (
    <div ref={panelRef} className="scroll-mt-4">
      <Panel className="p-5" aria-labelledby={titleId}>
        <div className="mb-4 flex flex-wrap items-center gap-3 border-b border-slate-800 pb-4">
          <button
            type="button"
            onClick={() => onOpen(null)}
            className="inline-flex items-center gap-1 text-sm font-semibold text-blue-500 hover:underline"
          >
            <ArrowLeft size={16} aria-hidden="true" />
            Назад до всіх модулів
          </button>
          <div className="ml-auto flex items-center gap-2">
            <IconButton label="Попередній модуль" className={iconButton} onClick={() => onOpen((index + count - 1) % count)}>
              <ChevronLeft size={18} aria-hidden="true" />
            </IconButton>
            <span className="text-xs font-semibold text-slate-400">
              Модуль {index + 1} із {count}
            </span>
            <IconButton label="Наступний модуль" className={iconButton} onClick={() => onOpen((index + 1) % count)}>
              <ChevronRight size={18} aria-hidden="true" />
            </IconButton>
          </div>
        </div>
        <h3 id={titleId} className="text-lg font-bold text-slate-50">
          {CALCULATOR_MODULES[index].title}
        </h3>
        <p className="mb-5 text-xs text-slate-500">Панель налаштування та редагування параметрів</p>
        {children}
      </Panel>
    </div>
  );
}

const money = (amount: number) => `${formatUkrainian(amount, 0)} грн.`;

/** The last calculation's figures, or in their place the notice that they belong to an earlier form. */
function CalculationPanel({ state }: { state: CalculatorState }) {
  const { shown } = state;
  const headingId = useId();
  const stale = calculationStatus(state) === 'stale';
  return (
    <Panel className="p-5 xl:sticky xl:top-0" aria-labelledby={headingId}>
      <h2 id={headingId} className="mb-3 flex items-center gap-2 text-base font-bold text-slate-50">
        <ArrowRight size={16} className="text-blue-500" aria-hidden="true" />
        Розрахункові показники
      </h2>
      {stale ? (
        <p
          role="status"
          className="theme-fade flex items-start gap-2 rounded-xl border border-amber-500/40 bg-amber-500/10 p-3 text-sm font-semibold text-amber-700 dark:text-amber-400"
        >
          <TriangleAlert size={18} className="mt-0.5 shrink-0" aria-hidden="true" />
          {STALE_NOTICE}
        </p>
      ) : (
        <pre
          role="region"
          aria-labelledby={headingId}
          tabIndex={0}
          className="theme-fade max-h-[60vh] overflow-auto rounded-xl border border-slate-800 bg-slate-950 p-3 font-mono text-[11px] leading-relaxed break-words whitespace-pre-wrap text-slate-200"
        >
          {shown.description}
        </pre>
      )}
      {!stale && costExists(shown) && (
        <dl className="mt-4 grid grid-cols-2 gap-3">
          <div className="rounded-xl bg-slate-800/60 p-3">
            <dt className="text-xs font-semibold text-slate-400">Собівартість:</dt>
            <dd className="text-lg font-bold text-slate-50">{money(shown.lastCostPrice)}</dd>
          </div>
          <div className="rounded-xl bg-emerald-500/10 p-3">
            <dt className="text-xs font-semibold text-emerald-500">Ціна з маржею:</dt>
            <dd className="text-lg font-bold text-emerald-500">{money(shown.lastFinalPrice)}</dd>
          </div>
        </dl>
      )}
    </Panel>
  );
}
