import type { ComponentType } from 'react';
import type { WorkingDie } from '../../../records/reference';
import { formatFixed, formatUkrainian } from '../../../ui/format';
import { windingSchemeName } from '../../engine';
import type { GapVariant } from '../../engine/diePicker';
import type { CalculatorForm } from '../calculatorForm';
import type { IncludeFlag, PickerResults } from '../calculatorRules';
import type { ManagerReferences } from '../managerReferences';
import type { MaterialLists } from '../materialLists';
import { INCLUDED_ITEMS } from '../moduleSummaries';
import { CheckField, FieldGroup, NumberField, SelectField, TextField, type Option } from './calculatorFields';
import { DiePickerLists } from './DiePickerLists';
import { WindingPictogram } from './WindingPictogram';

// The seven modules of the calculator, declared in order: each a title and
// the fields it draws. The fields only report what was typed or chosen; the
// screen runs the rules.

export interface CalculatorActions {
  /** A field with no rule of its own beyond the values that follow it. */
  change(patch: Partial<CalculatorForm>): void;
  setColours(count: number): void;
  setQuantity(quantity: number): void;
  setMarkup(markup: number): void;
  setUnitPrice(unitPrice: number): void;
  toggleInclude(flag: IncludeFlag): void;
  pickDie(): void;
  chooseDie(die: WorkingDie): void;
  chooseVariant(variant: GapVariant): void;
  addClient(): void;
}

export interface ModuleProps {
  readonly form: CalculatorForm;
  readonly refs: ManagerReferences;
  readonly lists: MaterialLists;
  readonly picker: PickerResults;
  readonly actions: CalculatorActions;
}

export interface CalculatorModule {
  readonly title: string;
  readonly Body: ComponentType<ModuleProps>;
}

const NONE = '--- Немає ---';
const CHOOSE = '--- Оберіть ---';
const grid2 = 'grid grid-cols-1 gap-4 md:grid-cols-2';
/**
 * Material choices side by side only where the module is wide enough for their
 * names (a material's name with its width runs long): the module is narrow
 * beside the figures on a window of 1280 px, wide on its own below that.
 */
const materialGrid = 'grid grid-cols-1 gap-4 @2xl:grid-cols-2';

const CORES: readonly Option[] = ['76 мм', '40 мм', '25 мм'].map((core) => ({ value: core, text: core }));
const SCHEMES = Array.from({ length: 10 }, (_, i) => i + 1);
const SCHEME_OPTIONS: readonly Option[] = SCHEMES.map((n) => ({ value: String(n), text: `${n} - ${windingSchemeName(n)}` }));

function General({ form, refs, actions }: ModuleProps) {
  const clients = refs.clients.map((client) => ({ value: client.name, text: client.name }));
  return (
    <div className={grid2}>
      <div className="md:col-span-2">
        <SelectField
          label="Клієнт"
          value={form.selectedClient}
          options={clients}
          empty={CHOOSE}
          onChange={(selectedClient) => actions.change({ selectedClient })}
        />
        <button type="button" onClick={actions.addClient} className="mt-1 text-xs font-semibold text-blue-500 hover:underline">
          + Додати нового
        </button>
      </div>
      <TextField
        label="Назва замовлення"
        value={form.orderName}
        placeholder="наприклад, Етикетка соку 0.5л"
        onChange={(orderName) => actions.change({ orderName })}
      />
      <TextField
        label="Бажана дата відвантаження"
        type="date"
        value={form.desiredShipDate}
        onChange={(desiredShipDate) => actions.change({ desiredShipDate })}
      />
    </div>
  );
}

function MaterialAndPrint({ form, lists, actions }: ModuleProps) {
  const select = (label: string, key: keyof CalculatorForm, options: readonly Option[]) => (
    <SelectField
      label={label}
      value={String(form[key])}
      options={options}
      empty={NONE}
      onChange={(value) => actions.change({ [key]: value })}
    />
  );
  return (
    <div className="@container space-y-4">
      <div className="grid grid-cols-1 gap-4 sm:grid-cols-3">
        <NumberField label="Тираж (шт)" value={form.quantity} rule="count" onEntry={actions.setQuantity} />
        <NumberField label="Фарб" value={form.colorsCount} rule="count" onEntry={actions.setColours} />
        <NumberField
          label="Кліше"
          value={form.newClichesCount}
          rule="count"
          onEntry={(newClichesCount) => actions.change({ newClichesCount })}
        />
      </div>
      <FieldGroup title="Самоклейка" className={materialGrid}>
        {select('Основна самоклейка', 'material1Id', lists.selfAdhesive)}
        {select('Матеріал 2 (Самоклейка)', 'material2Id', lists.selfAdhesive)}
      </FieldGroup>
      <FieldGroup title="Фольга для тиснення" className={materialGrid}>
        {select('Фольга холодна', 'coldFoilId', lists.foils)}
        {select('Фольга 2', 'foil2Id', lists.foils)}
      </FieldGroup>
      <FieldGroup title="Ламінація" className={materialGrid}>
        {select('Ламінація BOPP', 'boppId', lists.bopp)}
        {select('Ламінація BOPET', 'bopetId', lists.bopet)}
      </FieldGroup>
    </div>
  );
}

