import { memo } from 'react';
import { formatUkrainian } from '../../../ui/format';
import type { RowFigures } from './priceMatrix';

// The unit price against the run length for the rows of the matrix, drawn
// from the same figures as its tables: where the line flattens, a longer run
// no longer makes a label much cheaper. Run lengths go on a logarithmic
// axis, since they span two decades.

const WIDTH = 320;
const HEIGHT = 220;
const PAD = { left: 44, right: 24, top: 12, bottom: 28 };

interface Series {
  readonly label: string;
  readonly value: (row: RowFigures) => number;
  /** Tailwind stroke and fill classes; the same in both themes. */
  readonly stroke: string;
  readonly fill: string;
  readonly dashed?: boolean;
  /** Rings at the points and no line: the wished prices need not follow a curve. */
  readonly pointsOnly?: boolean;
}

const SERIES: readonly Series[] = [
  { label: 'Собівартість 1 шт', value: (r) => r.costPerPiece, stroke: 'stroke-slate-400', fill: 'fill-slate-400', dashed: true },
  { label: 'Введена ціна', value: (r) => r.unitPrice, stroke: 'stroke-emerald-500', fill: 'fill-none', pointsOnly: true },
  { label: 'Ціна від націнки', value: (r) => r.pricePerPiece, stroke: 'stroke-blue-500', fill: 'fill-blue-500' },
];

/** A round step near `span / 4`: 1, 2 or 5 times a power of ten. */
function niceStep(span: number): number {
  const rough = span / 4;
  const power = 10 ** Math.floor(Math.log10(rough));
  const unit = rough / power;
  return (unit <= 1 ? 1 : unit <= 2 ? 2 : unit <= 5 ? 5 : 10) * power;
}

const decimalsOf = (step: number) => Math.min(4, Math.max(0, -Math.floor(Math.log10(step))));

/** "10 тис.", "1 млн" */
function runLengthText(quantity: number): string {
  if (quantity >= 1e6) return `${formatUkrainian(quantity / 1e6, 1)} млн`;
  if (quantity >= 1e3) return `${formatUkrainian(quantity / 1e3, 1)} тис.`;
  return formatUkrainian(quantity, 0);
}

export function PriceMatrixChart({ rows }: { rows: readonly RowFigures[] }) {
  // One point per run length above 0 (rows of the same run length share their figures).
  const byQuantity = new Map<number, RowFigures>();
  for (const row of rows) if (row.quantity > 0 && !byQuantity.has(row.quantity)) byQuantity.set(row.quantity, row);
  const points = [...byQuantity.values()].sort((a, b) => a.quantity - b.quantity);

  const plotWidth = WIDTH - PAD.left - PAD.right;
  const plotHeight = HEIGHT - PAD.top - PAD.bottom;
  const logMin = points.length ? Math.log10(points[0].quantity) : 0;
  const logMax = points.length ? Math.log10(points[points.length - 1].quantity) : 1;
  const logSpan = logMax - logMin || 1;
  const x = (quantity: number) =>
    points.length === 1 ? PAD.left + plotWidth / 2 : PAD.left + ((Math.log10(quantity) - logMin) / logSpan) * plotWidth;

  const highest = Math.max(0, ...points.flatMap((row) => SERIES.map((series) => series.value(row))).filter(Number.isFinite));
  const step = highest > 0 ? niceStep(highest) : 1;
  const top = highest > 0 ? Math.ceil(highest / step) * step : 1;
  const y = (value: number) => PAD.top + plotHeight - (Math.min(Math.max(value, 0), top) / top) * plotHeight;
  const yTicks = Array.from({ length: Math.round(top / step) + 1 }, (_, i) => i * step);
  const decades = points.length
    ? Array.from({ length: Math.floor(logMax) - Math.ceil(logMin) + 1 }, (_, i) => 10 ** (Math.ceil(logMin) + i))
    : [];

  return (
    <figure className="space-y-2">
      <figcaption className="text-xs font-semibold text-slate-400">Ціна за 1 шт залежно від тиражу</figcaption>
      <svg viewBox={`0 0 ${WIDTH} ${HEIGHT}`} className="w-full" role="img" aria-label="Ціна за 1 шт залежно від тиражу">
        {/* Ticks are keyed by their place: a new scale moves and renames the
            lines and labels there are instead of drawing new ones. */}
        {yTicks.map((tick, place) => (
          <g key={place}>
            <line x1={PAD.left} x2={WIDTH - PAD.right} y1={y(tick)} y2={y(tick)} className="stroke-slate-800" strokeWidth={1} />
            <text x={PAD.left - 6} y={y(tick) + 3} textAnchor="end" className="fill-slate-500 text-[9px]">
              {formatUkrainian(tick, decimalsOf(step), decimalsOf(step))}
            </text>
          </g>
        ))}
        {decades.map((quantity) => (
          <g key={quantity}>
            <line x1={x(quantity)} x2={x(quantity)} y1={PAD.top} y2={PAD.top + plotHeight} className="stroke-slate-800" strokeWidth={1} />
            <text x={x(quantity)} y={HEIGHT - 10} textAnchor="middle" className="fill-slate-500 text-[9px]">
              {runLengthText(quantity)}
            </text>
          </g>
        ))}
        <line x1={PAD.left} x2={WIDTH - PAD.right} y1={PAD.top + plotHeight} y2={PAD.top + plotHeight} className="stroke-slate-600" />
        {SERIES.map((series) => (
          <g key={series.label}>
            {!series.pointsOnly && (
              <polyline
                points={points.map((row) => `${x(row.quantity)},${y(series.value(row))}`).join(' ')}
                fill="none"
                strokeWidth={2}
                strokeDasharray={series.dashed ? '4 3' : undefined}
                className={series.stroke}
              />
            )}
            {points.map((row) => (
              <Mark
                key={row.quantity}
                series={series}
                quantity={row.quantity}
                value={series.value(row)}
                cx={x(row.quantity)}
                cy={y(series.value(row))}
              />
            ))}
          </g>
        ))}
      </svg>
      <Legend />
    </figure>
  );
}

/**
 * A point of a series, its figure told on hover. Drawn again only when it
 * moved or its figure changed: while the scale stays, a keystroke redraws the
 * points of its own row.
 */
const Mark = memo(function Mark(props: { series: Series; quantity: number; value: number; cx: number; cy: number }) {
  const { series, quantity, value, cx, cy } = props;
  return (
    <circle
      cx={cx}
      cy={cy}
      r={series.pointsOnly ? 5 : 3}
      strokeWidth={series.pointsOnly ? 2 : 0}
      className={`${series.fill} ${series.stroke}`}
    >
      <title>{`${series.label}: ${formatUkrainian(value, 4, 4)} грн при ${formatUkrainian(quantity, 0)} шт`}</title>
    </circle>
  );
});

/** The series' keys; the same on every keystroke, so drawn once. */
const Legend = memo(function Legend() {
  return (
    <ul className="flex flex-wrap gap-x-4 gap-y-1 text-xs text-slate-400">
      {SERIES.map((series) => (
        <li key={series.label} className="flex items-center gap-1.5">
          <svg width="16" height="10" aria-hidden="true">
            {series.pointsOnly ? (
              <circle cx="8" cy="5" r="4" strokeWidth={2} className={`${series.fill} ${series.stroke}`} />
            ) : (
              <line
                x1="0"
                x2="16"
                y1="5"
                y2="5"
                strokeWidth={2}
                strokeDasharray={series.dashed ? '4 3' : undefined}
                className={series.stroke}
              />
            )}
          </svg>
          {series.label}
        </li>
      ))}
    </ul>
  );
});
