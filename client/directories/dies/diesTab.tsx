import { Calculator, FileText } from 'lucide-react';
import { dieRequests, readDie, type Die, type DieKind } from '../../frame/resources/dies';
import { listRaports } from '../../frame/resources/raports';
import { changeReporter } from '../../frame/changes';
import { plain, DASH } from '../../ui/cells';
import type { Column } from '../../ui/DataTable';
import type { DialogContext, DirectoryTab } from '../directoryTab';
import { loadWithSideList } from '../directoriesMemory';
import { DieCalculator } from './DieCalculator';
import { computedDieRecord } from './dieCalculatorState';
import { metallisedWidth } from './dieDescription';
import { DieDescriptionDialog } from './DieDescriptionDialog';
import { DieDrawingCell } from './DieDrawingCell';
import { DieDrawingPanel } from './DieDrawingPanel';
import { DieKindSwitch } from './DieKindSwitch';

// The dies sub-tab, one description per die kind: each kind is its own
// resource and list. Beyond the shared frame it has a sortable table, the
// drawing column and panel (working dies), the die's text description and
// the die calculator.

const TITLES = {
  working: { create: 'Додавання робочого штанця', edit: 'Редагування робочого штанця' },
  calculated: { create: 'Додавання розрахункового штанця', edit: 'Редагування розрахункового штанця' },
} as const;

const KIND_NAMES = { working: 'Робочі штанці', calculated: 'Розрахункові штанці' } as const;

const columns = (kind: DieKind): Column<Die>[] => [
  { header: 'Найменування', cell: (d) => d.name, sortKey: 'name', className: 'font-semibold text-slate-100 whitespace-nowrap' },
  { header: 'Дії', actions: true },
  { header: 'Z', cell: (d) => plain(d.z), sortKey: 'z' },
  { header: 'Довжина по рапорту', cell: (d) => plain(d.lengthRepeat), sortKey: 'lengthRepeat' },
  { header: 'Висота по формату', cell: (d) => plain(d.heightFormat), sortKey: 'heightFormat' },
  { header: 'Етикеток по рапорту', cell: (d) => plain(d.labelsAround), sortKey: 'labelsAround' },
  { header: 'Кількість струмків', cell: (d) => plain(d.labelsAcross), sortKey: 'labelsAcross' },
  { header: 'Зазор по рапорту', cell: (d) => plain(d.gapRepeat), sortKey: 'gapRepeat' },
  { header: 'Зазор по формату', cell: (d) => plain(d.gapFormat), sortKey: 'gapFormat' },
  { header: 'Формат матеріалу БЕЗ металізації', cell: (d) => plain(d.webWidth), sortKey: 'webWidth' },
  { header: 'Формат матеріалу С МЕТАЛІЗАЦІЄЮ', cell: (d) => plain(metallisedWidth(d.webWidth) ?? DASH) },
  {
    header: 'Примітка / Замовлення',
    cell: (d) =>
      d.orderName ? (
        <span className="line-clamp-2 min-w-40 break-words" title={d.orderName}>
          {d.orderName}
        </span>
      ) : (
        DASH
      ),
    sortKey: 'orderName',
  },
  {
    header: 'Креслення',
    // Keyed by the die: the cell keeps the drawing it read for as long as its row is shown.
    cell: (d) => (kind === 'working' ? <DieDrawingCell key={d.id} die={d} /> : DASH),
    sortKey: 'imageBase64',
  },
];

/** Saves the calculator's chosen variant as a new die of the kind; closes and resets only its own opening. */
async function saveComputedDie(kind: DieKind, context: DialogContext): Promise<void> {
  const { memory, banner } = context;
  const record = computedDieRecord(memory.calculator, kind);
  if (!record) return;
  await changeReporter({ ...banner, reload: context.reload }).send(dieRequests(kind).create(record), {
    refused: 'Помилка збереження: ',
    done: `Штанець успішно збережено в ${KIND_NAMES[kind]}`,
    then: () => {
      // Inputs the user went on typing in a calculator opened again are theirs.
      if (!context.replaced()) memory.dispatchCalculator({ type: 'reset' });
      context.close();
    },
  });
}