function PrintingUnits({ form, refs, lists, actions }: ModuleProps) {
  if (form.colorsCount === 0) {
    return (
      <p className="rounded-xl border border-dashed border-slate-700 p-6 text-center text-sm text-slate-400">
        Друкарські секції не активні, оскільки кількість кольорів дорівнює 0. Будь ласка, вкажіть кольори в Модулі 2.
      </p>
    );
  }
  const aniloxes = refs.aniloxes.map((anilox) => ({
    value: String(anilox.id),
    text: `${formatUkrainian(anilox.lineature)} L (${formatUkrainian(anilox.volume)}v)`,
  }));
  const changeRow = (index: number, patch: Partial<CalculatorForm['inkRows'][number]>) =>
    actions.change({ inkRows: form.inkRows.map((row, i) => (i === index ? { ...row, ...patch } : row)) });
  return (
    <ol className="space-y-3">
      {form.inkRows.map((row, index) => (
        <li
          key={index}
          className="grid grid-cols-1 items-end gap-3 rounded-xl border border-slate-800 bg-slate-950/40 p-3 md:grid-cols-[2fr_1.4fr_6rem]"
        >
          <SelectField
            label={`Секція ${index + 1}:`}
            value={row.inkId}
            options={lists.inks}
            empty="Фарба для розрахунку"
            onChange={(inkId) => changeRow(index, { inkId })}
          />
          <SelectField
            label={`Анілокс секції ${index + 1}`}
            hiddenLabel
            value={row.aniloxId}
            options={aniloxes}
            empty={CHOOSE}
            onChange={(aniloxId) => changeRow(index, { aniloxId })}
          />
          <NumberField label="% Запеч:" value={row.coverage} rule="inkCoverage" onEntry={(coverage) => changeRow(index, { coverage })} />
        </li>
      ))}
    </ol>
  );
}

function Slitting({ form, actions }: ModuleProps) {
  return (
    <div className="space-y-4">
      <CheckField label="Робити порізку / перемотку" checked={form.UseSlitter} onChange={(UseSlitter) => actions.change({ UseSlitter })} />
      {form.UseSlitter && (
        <div className={grid2}>
          <NumberField
            label="Етикеток в рулоні"
            value={form.labelsPerRoll}
            rule="labelsPerRoll"
            onEntry={(labelsPerRoll) => actions.change({ labelsPerRoll })}
          />
          <SelectField
            label="Втулка"
            value={form.coreDiameter}
            options={CORES}
            onChange={(coreDiameter) => actions.change({ coreDiameter })}
          />
          <SelectField
            label="Орієнтація намотки"
            value={String(form.windingOrientation)}
            options={SCHEME_OPTIONS}
            onChange={(value) => actions.change({ windingOrientation: Number(value) })}
          />
          <NumberField label="Ціна трубки" value={form.tubePrice} rule="tubePrice" onEntry={(tubePrice) => actions.change({ tubePrice })} />
        </div>
      )}
      <FieldGroup title="Схеми розмоток">
        <div className="grid grid-cols-2 gap-2 sm:grid-cols-3 xl:grid-cols-5">
          {SCHEMES.map((n) => {
            const chosen = form.windingOrientation === n;
            return (
              <button
                key={n}
                type="button"
                title={`Схема ${n}: ${windingSchemeName(n)}`}
                aria-pressed={chosen}
                onClick={() => actions.change({ windingOrientation: n })}
                className={`flex flex-col items-center gap-1 rounded-xl border p-2 text-center text-[11px] leading-tight transition-colors ${
                  chosen ? 'border-blue-500 bg-blue-500/15 text-slate-50' : 'border-slate-800 text-slate-400 hover:bg-slate-800'
                }`}
              >
                <span className="font-bold">№{n}</span>
                <WindingPictogram scheme={n} />
                <span>{windingSchemeName(n)}</span>
              </button>
            );
          })}
        </div>
      </FieldGroup>
    </div>
  );
}

