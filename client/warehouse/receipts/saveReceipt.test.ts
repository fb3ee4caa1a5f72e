import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Material } from '../../records/reference';
import { newReceiptForm, settled, withMaterial, withRolls } from './receiptForm';
import { saveReceipt } from './saveReceipt';

// Saving against a stand-in back-end: which calls go out, what is reported,
// and which rolls come back for labelling.

type Answer = { status: number; body?: unknown } | Error;

function backEnd(answers: Record<string, Answer>) {
  const calls: { key: string; body: unknown }[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const key = `${init.method ?? 'GET'} ${new URL(url).pathname}`;
      calls.push({ key, body: init.body ? JSON.parse(init.body as string) : undefined });
      const answer = answers[key] ?? { status: 404, body: 'немає' };
      if (answer instanceof Error) throw answer;
      return new Response(typeof answer.body === 'string' ? answer.body : JSON.stringify(answer.body ?? null), { status: answer.status });
    }),
  );
  return calls;
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const film: Material = { id: 1, name: 'Плівка', category: 'BOPP', unit: 'м.кв', width: 0.33, pricePerUnit: 4, minQuantity: 0 };
const form = withMaterial(newReceiptForm(['Фарба'], [], [], '2026-12-15'), film);
const withTwoGroups = settled(
  {
    ...withRolls(form, true, film),
    groups: [
      { count: '2', size: '1000' },
      { count: '1', size: '500' },
    ],
  },
  film,
);
const BOOKED = { status: 200, body: { HistoryId: 70, TargetMaterialId: 12 } };
const roll = (id: number) => ({
  Id: id,
  Barcode: `R-${id}`,
  MaterialId: 1,
  InitialQuantity: 330,
  CurrentQuantity: 330,
  Status: 'На складі',
});

