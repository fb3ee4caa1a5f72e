import { memo, useCallback, useMemo, useState, type ReactNode } from 'react';
import { DataTable, type Column } from '../../../ui/DataTable';
import { Dialog, DialogFooter, DialogHeader } from '../../../ui/Dialog';
import { inputClass, secondaryButton } from '../../../ui/controls';
import { formatUkrainian } from '../../../ui/format';
import { NumberValueInput, refusedField } from '../../../ui/NumberInput';
import { quickSubtotal } from '../../engine';
import type { AppliedRow, CalculatorForm } from '../calculatorForm';
import type { ManagerReferences } from '../managerReferences';
import { rowTextButton } from '../savedList';
import { PriceMatrixChart } from './PriceMatrixChart';
import {
  appliedFromMarkup,
  appliedFromPrice,
  editMarkup,
  editRunLength,
  editUnitPrice,
  entryOf,
  openMatrix,
  rowFigures,
  type CostAt,
  type RowFigures,
} from './priceMatrix';

export { canOpenPriceMatrix } from './priceMatrix';

/** A loss reads in red. */
const gainColour = (amount: number) => (amount < 0 ? 'text-rose-500' : 'text-emerald-500');
const money = (value: number, decimals: number) => `${formatUkrainian(value, decimals, decimals)} грн`;

/** A row of both tables: its place in the matrix and its figures. */
interface MatrixRow {
  readonly index: number;
  readonly figures: RowFigures;
}

/** What a row of either table can change. */
interface RowEdits {
  readonly runLength: (index: number, text: string) => void;
  readonly markup: (index: number, text: string) => void;
  readonly unitPrice: (index: number, text: string) => void;
  readonly apply: (row: AppliedRow) => void;
}

/**
 * Opened only after the calculator checked sizes and repeat; mounted afresh on
 * every opening, which starts the matrix anew. Applying a row calls `onApply`,
 * then `onClose`.
 */
export function PriceMatrixDialog(props: MatrixProps) {
  const { form, onClose } = props;
  // The matrix is held below the title and the footer, so a keystroke draws
  // only the tables and the chart again.
  return (
    <Dialog width="7xl" onClose={onClose} blurVeil={false}>
      <DialogHeader title={form.orderName ? `Матриця тиражів: ${form.orderName}` : 'Матриця тиражів'} onClose={onClose} />
      <MatrixBody {...props} />
      <DialogFooter>
        <button type="button" className={secondaryButton} onClick={onClose}>
          Закрити
        </button>
      </DialogFooter>
    </Dialog>
  );
}

interface MatrixProps {
  readonly form: CalculatorForm;
  readonly refs: ManagerReferences;
  readonly onApply: (row: AppliedRow) => void;
  readonly onClose: () => void;
}

/** Both tables and the chart, over one matrix. */
function MatrixBody({ form, refs, onApply, onClose }: MatrixProps) {
  // The cost price per run length, worked out once per run length while the
  // dialog is open: a keystroke in a markup or price cell costs no engine run.
  // A row stays the same object while its place, run length and entry do, so
  // a keystroke repaints only the rows it changed (and the chart).
  const { costAt, rowCache } = useMemo(() => {
    const engineRefs = { profile: refs.profile, raports: refs.raports, materials: refs.materials, aniloxes: refs.aniloxes };
    const costs = new Map<number, number>();
    const costAt: CostAt = (quantity) => {
      let cost = costs.get(quantity);
      if (cost === undefined) {
        cost = quickSubtotal(form, engineRefs, quantity).costPrice;
        costs.set(quantity, cost);
      }
      return cost;
    };
    return { costAt, rowCache: new Map<string, MatrixRow>() };
  }, [form, refs]);
  const formMarkup = form.marginPercent;
  const [matrix, setMatrix] = useState(() => openMatrix(formMarkup, costAt));

  const rows = useMemo(
    () =>
      matrix.runLengths.map((quantity, index) => {
        const entry = entryOf(matrix, quantity, formMarkup);
        const key = `${index}|${quantity}|${entry.markup}|${entry.unitPrice}`;
        let row = rowCache.get(key);
        if (!row) {
          row = { index, figures: rowFigures(quantity, entry, costAt(quantity)) };
          rowCache.set(key, row);
        }
        return row;
      }),
    [matrix, formMarkup, costAt, rowCache],
  );
  const figures = useMemo(() => rows.map((row) => row.figures), [rows]);

  const apply = useCallback(
    (row: AppliedRow) => {
      onApply(row);
      onClose();
    },
    [onApply, onClose],
  );
  const columns = useMemo(() => {
    const edits: RowEdits = {
      runLength: (index, text) => setMatrix((m) => editRunLength(m, index, text, formMarkup, costAt)),
      markup: (index, text) => setMatrix((m) => editMarkup(m, m.runLengths[index], text, costAt)),
      unitPrice: (index, text) => setMatrix((m) => editUnitPrice(m, m.runLengths[index], text, costAt)),
      apply,
    };
    return { byMarkup: markupColumns(edits), byPrice: priceColumns(edits) };
  }, [formMarkup, costAt, apply]);

  return (
    <div className="flex gap-6 p-6 max-xl:flex-col">
      <div className="min-w-0 flex-1 space-y-6">
        {MATRIX_TABLES.map((table) => (
          <section key={table.id} className="space-y-2 [contain:content]">
            <h3 id={table.id} className="text-sm font-bold text-slate-100">
              {table.title}
            </h3>
            <p className="text-xs text-slate-400">{table.hint}</p>
            <DataTable columns={columns[table.columns]} rows={rows} labelledBy={table.id} dense fit />
          </section>
        ))}
      </div>
      <aside className="w-80 shrink-0 self-start [contain:content] max-xl:w-full max-xl:max-w-md xl:sticky xl:top-0">
        <PriceMatrixChart rows={figures} />
      </aside>
    </div>
  );
}

