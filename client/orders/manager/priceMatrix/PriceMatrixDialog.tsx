import { memo, useCallback, useMemo, useState, type ReactNode } from 'react';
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
export function PriceMatrixDialog({
  form,
  refs,
  onApply,
  onClose,
}: {
  form: CalculatorForm;
  refs: ManagerReferences;
  onApply: (row: AppliedRow) => void;
  onClose: () => void;
}) {
  // The cost price per run length, worked out once per run length while the
  // dialog is open: a keystroke in a markup or price cell costs no engine run.
  // A row's figures stay the same object while its run length and entry do,
  // so a keystroke repaints only the rows it changed (and the chart).
  const { costAt, figuresCache } = useMemo(() => {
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
    return { costAt, figuresCache: new Map<string, RowFigures>() };
  }, [form, refs]);
  const formMarkup = form.marginPercent;
  const [matrix, setMatrix] = useState(() => openMatrix(formMarkup, costAt));

  const rows = useMemo(
    () =>
      matrix.runLengths.map((quantity) => {
        const entry = entryOf(matrix, quantity, formMarkup);
        const key = `${quantity}|${entry.markup}|${entry.unitPrice}`;
        let figures = figuresCache.get(key);
        if (!figures) {
          figures = rowFigures(quantity, entry, costAt(quantity));
          figuresCache.set(key, figures);
        }
        return figures;
      }),
    [matrix, formMarkup, costAt, figuresCache],
  );

  const apply = useCallback(
    (row: AppliedRow) => {
      onApply(row);
      onClose();
    },
    [onApply, onClose],
  );
  const edits = useMemo<RowEdits>(
    () => ({
      runLength: (index, text) => setMatrix((m) => editRunLength(m, index, text, formMarkup, costAt)),
      markup: (index, text) => setMatrix((m) => editMarkup(m, m.runLengths[index], text, costAt)),
      unitPrice: (index, text) => setMatrix((m) => editUnitPrice(m, m.runLengths[index], text, costAt)),
      apply,
    }),
    [formMarkup, costAt, apply],
  );

  return (
    <Dialog width="7xl" onClose={onClose} blurVeil={false}>
      <DialogHeader title={form.orderName ? `Матриця тиражів: ${form.orderName}` : 'Матриця тиражів'} onClose={onClose} />
      <div className="flex gap-6 p-6 max-xl:flex-col">
        <div className="min-w-0 flex-1 space-y-6">
          <MatrixTable
            id="price-matrix-markup"
            title="1. Стандартний розрахунок (від Націнки)"
            hint="Вводьте тираж та Націнку %, програма порахує ціну продажу."
            headers={MARKUP_HEADERS}
          >
            {rows.map((row, index) => (
              <MarkupRow key={index} row={row} index={index} edits={edits} />
            ))}
          </MatrixTable>
          <MatrixTable
            id="price-matrix-price"
            title="2. Підбір маржинальності (від Ціни продажу)"
            hint="Вводьте Тираж та бажану Ціну за 1 шт, программа покаже реальну Націнку та Валовий Дохід."
            headers={PRICE_HEADERS}
          >
            {rows.map((row, index) => (
              <PriceRow key={index} row={row} index={index} edits={edits} />
            ))}
          </MatrixTable>
        </div>
        <aside className="w-80 shrink-0 self-start max-xl:w-full max-xl:max-w-md xl:sticky xl:top-0">
          <PriceMatrixChart rows={rows} />
        </aside>
      </div>
      <DialogFooter>
        <button type="button" className={secondaryButton} onClick={onClose}>
          Закрити
        </button>
      </DialogFooter>
    </Dialog>
  );
}

const MARKUP_HEADERS = [
  'Тираж (шт)',
  'Собівартість 1 шт',
  'Собівартість загальна',
  'Ціна продажу 1 шт',
  'Сума реалізації',
  'Валовий дохід',
  'Націнка %',
  'Дія',
] as const;

const PRICE_HEADERS = [
  'Тираж (шт)',
  'Собівартість 1 шт',
  'Собівартість загальна',
  'Ціна продажу 1 шт (ВВЕДЕНА)',
  'Сума реалізації',
  'Валовий дохід',
  'Реальна Націнка %',
  'Дія',
] as const;

const headerCell =
  'theme-fade border-b border-slate-700 bg-slate-900 px-2 py-2 text-right align-bottom text-xs leading-tight font-semibold text-slate-400';
