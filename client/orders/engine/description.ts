// The calculation description stored with an order and shown again by the
// orders register: the manager's and the production's shared record of how
// the price was reached, so every line, symbol and number form is fixed.
// An item left out of the cost price still shows what it would have cost.

import { formatFixed as fixed, formatPlain as plain, formatUkrainian as ukrainian } from '../../ui/format';
import type { Costing } from './costing';
import { num } from './inputs';
import type { Pricing } from './pricing';
import { windingSchemeName } from './winding';

const RULE = '='.repeat(40);

/** Money in the detail lines. */
const uah = (amount: number): string => fixed(amount, 2);

function headerLines(lines: string[], c: Costing, printerScheme: number): void {
  const { job } = c;
  const customerScheme = job.windingOrientation;
  lines.push(
    '🏷️ ПАРАМЕТРИ ЕТИКЕТКИ',
    `➤ Назва: ${job.orderName === '' ? '—' : job.orderName}`,
    `➤ Розмір: ${plain(job.lengthRepeat)}x${plain(job.heightFormat)} мм`,
    `➤ Тираж: ${ukrainian(c.quantity)} шт.`,
    '',
    `Друкарський рапорт: Z ${plain(num(c.raport.z))} (${fixed(c.repeatLength, 1)} мм)`,
    `➤ Висічний ніж: ${job.chkNewDie ? 'Новий штамп' : job.selectedExistingDieName || 'Існуючий'}`,
    `➤ Кількість етикеток на рапорті: ${plain(c.labelsPerRepeat)} шт. (${plain(job.labelsAcross)} струмків)`,
    `🔄 НАМОТКА ДЛЯ ДРУКАРЯ: №${plain(printerScheme)} (${windingSchemeName(printerScheme)})`,
    `     (Клієнт отримає: №${plain(customerScheme)} - ${windingSchemeName(customerScheme)})`,
    '',
  );
}

function meterLines(lines: string[], { meters }: Costing): void {
  lines.push(
    '📦 РОЗРАХУНОК МЕТРАЖУ',
    `➤ Чистий метраж: ${plain(meters.net)} м`,
    `➤ Приладка флексодруку: ${plain(meters.makeReady)} м`,
    `➤ Склейки рулонів: ${plain(meters.splices)} м`,
  );
  if (meters.finishingWaste > 0) lines.push(`➤ Відхід Orthotec: ${plain(meters.finishingWaste)} м`);
  lines.push(`🔥 ВСЬОГО МЕТРІВ: ${plain(meters.total)} пог. м`, '');
}

function materialLines(lines: string[], { materials }: Costing): void {
  lines.push('💰 ВАРТІСТЬ МАТЕРІАЛІВ');
  if (materials.lines.length === 0) lines.push('➤ Основні матеріали не обрано');
  for (const line of materials.lines) {
    const detail = line.byWeight
      ? `(${plain(line.width)} мм) | Вага: ${fixed(line.quantity, 2)} кг | ${fixed(line.price, 2)} грн/кг`
      : `(${plain(line.width)} мм) | Площа: ${fixed(line.quantity, 2)} м² | ${fixed(line.price, 2)} грн/м²`;
    lines.push(`➤ ${line.label}: ${line.composedName}`, `     ${detail} = ${uah(line.cost)} грн`);
  }
  if (materials.cost > 0) lines.push(`▶ Підсумок за матеріали: ${uah(materials.cost)} грн`);
}

