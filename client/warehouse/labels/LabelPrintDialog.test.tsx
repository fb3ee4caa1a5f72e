import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Material } from '../../records/reference';
import type { Rack, Roll } from '../wmsRecords';
import { LabelPrintDialog, type PrintMode } from './LabelPrintDialog';
import { copiedStyleSheets } from './printDocument';

// What "Друк" writes into the print window, mode by mode, read back as a
// document the way the window would parse it.

const LOCATION: Rack = { Id: 5, Name: 'D-2-1', Barcode: 'RACK-0A1B2C3D', Description: '' };
const MATERIALS: Material[] = [{ id: 1, name: 'Плівка BOPP', category: 'Плівка', unit: 'кг', pricePerUnit: 0, minQuantity: 0 }];

const roll = (id: number, fields: Partial<Roll> = {}): Roll => ({
  Id: id,
  Barcode: `R-${String(id).padStart(6, '0')}`,
  MaterialId: 1,
  MaterialName: 'Плівка BOPP',
  MaterialUnit: 'кг',
  MaterialWidth: 0.5,
  MaterialThickness: 0.08,
  InitialQuantity: 100,
  CurrentQuantity: 100,
  Status: 'На складі',
  RackId: 5,
  RackName: 'D-2-1',
  DateAdded: '2026-03-04T10:00:00',
  ...fields,
});

function openWindowStub() {
  const written: string[] = [];
  const target = { document: { open: vi.fn(), write: (text: string) => written.push(text), close: vi.fn() } };
  const open = vi.fn(() => target as unknown as Window);
  vi.stubGlobal('open', open);
  return { open, target, written };
}

afterEach(() => vi.unstubAllGlobals());

async function printed(
  mode: PrintMode,
  fields: { location?: Rack | null; roll?: Roll | null; batch?: readonly Roll[]; rolls?: readonly Roll[] },
) {
  const stub = openWindowStub();
  render(
    <LabelPrintDialog
      mode={mode}
      location={fields.location ?? null}
      roll={fields.roll ?? null}
      batch={fields.batch ?? []}
      rolls={fields.rolls ?? []}
      materials={MATERIALS}
      onClose={() => {}}
    />,
  );
  await userEvent.click(screen.getByRole('button', { name: 'Друк' }));
  const html = stub.written.join('');
  return { stub, html, doc: new DOMParser().parseFromString(html, 'text/html') };
}