function dies(kind: DieKind): DirectoryTab<Die> {
  return {
    listKey: `dies:${kind}`,
    requests: dieRequests(kind),
    load: (keep, signal) =>
      loadWithSideList(dieRequests(kind), { name: 'print repeats', list: listRaports, keep: keep.setRaports }, signal),
    searchFields: ['name', 'z', 'orderName'],
    columns: columns(kind),
    startSort: { key: 'name', direction: 'desc' },
    form: {
      titles: TITLES[kind],
      saveLabels: { create: 'Зберегти новий', edit: 'Зберегти зміни' },
      fields: () => [
        [
          {
            key: 'name',
            label: 'Найменування (напр. 00241 z88 279x77):',
            kind: 'text',
            required: true,
            placeholder: 'Наприклад: 00241 z88 279x77',
          },
        ],
        [{ key: 'z', label: 'Z (Зуби):', kind: 'whole', required: true }],
        [
          { key: 'lengthRepeat', label: 'Довжина по рапорту:', kind: 'decimal', required: true },
          { key: 'heightFormat', label: 'Висота по формату:', kind: 'decimal', required: true },
        ],
        [
          { key: 'labelsAround', label: 'Етикеток по рапорту:', kind: 'whole' },
          { key: 'labelsAcross', label: 'Кількість струмків:', kind: 'whole' },
        ],
        [
          { key: 'gapRepeat', label: 'Зазор рапорт:', kind: 'decimal' },
          { key: 'gapFormat', label: 'Зазор форми:', kind: 'decimal' },
        ],
        [{ key: 'webWidth', label: 'Ширина мат.:', kind: 'decimal', required: true }],
        [{ key: 'orderName', label: 'Примітка / Замовлення (Опціонально):', kind: 'text' }],
      ],
      newRecord: () => ({
        name: '',
        z: '',
        lengthRepeat: '',
        heightFormat: '',
        labelsAround: 1,
        labelsAcross: 1,
        gapRepeat: 3,
        gapFormat: 3,
        webWidth: '',
        orderName: '',
        imageBase64: '',
      }),
      emptyNumber: '',
      side: {
        fieldsHeading: 'Параметри штанця',
        panel: (draft, change) => (
          <DieDrawingPanel
            kind={kind}
            drawing={String(draft.imageBase64 ?? '')}
            name={String(draft.name ?? '')}
            onChange={(drawing) => change('imageBase64', drawing)}
          />
        ),
      },
    },
    // A die is edited whole, drawing included; the list only marks that a drawing exists.
    readWhole: (row) => readDie(kind, row.id),
    rowDialogs: [
      {
        label: 'Отримати опис штанця',
        icon: FileText,
        colour: 'text-cyan-500',
        dialog: (die, { banner, close }) => (
          <DieDescriptionDialog
            die={die}
            banner={banner}
            onClose={close}
            onCopied={() => {
              banner.showSuccess('Опис штанця скопійовано в буфер обміну!');
              close();
            }}
            onCopyFailed={(message) => banner.showError('Не вдалося скопіювати опис: ' + message)}
          />
        ),
      },
    ],
    tools: [
      {
        label: 'Розрахувати ніж',
        icon: Calculator,
        className: 'inline-flex items-center gap-2 rounded-xl bg-violet-600 px-4 py-2 text-sm font-bold text-white hover:bg-violet-500',
        dialog: (context) => (
          <DieCalculator
            state={context.memory.calculator}
            dispatch={context.memory.dispatchCalculator}
            banner={context.banner}
            onClose={context.close}
            onSave={(saveKind) => saveComputedDie(saveKind, context)}
          />
        ),
      },
    ],
    above: (memory) => <DieKindSwitch kind={memory.dieKind} onKind={memory.setDieKind} />,
  };
}

const DIES = { working: dies('working'), calculated: dies('calculated') };

/** The description of the dies sub-tab for a kind; the same object every time, so its list stays put. */
export const diesTab = (kind: DieKind): DirectoryTab<Die> => DIES[kind];