function Die({ form, refs, picker, actions }: ModuleProps) {
  const raports = refs.raports.map((raport) => ({
    value: String(raport.id),
    text: `Z ${raport.z} (${formatFixed(raport.repeatLength, 1)} мм)`,
  }));
  const inUse = form.existingDieInUse;
  return (
    <div className="space-y-4">
      <h4 className="flex flex-wrap items-center gap-2 text-sm font-bold text-slate-100">
        Штамп: {inUse ? form.selectedExistingDieName : 'Новий'}
        {inUse && (
          <span className="rounded-md bg-emerald-500/15 px-2 py-0.5 text-xs font-semibold text-emerald-500">
            {form.selectedExistingDieName}
          </span>
        )}
      </h4>
      <SelectField
        label="Друкарський рапорт"
        value={form.selectedRaportId}
        options={raports}
        empty={CHOOSE}
        onChange={(selectedRaportId) => actions.change({ selectedRaportId })}
      />
      <div className="grid grid-cols-2 items-end gap-4 lg:grid-cols-4">
        <NumberField
          label="Довж. по рапорту"
          value={form.lengthRepeat}
          rule="size"
          onEntry={(lengthRepeat) => actions.change({ lengthRepeat })}
        />
        <NumberField
          label="Висота формату"
          value={form.heightFormat}
          rule="size"
          onEntry={(heightFormat) => actions.change({ heightFormat })}
        />
        <NumberField label="Зазор рапорту" value={form.gapRepeat} rule="size" onEntry={(gapRepeat) => actions.change({ gapRepeat })} />
        <NumberField
          label="Зазор між струмками"
          value={form.gapFormat}
          rule="size"
          onEntry={(gapFormat) => actions.change({ gapFormat })}
        />
      </div>
      <div className="grid grid-cols-1 items-end gap-4 sm:grid-cols-3">
        <button
          type="button"
          onClick={actions.pickDie}
          className="h-[38px] rounded-xl border border-blue-500/60 bg-blue-500/10 px-3 text-sm whitespace-nowrap font-bold text-blue-500 hover:bg-blue-500/20"
        >
          Підібрати штамп
        </button>
        <NumberField label="Струмків" value={form.labelsAcross} rule="lanes" onEntry={(labelsAcross) => actions.change({ labelsAcross })} />
        <NumberField
          label="Ширина матеріалу (мм)"
          value={form.materialWebWidth}
          rule="materialWidth"
          onEntry={(materialWebWidth) => actions.change({ materialWebWidth })}
        />
      </div>
      <CheckField label="Виготовлення нового штампа" checked={form.chkNewDie} onChange={(chkNewDie) => actions.change({ chkNewDie })} />
      <DiePickerLists form={form} picker={picker} onDie={actions.chooseDie} onVariant={actions.chooseVariant} />
    </div>
  );
}

function Finishing({ form, lists, actions }: ModuleProps) {
  return (
    <div className="space-y-4">
      <div className="flex flex-wrap gap-6">
        <CheckField
          label="Конгрев"
          checked={form.chkOrthotecCongreve}
          onChange={(chkOrthotecCongreve) => actions.change({ chkOrthotecCongreve })}
        />
        <CheckField
          label="Трафарет"
          checked={form.chkOrthotecScreen}
          onChange={(chkOrthotecScreen) => actions.change({ chkOrthotecScreen })}
        />
        <CheckField
          label="Гаряча Фольга"
          checked={form.chkOrthotecHotFoil}
          onChange={(chkOrthotecHotFoil) => actions.change({ chkOrthotecHotFoil })}
        />
      </div>
      {form.chkOrthotecScreen && (
        <FieldGroup title="Трафарет" className={grid2}>
          <SelectField
            label="Фарба"
            value={form.orthotecScreenInkId}
            options={lists.inks}
            empty={NONE}
            onChange={(orthotecScreenInkId) => actions.change({ orthotecScreenInkId })}
          />
          <NumberField
            label="% Запеч"
            value={form.orthotecScreenCov}
            rule="screenCoverage"
            onEntry={(orthotecScreenCov) => actions.change({ orthotecScreenCov })}
          />
        </FieldGroup>
      )}
      {form.chkOrthotecHotFoil && (
        <FieldGroup title="Гаряча Фольга">
          <SelectField
            label="Матеріал фольги"
            value={form.orthotecHotFoilMatId}
            options={lists.foils}
            empty={NONE}
            onChange={(orthotecHotFoilMatId) => actions.change({ orthotecHotFoilMatId })}
          />
        </FieldGroup>
      )}
    </div>
  );
}

function Finance({ form, actions }: ModuleProps) {
  return (
    <div className="space-y-4">
      <FieldGroup title="Включити в собівартість:">
        <div className="grid grid-cols-2 gap-3 sm:grid-cols-3">
          {INCLUDED_ITEMS.map(([flag, name]) => (
            <CheckField key={flag} label={name} checked={form[flag]} onChange={() => actions.toggleInclude(flag)} />
          ))}
        </div>
      </FieldGroup>
      <div className="grid grid-cols-1 items-end gap-4 md:grid-cols-3">
        <NumberField label="Тираж (шт)" value={form.quantity} rule="count" blankZero onEntry={actions.setQuantity} />
        <NumberField label="Націнка / Маржа (%)" value={form.marginPercent} rule="markup" blankZero onEntry={actions.setMarkup} />
        <NumberField
          label="Ціна 1 шт (Автоматичний перерахунок)"
          value={form.unitPrice}
          rule="unitPrice"
          blankZero
          onEntry={actions.setUnitPrice}
        />
      </div>
    </div>
  );
}

export const CALCULATOR_MODULES: readonly CalculatorModule[] = [
  { title: 'Загальна інформація', Body: General },
  { title: 'Матеріал та Друк', Body: MaterialAndPrint },
  { title: 'Друкарські секції (Фарби та Лаки)', Body: PrintingUnits },
  { title: 'Порізка та пакування', Body: Slitting },
  { title: 'Параметри висічки (штамп)', Body: Die },
  { title: 'Пост-обробка (Orthotec)', Body: Finishing },
  { title: 'Фінансові параметри', Body: Finance },
];
