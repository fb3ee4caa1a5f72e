import { formatDate, formatFixed, formatUkrainian } from '../../ui/format';
import type { CalculatorForm } from './calculatorForm';
import type { ManagerReferences } from './managerReferences';

// One line per module card of the overview: what the module holds now.

type Summary = (form: CalculatorForm, refs: ManagerReferences) => string;

const orDash = (text: string) => text || '—';

const general: Summary = (form) =>
  form.selectedClient
    ? `Клієнт: ${form.selectedClient} • Замовлення: ${orDash(form.orderName)} • Дата: ${orDash(formatDate(form.desiredShipDate))}`
    : 'Дані клієнта та назва замовлення не вказані';

const materialAndPrint: Summary = (form, refs) => {
  const material = form.material1Id
    ? (refs.materials.find((m) => String(m.id) === form.material1Id)?.name ?? 'Невідомий матеріал')
    : 'Немає';
  const raport = refs.raports.find((r) => String(r.id) === form.selectedRaportId);
  const repeat = !form.selectedRaportId
    ? 'Не обрано'
    : raport
      ? `Z ${raport.z} (${formatFixed(raport.repeatLength, 1)} мм)`
      : 'Невідомий рапорт';
  const colours = form.colorsCount > 0 ? ` • Кольорів: ${form.colorsCount} (кліше: ${form.newClichesCount})` : '';
  return `Матеріал: ${material} • Тираж: ${formatUkrainian(form.quantity, 0)} шт. • Рапорт: ${repeat}${colours}`;
};

const printingUnits: Summary = (form) =>
  form.colorsCount > 0
    ? `Активно секцій: ${form.colorsCount} • Налаштовано фарб: ${form.inkRows.filter((row) => row.inkId !== '').length} із ${form.colorsCount}`
    : 'Друкарські секції не використовуються (0 кольорів)';

const slitting: Summary = (form) =>
  form.UseSlitter
    ? `Перемотка: ${formatUkrainian(form.labelsPerRoll, 0)} ет/рул • Втулка: ${form.coreDiameter} • Схема намотки: №${form.windingOrientation}`
    : 'Без порізки та перемотки';

const die: Summary = (form) =>
  `${form.chkNewDie ? 'Новий штамп' : `Існуючий штамп (${form.selectedExistingDieName || 'не обрано'})`}` +
  ` • Розмір етикетки: ${formatUkrainian(form.lengthRepeat)}x${formatUkrainian(form.heightFormat)} мм` +
  ` • Струмків: ${form.labelsAcross} • Зазор: ${formatUkrainian(form.gapFormat)} мм`;

const FINISHING = [
  ['chkOrthotecCongreve', 'Конгрев'],
  ['chkOrthotecScreen', 'Трафарет'],
  ['chkOrthotecHotFoil', 'Гаряча фольга'],
] as const;

const finishing: Summary = (form) => {
  const on = FINISHING.filter(([key]) => form[key]).map(([, name]) => name);
  return on.length ? `Активовано: ${on.join(', ')}` : 'Пост-обробка не вибрана';
};

export const INCLUDED_ITEMS = [
  ['IncInks', 'Фарби'],
  ['IncDie', 'Штамп'],
  ['IncOrthotec', 'Post press'],
  ['IncCliche', 'Кліше'],
  ['IncEnergy', 'Енергія'],
  ['IncSlitter', 'Порізка'],
] as const;

const finance: Summary = (form) => {
  const included = INCLUDED_ITEMS.filter(([key]) => form[key]).map(([, name]) => name);
  return `Маржа: ${formatUkrainian(form.marginPercent, 2)}% • Враховано: ${included.length ? included.join(', ') : 'Нічого'}`;
};

/** Summaries of modules 1 to 7, in order. */
export const MODULE_SUMMARIES: readonly Summary[] = [general, materialAndPrint, printingUnits, slitting, die, finishing, finance];