/** Each section block opens with an empty line and its heading. */
function sectionBlocks(lines: string[], c: Costing): void {
  const { job } = c;

  if (c.inks) {
    lines.push('', '🎨 ФАРБИ ТА ЛАКИ (ФЛЕКСО)');
    c.inks.lines.forEach((ink, i) => {
      lines.push(`➤ Секція ${i + 1} (${ink.inkName}): ${fixed(ink.kg, 3)} кг = ${uah(ink.cost)} грн`);
    });
    if (c.inks.cost > 0) {
      lines.push(
        job.IncInks ? `▶ Підсумок за фарби: ${uah(c.inks.cost)} грн` : `▶ Вартість (${uah(c.inks.cost)} грн) — ВИМКНЕНО З РОЗРАХУНКУ`,
      );
    }
  }

  if (c.plates) {
    const { plates } = c;
    lines.push(
      '',
      '🖨️ КЛІШЕ (ДРУКАРСЬКІ ФОРМИ)',
      `➤ Всього нових форм: ${plain(plates.count)} шт (Площа: ${fixed(plates.area, 1)} см²)`,
      job.IncCliche
        ? `▶ Вартість кліше (${plain(plates.pricePerCm2)} грн/см²): ${uah(plates.cost)} грн`
        : `▶ Вартість (${uah(plates.cost)} грн) — ВИМКНЕНО`,
    );
  }

  if (job.chkNewDie && c.die.euro > 0) {
    lines.push(
      '',
      '🔪 ВАРТІСТЬ ВИСІЧНОГО НОЖА (ШТАНЦА)',
      `➤ Ціна: ${plain(c.die.euro)} € x ${fixed(c.press.euroRate, 2)} грн`,
      job.IncDie ? `▶ Вартість ножа: ${uah(c.die.cost)} грн` : `▶ Вартість (${uah(c.die.cost)} грн) — ВИМКНЕНО`,
    );
  }

  if (c.finishing) {
    const f = c.finishing;
    lines.push(
      '',
      '🛠 ПОСТ-ОБРОБКА (ORTHOTEC)',
      `➤ Крок етикетки: ${fixed(f.pitch, 1)} мм. На плиту (230мм) влазить: ${plain(f.labelsPerPlate)} шт`,
      `➤ Тактів всього: ${ukrainian(f.strokes)} | Швидкість: ${plain(f.strokesPerMinute)} такт/хв`,
      `➤ Електроенергія (Orthotec): ${uah(f.energyCost)} грн`,
    );
    if (f.screenInk) {
      lines.push(`➤ Трафарет (${f.screenInk.name}): ${fixed(f.screenInk.amount, 3)} кг = ${uah(f.screenInk.cost)} грн`);
    }
    if (f.hotFoil) {
      lines.push(`➤ Гаряча Фольга (${f.hotFoil.name}): Площа ${fixed(f.hotFoil.amount, 2)} м² = ${uah(f.hotFoil.cost)} грн`);
    }
    lines.push(job.IncOrthotec ? `▶ Загалом за Post-press: ${uah(f.cost)} грн` : `▶ Вартість (${uah(f.cost)} грн) — ВИМКНЕНО`);
  }

  if (c.slitting) {
    const s = c.slitting;
    lines.push(
      '',
      '✂️ ПОРІЗКА ТА ПАКУВАННЯ',
      `➤ Всього рулонів: ${plain(s.rolls)} шт (Втулка: ${job.coreDiameter})`,
      `➤ Вартість втулок: ${uah(s.coresCost)} грн`,
      `➤ Час порізки: ${fixed(s.minutes, 0)} хв | Енергія: ${uah(s.energyCost)} грн`,
      job.IncSlitter ? `▶ Загалом за Порізку: ${uah(s.cost)} грн` : `▶ Вартість (${uah(s.cost)} грн) — ВИМКНЕНО`,
    );
  }

  const energy = c.printEnergy;
  lines.push(
    '',
    '⏱️ ЧАС ТА ЕЛЕКТРОЕНЕРГІЯ',
    `➤ Приладка: ${plain(energy.makeReadyMinutes)} хв | Друк: ${fixed(energy.printMinutes, 0)} хв`,
    job.IncEnergy ? `▶ Електроенергія друку: ${uah(energy.cost)} грн` : `▶ Вартість енергії (${uah(energy.cost)} грн) — ВИМКНЕНО`,
  );
}

function totalLines(lines: string[], c: Costing, markup: number, pricing: Pricing): void {
  lines.push(
    '',
    RULE,
    `💵 ЧИСТА СОБІВАРТІСТЬ: ${ukrainian(c.costPrice, 3, 2)} грн`,
    `📈 Націнка ${fixed(markup, 1)}%: ${ukrainian(pricing.markupAmount, 3, 2)} грн`,
    RULE,
    `🏆 ЦІНА ДЛЯ КЛІЄНТА: ${ukrainian(pricing.finalPrice, 0)} грн (${fixed(pricing.unitPrice, 4)} грн/шт)`,
  );
}

export function describeJob(c: Costing, markup: number, pricing: Pricing, printerScheme: number): string {
  const lines: string[] = [];
  headerLines(lines, c, printerScheme);
  meterLines(lines, c);
  materialLines(lines, c);
  sectionBlocks(lines, c);
  totalLines(lines, c, markup, pricing);
  return lines.join('\n');
}