const cell = 'whitespace-nowrap border-b border-slate-800 px-2 py-1.5 text-right align-middle text-xs text-slate-200';

interface RowProps {
  readonly row: RowFigures;
  readonly index: number;
  readonly edits: RowEdits;
}

function RunLengthAndCost({ row, index, edits }: RowProps) {
  return (
    <>
      <td className={cell}>
        <EntryCell label="Тираж (шт)" value={row.quantity} whole blankZero onEdit={(text) => edits.runLength(index, text)} />
      </td>
      <td className={cell}>{money(row.costPerPiece, 4)}</td>
      <td className={cell}>{money(row.cost, 2)}</td>
    </>
  );
}

const MarkupRow = memo(function MarkupRow({ row, index, edits }: RowProps) {
  return (
    <tr>
      <RunLengthAndCost row={row} index={index} edits={edits} />
      <td className={cell}>
        <span className="font-semibold text-blue-500">{formatUkrainian(row.pricePerPiece, 4, 4)}</span>
      </td>
      <td className={cell}>{money(row.revenue, 2)}</td>
      <td className={cell}>
        <span className={gainColour(row.grossIncome)}>{money(row.grossIncome, 2)}</span>
      </td>
      <td className={cell}>
        <EntryCell label="Націнка %" value={row.markup} onEdit={(text) => edits.markup(index, text)} />
      </td>
      <td className={cell}>
        <button
          type="button"
          className={rowTextButton}
          onClick={(event) => {
            // A row whose figure is refused at its field is not applied with an earlier figure.
            if (!refusedField(event.currentTarget.closest('tr'))) edits.apply(appliedFromMarkup(row));
          }}
        >
          Застосувати
        </button>
      </td>
    </tr>
  );
});

const PriceRow = memo(function PriceRow({ row, index, edits }: RowProps) {
  return (
    <tr>
      <RunLengthAndCost row={row} index={index} edits={edits} />
      <td className={cell}>
        <EntryCell label="Ціна продажу 1 шт (ВВЕДЕНА)" value={row.unitPrice} onEdit={(text) => edits.unitPrice(index, text)} />
      </td>
      <td className={cell}>{money(row.priceRevenue, 2)}</td>
      <td className={cell}>
        <span className={gainColour(row.priceGrossIncome)}>{money(row.priceGrossIncome, 2)}</span>
      </td>
      <td className={cell}>
        <span className="font-semibold text-blue-500">{`${formatUkrainian(row.realMarkup, 2)} %`}</span>
      </td>
      <td className={cell}>
        <button
          type="button"
          className={rowTextButton}
          onClick={(event) => {
            // A row whose figure is refused at its field is not applied with an earlier figure.
            if (!refusedField(event.currentTarget.closest('tr'))) edits.apply(appliedFromPrice(row));
          }}
        >
          Застосувати
        </button>
      </td>
    </tr>
  );
});

function MatrixTable({
  id,
  title,
  hint,
  headers,
  children,
}: {
  id: string;
  title: string;
  hint: string;
  headers: readonly string[];
  children: ReactNode;
}) {
  return (
    <section className="space-y-2">
      <h3 id={id} className="text-sm font-bold text-slate-100">
        {title}
      </h3>
      <p className="text-xs text-slate-400">{hint}</p>
      <div className="overflow-x-auto rounded-xl border border-slate-800">
        <table aria-labelledby={id} className="w-full border-separate border-spacing-0">
          <thead>
            <tr>
              {headers.map((header) => (
                <th key={header} scope="col" className={headerCell}>
                  {header}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>{children}</tbody>
        </table>
      </div>
    </section>
  );
}

/**
 * An editable figure: what is typed goes to the matrix once it reads as a
 * number; a refused text stays in the cell with its message.
 */
function EntryCell(props: { label: string; value: number; whole?: boolean; blankZero?: boolean; onEdit: (text: string) => void }) {
  return (
    <NumberValueInput
      aria-label={props.label}
      value={props.value}
      blankZero={props.blankZero}
      rules={{ whole: props.whole }}
      onValue={(_value, text) => props.onEdit(text)}
      inputClassName={`${inputClass} w-24 px-2 py-1 text-right text-xs`}
      className="w-24 text-left whitespace-normal"
    />
  );
}