/** The two tables over the same rows: one works from the markup, one from a wished price. */
const MATRIX_TABLES = [
  {
    id: 'price-matrix-markup',
    title: '1. Стандартний розрахунок (від Націнки)',
    hint: 'Вводьте тираж та Націнку %, програма порахує ціну продажу.',
    columns: 'byMarkup',
  },
  {
    id: 'price-matrix-price',
    title: '2. Підбір маржинальності (від Ціни продажу)',
    hint: 'Вводьте Тираж та бажану Ціну за 1 шт, программа покаже реальну Націнку та Валовий Дохід.',
    columns: 'byPrice',
  },
] as const;

// Every figure reads from the right. Each column is as wide as its longest
// header word or its usual figure (a sum of five digits), so a keystroke that
// changes a figure moves no column; a longer figure puts its unit on a second
// line rather than run into the next column (its digits stay together).
const FIGURE = 'text-right';
const MONEY_WIDTH = '6.5rem';
/** An entry cell's field (w-24) and the cell's padding. */
const ENTRY_WIDTH = '7rem';

const figure = (header: string, width: string, cell: (row: RowFigures) => ReactNode): Column<MatrixRow> => ({
  header,
  cell: (row) => cell(row.figures),
  className: FIGURE,
  headerClassName: 'text-right',
  width,
});

/** A column of entry cells, labelled as its header; a run length is whole and shows 0 as an empty field. */
const entry = (
  header: string,
  width: string,
  value: (row: RowFigures) => number,
  onEdit: (index: number, text: string) => void,
  runLength = false,
): Column<MatrixRow> => ({
  header,
  cell: ({ index, figures }) => (
    <EntryCell label={header} index={index} value={value(figures)} whole={runLength} blankZero={runLength} onEdit={onEdit} />
  ),
  className: FIGURE,
  headerClassName: 'text-right',
  width,
});

function runLengthAndCost(edits: RowEdits): Column<MatrixRow>[] {
  return [
    entry('Тираж (шт)', ENTRY_WIDTH, (row) => row.quantity, edits.runLength, true),
    figure('Собівартість 1 шт', MONEY_WIDTH, (row) => money(row.costPerPiece, 4)),
    figure('Собівартість загальна', MONEY_WIDTH, (row) => money(row.cost, 2)),
  ];
}

/** "Застосувати": a row whose figure is refused at its field is not applied with an earlier figure. */
const applyColumn = (applied: (row: RowFigures) => AppliedRow, edits: RowEdits): Column<MatrixRow> =>
  figure('Дія', '8rem', (row) => (
    <button
      type="button"
      className={rowTextButton}
      onClick={(event) => {
        if (!refusedField(event.currentTarget.closest('tr'))) edits.apply(applied(row));
      }}
    >
      Застосувати
    </button>
  ));

function markupColumns(edits: RowEdits): readonly Column<MatrixRow>[] {
  return [
    ...runLengthAndCost(edits),
    figure('Ціна продажу 1 шт', '5.25rem', (row) => (
      <span className="font-semibold text-blue-500">{formatUkrainian(row.pricePerPiece, 4, 4)}</span>
    )),
    figure('Сума реалізації', MONEY_WIDTH, (row) => money(row.revenue, 2)),
    figure('Валовий дохід', MONEY_WIDTH, (row) => <span className={gainColour(row.grossIncome)}>{money(row.grossIncome, 2)}</span>),
    entry('Націнка %', ENTRY_WIDTH, (row) => row.markup, edits.markup),
    applyColumn(appliedFromMarkup, edits),
  ];
}

function priceColumns(edits: RowEdits): readonly Column<MatrixRow>[] {
  return [
    ...runLengthAndCost(edits),
    entry('Ціна продажу 1 шт (ВВЕДЕНА)', '7.5rem', (row) => row.unitPrice, edits.unitPrice),
    figure('Сума реалізації', MONEY_WIDTH, (row) => money(row.priceRevenue, 2)),
    figure('Валовий дохід', MONEY_WIDTH, (row) => (
      <span className={gainColour(row.priceGrossIncome)}>{money(row.priceGrossIncome, 2)}</span>
    )),
    figure('Реальна Націнка %', '4.75rem', (row) => (
      <span className="font-semibold text-blue-500">{`${formatUkrainian(row.realMarkup, 2)} %`}</span>
    )),
    applyColumn(appliedFromPrice, edits),
  ];
}

/**
 * An editable figure: what is typed goes to the matrix once it reads as a
 * number; a refused text stays in the cell with its message. Drawn again only
 * when its figure changed: a keystroke leaves the other fields of its row be.
 */
const EntryCell = memo(function EntryCell(props: {
  label: string;
  index: number;
  value: number;
  whole: boolean;
  blankZero: boolean;
  onEdit: (index: number, text: string) => void;
}) {
  const { label, index, value, whole, blankZero, onEdit } = props;
  return (
    <NumberValueInput
      aria-label={label}
      value={value}
      blankZero={blankZero}
      rules={whole ? WHOLE : undefined}
      onValue={(_value, text) => onEdit(index, text)}
      inputClassName={`${inputClass} w-24 px-2 py-1 text-right text-xs`}
      className="w-24 text-left"
    />
  );
});

const WHOLE = { whole: true } as const;
