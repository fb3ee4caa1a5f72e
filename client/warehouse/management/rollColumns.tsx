import { Badge, type Tone } from '../../ui/Badge';
import type { Column } from '../../ui/DataTable';
import { formatUkrainian } from '../../ui/format';
import { IN_PRODUCTION, IN_STOCK, WRITTEN_OFF } from '../wmsRecords';
import { NO_LOCATION, type RollLine } from './shelfMap';

// The rolls table: the initial and current quantity each in kilograms, square
// metres and linear metres, the status as a coloured badge, the location and
// the barcode.

const STATUS_TONES: Readonly<Record<string, Tone>> = { [IN_STOCK]: 'emerald', [IN_PRODUCTION]: 'amber', [WRITTEN_OFF]: 'rose' };

const kilograms = (value: number) => formatUkrainian(value, 2, 2);
const squareMetres = (value: number) => formatUkrainian(value, 1, 1);
const linearMetres = (value: number) => formatUkrainian(value, 0);
const FIGURE = 'whitespace-nowrap text-right tabular-nums';

export const ROLL_COLUMNS: readonly Column<RollLine>[] = [
  {
    header: 'Матеріал',
    cell: ({ roll }) => (
      <span className="block max-w-[18rem] truncate font-medium text-slate-100" title={roll.MaterialName}>
        {roll.MaterialName}
      </span>
    ),
    className: 'min-w-[12rem]',
  },
  { header: 'Поч. (кг)', cell: ({ figures }) => kilograms(figures.initial.kilograms), className: FIGURE },
  { header: 'Поч. (м²)', cell: ({ figures }) => squareMetres(figures.initial.squareMetres), className: FIGURE },
  { header: 'Поч. (м.п.)', cell: ({ figures }) => linearMetres(figures.initial.linearMetres), className: FIGURE },
  { header: 'Поточна (кг)', cell: ({ figures }) => kilograms(figures.current.kilograms), className: `${FIGURE} font-semibold` },
  { header: 'Поточна (м²)', cell: ({ figures }) => squareMetres(figures.current.squareMetres), className: `${FIGURE} font-semibold` },
  { header: 'Поточна (м.п.)', cell: ({ figures }) => linearMetres(figures.current.linearMetres), className: `${FIGURE} font-semibold` },
  { header: 'Статус', cell: ({ roll }) => <Badge tone={STATUS_TONES[roll.Status] ?? 'grey'}>{roll.Status}</Badge> },
  { header: 'Локація', cell: ({ roll }) => roll.RackName || NO_LOCATION, className: 'whitespace-nowrap font-mono' },
  { header: 'Штрихкод', cell: ({ roll }) => roll.Barcode, className: 'whitespace-nowrap font-mono text-xs text-slate-400' },
  { header: 'Дії', actions: true },
];
