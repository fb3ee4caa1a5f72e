import { act, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent, { type UserEvent } from '@testing-library/user-event';
import { useReducer } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DirectoryEditDialog } from './directories/DirectoryEditDialog';
import { DieCalculator } from './directories/dies/DieCalculator';
import { dieCalculatorReducer, initialDieCalculatorState } from './directories/dies/dieCalculatorState';
import { diesTab } from './directories/dies/diesTab';
import type { DirectoryForm } from './directories/directoryTab';
import { PLAIN_TABS } from './directories/directoryTabs';
import { isNumberField, type Draft, type FieldSpec } from './ui/form/fields';
import { defaultCalculatorForm, type CalculatorForm } from './orders/manager/calculatorForm';
import { CALCULATOR_MODULES, type CalculatorActions } from './orders/manager/calculator/calculatorModules';
import { NewClientDialog } from './orders/manager/calculator/NewClientDialog';
import { exampleJob, exampleRefs } from './orders/engine/exampleJob';
import type { ManagerReferences } from './orders/manager/managerReferences';
import { materialLists } from './orders/manager/materialLists';
import { NO_PICKER_RESULTS } from './orders/manager/calculatorRules';
import { PriceMatrixDialog } from './orders/manager/priceMatrix/PriceMatrixDialog';
import { SubstituteDialog } from './procurement/SubstituteDialog';
import { categoryChoices } from './records/materialCategories';
import type { Material } from './records/reference';
import type { BannerState } from './ui/Banner';
import { MessageBoxProvider } from './ui/MessageBox';
import { parseDecimal } from './ui/numberEntry';
import { ReceiptDialog } from './warehouse/receipts/ReceiptDialog';
import { WriteOffDialog } from './warehouse/WriteOffDialog';

// Every number field of every section, driven through the same texts: each
// field reads them by the one entry rule, refuses what is not one number at
// the field (a message tied to it) and never hands a refused text on.

/** A text and what a decimal field and a whole-number field make of it; null is a refusal. */
const CASES: readonly (readonly [text: string, decimal: number | null, whole: number | null])[] = [
  ['12,5', 12.5, null],
  ['12.5', 12.5, null],
  [' 1\u00a0250,5 ', 1250.5, null],
  ['1\u202f250', 1250, 1250],
  ['1 250', 1250, 1250],
  ['12,5x', null, null],
  ['1,2,3', null, null],
  ['1.250,5', null, null],
  ['12 5', null, null],
];

/** What a field's section took from the last text: its number, or undefined when it took (or sent) nothing. */
type Taken = () => Promise<number | undefined>;

interface Probe {
  readonly name: string;
  readonly whole: boolean;
  /** What the section holds once the field is emptied, where a refusal leaves that in force; else nothing is taken. */
  readonly blank?: number;
  /** Renders the field's screen; the field is found by its accessible name. */
  readonly open: (user: UserEvent) => Promise<{ field: HTMLElement; taken: Taken; reset: () => void }>;
}

const NO_BANNER: BannerState = { message: null, showSuccess: () => {}, showError: () => {}, clear: () => {} };

afterEach(() => {
  vi.unstubAllGlobals();
});

/** A stand-in back-end that records the bodies of what is sent; a path's answer is the table's, else {}. */
function recordRequests(answers: Record<string, unknown> = {}) {
  const bodies: { path: string; body: unknown }[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const path = new URL(url).pathname;
      bodies.push({ path, body: init.body ? JSON.parse(init.body as string) : undefined });
      return new Response(JSON.stringify(answers[path] ?? {}), { status: 200 });
    }),
  );
  return bodies;
}

/** Lets the answers of a send settle. */
const flush = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

const lastCall = <T,>(spy: { mock: { calls: T[][] } }): T | undefined => spy.mock.calls.at(-1)?.[0];

// ---- the warehouse -------------------------------------------------------------

const FILM: Material = { id: 1, name: 'Плівка PP', category: 'Плівка', unit: 'шт', pricePerUnit: 10, minQuantity: 0, quantity: 5000 };

const writeOff: Probe = {
  name: 'write-off quantity',
  whole: false,
  open: async (user) => {
    const onSend = vi.fn(async () => null);
    render(<WriteOffDialog material={FILM} employees={[]} onSend={onSend} onClose={() => {}} />);
    await user.type(screen.getByLabelText('Коментар / Причина'), 'Брак');
    return {
      field: screen.getByLabelText('Кількість для списання'),
      reset: () => onSend.mockClear(),
      taken: async () => {
        await user.click(screen.getByRole('button', { name: 'Провести витрату' }));
        return (lastCall(onSend) as { Quantity: number } | undefined)?.Quantity;
      },
    };
  },
};