describe('saving a receipt', () => {
  it('books a new receipt, creates its rolls for the material booked and hands them on for labels', async () => {
    const calls = backEnd({
      'POST /api/Stock/operation': BOOKED,
      'POST /api/Wms/rolls/bulk': { status: 200, body: [roll(1), roll(2), roll(3)] },
    });
    const outcome = await saveReceipt(withTwoGroups, film, null);
    expect(calls.map((call) => call.key)).toEqual(['POST /api/Stock/operation', 'POST /api/Wms/rolls/bulk']);
    expect(calls[0].body).toMatchObject({ MaterialId: 1, Quantity: 825, Width: 0.33, OperationType: 'IN' });
    expect((calls[1].body as { InvoiceId: number; MaterialId: number }[]).map((r) => [r.InvoiceId, r.MaterialId])).toEqual([
      [70, 12],
      [70, 12],
      [70, 12],
    ]);
    expect(outcome).toMatchObject({ kind: 'saved', success: 'Прихід оформлено та створено рулони!', error: null });
    expect(outcome.kind === 'saved' && outcome.labelBatch?.map((r) => r.MaterialId)).toEqual([12, 12, 12]);
  });

  it.each([
    ['a changed receipt', 'PUT /api/Stock/history/70', 70, 'Накладну змінено та створено рулони!'],
    ['a new receipt', 'POST /api/Stock/operation', null, 'Прихід оформлено та створено рулони!'],
  ])('reports rolls made for %s', async (_case, key, entryId, message) => {
    backEnd({ [key]: BOOKED, 'POST /api/Wms/rolls/bulk': { status: 200, body: [roll(1)] } });
    expect(await saveReceipt(withTwoGroups, film, entryId)).toMatchObject({ success: message });
  });

  it.each([
    ['without rolls', form, BOOKED, null, 'Прихід успішно оформлено!'],
    ['without rolls, changed', form, BOOKED, 5, 'Накладну успішно змінено!'],
    ['when the answer names no material', withTwoGroups, { status: 200, body: { HistoryId: 70 } }, null, 'Прихід успішно оформлено!'],
  ])('makes no rolls %s', async (_case, typed, answer, entryId, message) => {
    const calls = backEnd({ 'POST /api/Stock/operation': answer, 'PUT /api/Stock/history/5': answer });
    expect(await saveReceipt(typed, film, entryId)).toEqual({ kind: 'saved', success: message, error: null, labelBatch: null });
    expect(calls).toHaveLength(1);
  });

  it.each([
    ['refused', { status: 409, body: 'Матеріал видалено' }, 'Помилка: Матеріал видалено'],
    ['unreachable', new TypeError('Failed to fetch'), "Помилка зв'язку: Failed to fetch"],
    ['answered with no JSON', { status: 200, body: '<html>' }, "Помилка зв'язку: "],
  ])('keeps the dialog open when the receipt is %s', async (_case, answer, error) => {
    const calls = backEnd({ 'POST /api/Stock/operation': answer });
    const outcome = await saveReceipt(withTwoGroups, film, null);
    expect(outcome.kind).toBe('notSaved');
    expect(outcome.kind === 'notSaved' && outcome.error.startsWith(error)).toBe(true);
    expect(calls).toHaveLength(1);
  });

  it('sends nothing without a material', async () => {
    const calls = backEnd({});
    expect(await saveReceipt({ ...form, materialId: '' }, undefined, null)).toEqual({ kind: 'notSaved', error: 'Оберіть матеріал!' });
    expect(calls).toHaveLength(0);
  });

  it('keeps the receipt booked when its rolls fail, logging why the call did not complete', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    backEnd({ 'POST /api/Stock/operation': BOOKED, 'POST /api/Wms/rolls/bulk': { status: 400, body: 'ні' } });
    expect(await saveReceipt(withTwoGroups, film, null)).toEqual({
      kind: 'saved',
      success: null,
      error: 'Накладну створено, але не вдалося створити рулони WMS',
      labelBatch: null,
    });
    expect(log).not.toHaveBeenCalled();

    backEnd({ 'POST /api/Stock/operation': BOOKED, 'POST /api/Wms/rolls/bulk': new TypeError('Failed to fetch') });
    expect(await saveReceipt(withTwoGroups, film, null)).toMatchObject({
      kind: 'saved',
      error: 'Накладну створено, але сталася помилка створення рулонів',
    });
    expect(log).toHaveBeenCalledWith('Failed to create WMS rolls:', 'Failed to fetch');
  });

  describe('with a location for a group', () => {
    // Two rolls of the first group go to location 4; the third roll stays unplaced.
    const placedFirst = { ...withTwoGroups, groups: [{ ...withTwoGroups.groups[0], rackId: '4' }, withTwoGroups.groups[1]] };
    const created = { status: 200, body: [roll(1), roll(2), roll(3)] };
    const onShelf = (id: number) => ({ status: 200, body: { ...roll(id), RackId: 4, RackName: 'D-2-1' } });

    it('puts the group’s new rolls there, and labels them as placed', async () => {
      const calls = backEnd({
        'POST /api/Stock/operation': BOOKED,
        'POST /api/Wms/rolls/bulk': created,
        'PUT /api/Wms/rolls/R-1/location': onShelf(1),
        'PUT /api/Wms/rolls/R-2/location': onShelf(2),
      });
      const outcome = await saveReceipt(placedFirst, film, null);
      expect(calls.slice(2)).toEqual([
        { key: 'PUT /api/Wms/rolls/R-1/location', body: { RackId: 4 } },
        { key: 'PUT /api/Wms/rolls/R-2/location', body: { RackId: 4 } },
      ]);
      expect(outcome).toMatchObject({ success: 'Прихід оформлено та створено рулони!', error: null });
      expect(outcome.kind === 'saved' && outcome.labelBatch?.map((r) => [r.RackId, r.MaterialId])).toEqual([
        [4, 12],
        [4, 12],
        [null, 12],
      ]);
    });

    it.each([
      ['a server without the route', { status: 404, body: 'Ресурс не знайдено' }, 'Цей сервер не підтримує розміщення рулонів'],
      ['a refusal', { status: 409, body: 'Рулон R-1 має статус «Списано»' }, 'Помилка розміщення: Рулон R-1 має статус «Списано»'],
    ])('stops at %s and keeps the receipt and its rolls', async (_case, answer, reason) => {
      const calls = backEnd({
        'POST /api/Stock/operation': BOOKED,
        'POST /api/Wms/rolls/bulk': created,
        'PUT /api/Wms/rolls/R-1/location': answer,
      });
      expect(await saveReceipt(placedFirst, film, null)).toMatchObject({
        kind: 'saved',
        success: 'Прихід оформлено та створено рулони!',
        error: `Рулони створено, але розміщено 0 з 2: ${reason}`,
      });
      expect(calls).toHaveLength(3);
    });
  });
});