describe('print document', () => {
  it('puts every label of a batch on a page of its own, in order', async () => {
    const batch = [roll(1), roll(2, { Status: 'Списано' }), roll(3)];
    const { stub, doc, html } = await printed('bulk_rolls', { batch });
    expect(stub.open).toHaveBeenCalledWith('', '_blank');
    expect(stub.target.document.close).toHaveBeenCalled();
    expect(doc.title).toBe('Друк WMS');
    const blocks = Array.from(doc.body.children).filter((node) => node.tagName === 'DIV');
    expect(blocks.map((block) => block.className)).toEqual(['wms-print-label', 'wms-print-label', 'wms-print-label']);
    expect(blocks.map((block) => block.querySelector('svg')?.getAttribute('aria-label'))).toEqual(['R-000001', 'R-000002', 'R-000003']);
    // A written-off roll still carries the in-stock badge.
    expect(blocks[1].textContent).toContain('НА СКЛАДІ');
    expect(html).toMatch(/@page \{ size: 110mm 110mm; margin: 0; \}/);
    expect(html).not.toContain('A4');
  });

  it.each([
    ['roll', { roll: roll(7) }, 'wms-print-label', 'R-000007'],
    ['location', { location: LOCATION }, 'wms-print-label wms-print-location', 'RACK-0A1B2C3D'],
  ] as const)('wraps the %s label in one label block', async (mode, fields, className, code) => {
    const { doc, html } = await printed(mode, fields);
    const blocks = doc.querySelectorAll('.wms-print-label');
    expect(blocks).toHaveLength(1);
    expect(blocks[0].className).toBe(className);
    // The block replaces the preview's own box instead of nesting it.
    expect(blocks[0].querySelector('[data-label]')).toBeNull();
    expect(blocks[0].textContent).toContain(code);
    expect(html).toContain('.wms-print-label.wms-print-location { padding: 8mm; }');
  });

  it('prints the kilogram roll in fixed decimals and its arrival date', async () => {
    const { doc } = await printed('roll', { roll: roll(7) });
    const text = doc.body.textContent?.replace(/\s+/g, ' ');
    expect(text).toContain('2500 м.п.');
    expect(text).toContain('100.00 кг');
    expect(text).toContain('1250.0 м²');
    expect(text).toContain('04.03.2026');
  });

  it('prints the content sheet on A4 with the rolls in stock on that place', async () => {
    const rolls = [roll(1), roll(2, { Status: 'У виробництві' }), roll(3, { RackId: 6 }), roll(4, { MaterialName: 'Фольга' })];
    const { doc, html } = await printed('rack_content', { location: LOCATION, rolls });
    expect(html).toContain('@page { size: A4 portrait; margin: 20mm; }');
    expect(html).not.toContain('110mm');
    const entries = Array.from(doc.querySelectorAll('.wms-sheet-entry'), (entry) => entry.textContent);
    expect(entries).toEqual(['1. Плівка BOPPR-000001100.00 кг / 2500 м.п.', '2. ФольгаR-000004100.00 кг / 2500 м.п.']);
    expect(doc.querySelector('.wms-sheet-title')?.textContent).toBe('Вміст локації D-2-1');
  });

  it('prints "Локація порожня" for a place without rolls', async () => {
    const { doc } = await printed('rack_content', { location: LOCATION, rolls: [roll(1, { RackId: 9 })] });
    expect(doc.querySelector('.wms-sheet')?.textContent).toContain('Локація порожня');
  });

  it.each([
    ['location', {}],
    ['roll', {}],
    ['rack_content', {}],
    ['bulk_rolls', { batch: [] }],
  ] as const)('opens no window in mode %s without a selection', async (mode, fields) => {
    const { stub } = await printed(mode, fields);
    expect(stub.open).not.toHaveBeenCalled();
  });

  it('stops silently when the platform gives no window', async () => {
    vi.stubGlobal(
      'open',
      vi.fn(() => null),
    );
    render(<LabelPrintDialog mode="roll" location={null} roll={roll(1)} batch={[]} rolls={[]} materials={MATERIALS} onClose={() => {}} />);
    await userEvent.click(screen.getByRole('button', { name: 'Друк' }));
    expect(window.open).toHaveBeenCalledTimes(1);
  });

  it("ends with the client's own print script, which the page's policy admits", async () => {
    const { doc } = await printed('roll', { roll: roll(1) });
    const scripts = Array.from(doc.querySelectorAll('script'));
    expect(scripts.map((script) => [script.getAttribute('src'), script.textContent])).toEqual([[`${location.origin}/print-window.js`, '']]);
    expect(doc.body.lastElementChild).toBe(scripts[0]);
  });
});

describe('copied style sheets', () => {
  it('carries embedded sheets by text and its own linked ones by absolute address', () => {
    const page = new DOMParser().parseFromString(
      '<style>.a{color:red}</style><link rel="stylesheet" href="http://localhost/korvant-web/assets/app.css"><link rel="icon" href="/x.png">' +
        '<link rel="stylesheet" href="https://fonts.example/css2?family=Outfit">',
      'text/html',
    );
    const style = page.createElement('style');
    style.textContent = '.b::after{content:"</style><script>"}';
    page.body.append(style);
    // The web font's sheet from another origin would hold the print until it arrives.
    const copied = copiedStyleSheets(page, 'http://localhost');
    expect(copied).toBe(
      '<style>.a{color:red}</style>\n<link rel="stylesheet" href="http://localhost/korvant-web/assets/app.css">\n<style>.b::after{content:"<\\/style><script>"}</style>',
    );
  });
});