function receiptProbe(name: string, label: string, read: (sent: { path: string; body: unknown }[]) => number | undefined, rolls = false) {
  return {
    name,
    whole: label.startsWith('Кількість рулонів'),
    open: async (user: UserEvent) => {
      const sent = recordRequests({ '/api/Stock/operation': { HistoryId: 5, TargetMaterialId: 1 }, '/api/Wms/rolls/bulk': [] });
      render(
        <ReceiptDialog entry={null} materials={[FILM]} suppliers={[]} employees={[]} racks={[]} onSaved={() => {}} onClose={() => {}} />,
      );
      await user.selectOptions(screen.getByLabelText('Категорія (Фільтр)'), '');
      await user.selectOptions(screen.getByLabelText('Оберіть матеріал'), '1');
      if (rolls) await user.click(screen.getByRole('switch', { name: 'Створити WMS етикетки для рулонів' }));
      return {
        field: screen.getByLabelText(label),
        reset: () => sent.splice(0),
        taken: async () => {
          fireEvent.click(screen.getByRole('button', { name: 'Зберегти' }));
          await flush();
          return read(sent);
        },
      };
    },
  } satisfies Probe;
}

const operationField = (key: 'Width' | 'Quantity' | 'Price') => (sent: { path: string; body: unknown }[]) =>
  (sent.find((request) => request.path === '/api/Stock/operation')?.body as Record<string, number> | undefined)?.[key];
const rollsSent = (sent: { path: string; body: unknown }[]) =>
  sent.find((request) => request.path === '/api/Wms/rolls/bulk')?.body as { InitialQuantity: number }[] | undefined;

const WAREHOUSE: readonly Probe[] = [
  writeOff,
  receiptProbe('receipt width', 'Ширина рулону / Формат (м)', operationField('Width')),
  receiptProbe('receipt quantity', 'Кількість', operationField('Quantity')),
  receiptProbe('receipt price', 'Ціна (за од.)', operationField('Price')),
  receiptProbe('receipt roll count', 'Кількість рулонів, група 1', (sent) => rollsSent(sent)?.length, true),
  receiptProbe('receipt roll size', 'Розмір рулону, група 1', (sent) => rollsSent(sent)?.[0].InitialQuantity, true),
];

// ---- procurement ---------------------------------------------------------------

const substitute: Probe = {
  name: 'substitute metres',
  whole: false,
  open: async () => {
    const onAllocate = vi.fn();
    const offer = {
      OriginalWidth: 250,
      OriginalMeters: 1000,
      OriginalCost: 1000,
      Candidates: [{ MaterialId: 7, MaterialName: 'Плівка 500', Width: 500, AvailableMeters: 5000, EstimatedCost: 2000 }],
    };
    render(
      <SubstituteDialog
        materialName="Плівка 330"
        state={{ kind: 'shown', offer }}
        allocation={new Map()}
        onAllocate={onAllocate}
        sending={false}
        onSend={async () => null}
        onClose={() => {}}
      />,
    );
    return {
      field: screen.getByLabelText('Виділити (м.п.): Плівка 500'),
      reset: () => onAllocate.mockClear(),
      taken: async () => (lastCall(onAllocate) as Map<number, number> | undefined)?.get(7),
    };
  },
};

// ---- directories ---------------------------------------------------------------

const DIRECTORY_LISTS = { employees: [], categories: categoryChoices([]) };

function directoryProbes(tabName: string, form: DirectoryForm<never>): Probe[] {
  const fields = form.fields([], DIRECTORY_LISTS).flat();
  // Every other field holds something it accepts, so only the field under test can stop a save.
  const filled: Draft = { ...form.newRecord() };
  for (const field of fields) {
    if (isNumberField(field)) filled[field.key] = 1;
    else if (field.required && field.kind === 'text') filled[field.key] = 'Тест';
  }
  return fields.filter(isNumberField).map((field: FieldSpec) => ({
    name: `${tabName}: ${field.label}`,
    whole: field.kind === 'whole',
    open: async () => {
      const onSave = vi.fn(async () => false);
      render(
        <DirectoryEditDialog
          title="Запис"
          saveLabel="Зберегти запис"
          fields={form.fields([], DIRECTORY_LISTS)}
          initial={filled}
          emptyNumber={form.emptyNumber}
          banner={NO_BANNER}
          onCancel={() => {}}
          onSave={onSave}
        />,
      );
      return {
        field: screen.getByLabelText(field.label),
        reset: () => onSave.mockClear(),
        taken: async () => {
          fireEvent.click(screen.getByRole('button', { name: 'Зберегти запис' }));
          await flush();
          return (lastCall(onSave) as Draft | undefined)?.[field.key] as number | undefined;
        },
      };
    },
  }));
}

