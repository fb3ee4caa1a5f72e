import { describe, expect, it, vi } from 'vitest';
import { decodeCount, decodeOffer, decodeRequests } from './procurement';

describe('procurement answers', () => {
  it('reads requests in either case, PascalCase first, and defaults what is missing', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const [pascal, camel] = decodeRequests([
      { Id: 1, MaterialName: 'Папір', materialName: 'ігнорується', RequiredQuantity: '12.5', Unit: 'м.п.', Status: 'Замовлено' },
      { id: 2, materialName: 'Плівка PP', notes: 'терміново', orderNumber: 'ЗМ-7' },
      { MaterialName: 'без номера' },
      'сміття',
    ]);
    expect(pascal).toMatchObject({ Id: 1, MaterialName: 'Папір', RequiredQuantity: 12.5, Status: 'Замовлено', Notes: null });
    expect(camel).toEqual({
      Id: 2,
      CreatedAt: null,
      OrderNumber: 'ЗМ-7',
      ClientName: null,
      OrderName: null,
      MaterialName: 'Плівка PP',
      RequiredQuantity: 0,
      Unit: '',
      Status: null,
      Notes: 'терміново',
    });
    expect(decodeRequests({ value: [] })).toEqual([]);
  });

  it('reads an offer in either case and treats missing figures as none', () => {
    expect(
      decodeOffer({
        originalWidth: 250,
        OriginalMeters: 1000,
        candidates: [
          { materialId: 4, materialName: 'Плівка 330', width: 330, availableMeters: 800, estimatedCost: 1320 },
          { MaterialId: 2.5 },
        ],
      }),
    ).toEqual({
      OriginalWidth: 250,
      OriginalMeters: 1000,
      OriginalCost: 0,
      Candidates: [
        { MaterialId: 4, MaterialName: 'Плівка 330', Width: 330, AvailableMeters: 800, EstimatedCost: 1320 },
        { MaterialId: null, MaterialName: '', Width: 0, AvailableMeters: 0, EstimatedCost: 0 },
      ],
    });
    expect(decodeOffer({})?.Candidates).toEqual([]);
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(decodeOffer(null)).toBeNull();
  });

  it.each([
    [{ resolvedCount: 3 }, 'resolvedCount', 3],
    [{ ResolvedCount: 4, resolvedCount: 3 }, 'resolvedCount', 4],
    [{ createdRequests: 2 }, 'CreatedRequests', 2],
    [{}, 'CreatedRequests', 0],
    [null, 'CreatedRequests', 0],
  ])('counts %j as %s', (answer, name, count) => {
    expect(decodeCount(answer, name)).toBe(count);
  });
});