function DieCalculatorHarness({ onState }: { onState: (state: ReturnType<typeof initialDieCalculatorState>) => void }) {
  const [state, dispatch] = useReducer(dieCalculatorReducer, [{ z: 88, repeatLength: 279.4 }], initialDieCalculatorState);
  onState(state);
  return <DieCalculator state={state} dispatch={dispatch} banner={NO_BANNER} onClose={() => {}} onSave={async () => {}} />;
}

const DIE_INPUTS = [
  ['length', 'Довжина етикетки (рапорт, мм):'],
  ['height', 'Висота етикетки (формат, мм):'],
  ['lanes', 'Кількість струмків:'],
  ['sideGap', 'Зазор форми (бічний, мм):'],
  ['materialWidth', 'Формат матеріалу БЕЗ металізації (мм):'],
] as const;

/** The die calculator keeps its inputs as typed; a refused one disables both saves. */
const dieCalculator: Probe[] = DIE_INPUTS.map(([key, label]) => ({
  name: `die calculator: ${label}`,
  whole: key === 'lanes',
  open: async () => {
    let state = initialDieCalculatorState();
    render(<DieCalculatorHarness onState={(now) => (state = now)} />);
    return {
      field: screen.getByLabelText(label),
      reset: () => {},
      taken: async () => {
        const saves = ['Зберегти в Розрахункові штанці', 'Зберегти в Робочі штанці'].map((name) => screen.getByRole('button', { name }));
        const refused = screen.getByLabelText(label).getAttribute('aria-invalid') === 'true';
        if (refused) expect(saves.every((button) => (button as HTMLButtonElement).disabled)).toBe(true);
        return refused ? undefined : (parseDecimal(state.inputs[key]) ?? undefined);
      },
    };
  },
}));

const DIRECTORIES: readonly Probe[] = [
  ...Object.entries(PLAIN_TABS).flatMap(([name, tab]) => directoryProbes(name, tab.form)),
  ...directoryProbes('dies', diesTab('working').form),
  ...dieCalculator,
];

// ---- the manager section -------------------------------------------------------

const MANAGER_REFS = { ...exampleRefs(), profile: null, clients: [], workingDies: [] } as unknown as ManagerReferences;
const CALCULATOR_FORM: CalculatorForm = {
  ...defaultCalculatorForm(),
  ...exampleJob(),
  UseSlitter: true,
  chkOrthotecScreen: true,
};

/** The number fields of the calculator's modules, by module and label; some labels stand twice. */
const CALCULATOR_FIELDS: readonly (readonly [module: number, label: string, whole: boolean])[] = [
  [1, 'Тираж (шт)', true],
  [1, 'Фарб', true],
  [1, 'Кліше', true],
  [2, '% Запеч:', true],
  [3, 'Етикеток в рулоні', true],
  [3, 'Ціна трубки', false],
  [4, 'Довж. по рапорту', false],
  [4, 'Висота формату', false],
  [4, 'Зазор рапорту', false],
  [4, 'Зазор між струмками', false],
  [4, 'Струмків', true],
  [4, 'Ширина матеріалу (мм)', true],
  [5, '% Запеч', true],
  [6, 'Тираж (шт)', true],
  [6, 'Націнка / Маржа (%)', false],
  [6, 'Ціна 1 шт (Автоматичний перерахунок)', false],
];

const calculator: Probe[] = CALCULATOR_FIELDS.map(([module, label, whole]) => ({
  name: `calculator module ${module + 1}: ${label}`,
  whole,
  open: async () => {
    // Whatever action a field calls, the number it hands on is what the form takes.
    const took = vi.fn();
    const numberOf = (patch: unknown) =>
      typeof patch === 'number' ? patch : Object.values(patch as object).find((v) => typeof v === 'number');
    const actions = new Proxy({} as CalculatorActions, {
      get: () => (value: unknown) => {
        const number = numberOf(value);
        if (number !== undefined) took(number);
        else if (Array.isArray((value as { inkRows?: unknown[] }).inkRows)) took((value as CalculatorForm).inkRows[0].coverage);
      },
    });
    const { Body } = CALCULATOR_MODULES[module];
    render(
      <Body
        form={CALCULATOR_FORM}
        refs={MANAGER_REFS}
        lists={materialLists(MANAGER_REFS.materials)}
        picker={NO_PICKER_RESULTS}
        actions={actions}
      />,
    );
    return {
      field: screen.getAllByLabelText(label, { exact: true })[0],
      reset: () => took.mockClear(),
      taken: async () => lastCall(took) as number | undefined,
    };
  },
}));

const newClient: Probe = {
  name: 'new customer code',
  whole: true,
  open: async (user) => {
    const sent = recordRequests({ '/api/Clients': { id: 9, name: 'ТОВ', clientCode: 1 } });
    render(
      <MessageBoxProvider>
        <NewClientDialog clients={[]} onCreated={() => {}} onClose={() => {}} />
      </MessageBoxProvider>,
    );
    await user.type(screen.getByLabelText('Назва компанії'), 'ТОВ');
    return {
      field: screen.getByLabelText('Код клієнта (ID)'),
      reset: () => sent.splice(0),
      taken: async () => {
        fireEvent.click(screen.getByRole('button', { name: 'Створити' }));
        await flush();
        return (sent.at(-1)?.body as { clientCode: number } | undefined)?.clientCode;
      },
    };
  },
};

/** A price matrix cell goes to the row it stands in; "Застосувати" hands the row on, unless a cell of it is refused. */
function matrixProbe(table: string, label: string, key: 'quantity' | 'markup' | 'unitPrice'): Probe {
  return {
    name: `price matrix ${table.slice(0, 2)} ${label}`,
    whole: key === 'quantity',
    open: async () => {
      const onApply = vi.fn();
      render(<PriceMatrixDialog form={CALCULATOR_FORM} refs={MANAGER_REFS} onApply={onApply} onClose={() => {}} />);
      const row = () => within(screen.getByRole('table', { name: table })).getAllByRole('row')[1];
      return {
        field: within(row()).getByRole('textbox', { name: label }),
        reset: () => onApply.mockClear(),
        taken: async () => {
          fireEvent.click(within(row()).getByRole('button', { name: 'Застосувати' }));
          return (lastCall(onApply) as Record<string, number> | undefined)?.[key];
        },
      };
    },
  };
}

const MANAGER: readonly Probe[] = [
  ...calculator,
  newClient,
  matrixProbe('1. Стандартний розрахунок (від Націнки)', 'Тираж (шт)', 'quantity'),
  matrixProbe('1. Стандартний розрахунок (від Націнки)', 'Націнка %', 'markup'),
  matrixProbe('2. Підбір маржинальності (від Ціни продажу)', 'Ціна продажу 1 шт (ВВЕДЕНА)', 'unitPrice'),
];

// ---- the table -------------------------------------------------------------------

/**
 * Empties the field, forgets what the section took so far, types `text` in
 * one go and leaves the field, as a user does before sending: a refusal must
 * survive that.
 */
function enter(field: HTMLElement, reset: () => void, text: string) {
  fireEvent.change(field, { target: { value: '' } });
  reset();
  fireEvent.change(field, { target: { value: text } });
  fireEvent.blur(field);
}

function expectRefusal(field: HTMLElement, text: string) {
  expect(field, `"${text}" stays as typed`).toHaveValue(text);
  expect(field, `"${text}" is refused`).toHaveAttribute('aria-invalid', 'true');
  expect(field.getAttribute('aria-describedby'), `"${text}" says why`).toBeTruthy();
  expect(document.getElementById(field.getAttribute('aria-describedby')!)?.textContent).toMatch(/^Введіть (ціле )?число/);
}

describe.each([...WAREHOUSE, substitute, ...DIRECTORIES, ...MANAGER].map((probe) => [probe.name, probe] as const))('%s', (_name, probe) => {
  it('reads the same texts by the one entry rule and refuses the rest at the field', async () => {
    const user = userEvent.setup();
    const { field, taken, reset } = await probe.open(user);
    for (const [text, decimal, whole] of CASES) {
      enter(field, reset, text);
      const expected = probe.whole ? whole : decimal;
      if (expected === null) {
        expectRefusal(field, text);
        expect(await taken(), `"${text}" is never handed on`).toBe(probe.blank);
      } else {
        expect(field, `"${text}" is accepted`).not.toHaveAttribute('aria-invalid');
        expect(await taken(), `"${text}" reads as ${expected}`).toBe(expected);
      }
    }
  });
});
