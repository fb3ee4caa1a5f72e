import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { Material } from '../../records/reference';
import { decodeReservedOrders } from '../stockRecords';
import { reservedSearchIndex, reservesOfMaterial, searchReservedOrders } from './reservedOrders';
import { ReservedMaterialsView } from './ReservedMaterialsView';

const orders = decodeReservedOrders([
  {
    Id: 1,
    OrderNumber: 'ЗМ-2026-001',
    OrderName: 'Етикетка соку',
    ClientName: 'ТОВ Сад',
    OrderStatus: 'Новий',
    MaterialsJson: JSON.stringify([
      { MaterialId: 5, MaterialName: 'Плівка BOPP', CalculatedQuantity: 30, Unit: 'м.кв' },
      { MaterialId: 5, MaterialName: 'Плівка BOPP', CalculatedQuantity: 20, Unit: 'м.кв' },
    ]),
  },
  {
    Id: 2,
    OrderNumber: 'ЗМ-2026-002',
    OrderName: null,
    ClientName: 'Молокозавод',
    OrderStatus: 'В друці',
    MaterialsJson: '[{"materialName":"Фарба"',
  },
  {
    Id: 3,
    OrderNumber: 'ЗМ-2026-003',
    ClientName: 'Сад і город',
    OrderStatus: 'Затверджено',
    MaterialsJson: '[{"materialName":"Папір крейдований","calculatedQuantity":4}]',
  },
]);

describe('reserved orders', () => {
  const index = reservedSearchIndex(orders);
  const ids = (text: string) => searchReservedOrders(orders, index, text).map((order) => order.Id);

  it.each([
    ['', [1, 2, 3]],
    ['сад', [1, 3]],
    ['КРЕЙДОВАНИЙ', [3]],
    ['в друці', [2]],
    ['2026-00', [1, 2, 3]],
    // A blank the data does not hold matches nothing; an unreadable list has no names to match.
    ['соку ', []],
    ['сад ', [3]],
    ['фарба', []],
    // Fields are not run together.
    ['сокутов', []],
  ])('searching %j keeps %j', (text, expected) => {
    expect(ids(text)).toEqual(expected);
  });

  it("lists one material's orders by id or by name, with the first line of each", () => {
    const film: Material = { id: 5, name: 'інша назва', category: 'BOPP', pricePerUnit: 0, minQuantity: 0 };
    expect(reservesOfMaterial(orders, film).map(({ order, quantity }) => [order.Id, quantity])).toEqual([[1, 30]]);
    const paper: Material = { id: 99, name: 'Папір крейдований', category: 'Папір', pricePerUnit: 0, minQuantity: 0 };
    expect(reservesOfMaterial(orders, paper).map(({ order }) => order.Id)).toEqual([3]);
    expect(reservesOfMaterial(orders, { ...paper, name: '' })).toEqual([]);
  });

  it('shows the lines, "Немає матеріалів" for an unreadable list, and reloads on F5 instead of the page', () => {
    const onReload = vi.fn();
    render(
      <ReservedMaterialsView
        orders={orders}
        loading={false}
        failure={null}
        search=""
        onSearch={() => {}}
        onReload={onReload}
        onRelease={() => {}}
      />,
    );
    expect(screen.getByText('Всього: 3')).toBeTruthy();
    expect(screen.getByText('Немає матеріалів')).toBeTruthy();
    expect(screen.getAllByText(/Плівка BOPP —/)).toHaveLength(2);
    expect(screen.getByText('#ЗМ-2026-001 — Етикетка соку')).toBeTruthy();
    expect(screen.getByText('#ЗМ-2026-002')).toBeTruthy();
    const notCancelled = fireEvent.keyDown(window, { key: 'F5' });
    expect(notCancelled).toBe(false);
    expect(onReload).toHaveBeenCalledTimes(1);
  });

  it('tells an empty list from a search that leaves nothing', () => {
    const view = (list: typeof orders, search: string) => (
      <ReservedMaterialsView
        orders={list}
        loading={false}
        failure={null}
        search={search}
        onSearch={() => {}}
        onReload={() => {}}
        onRelease={() => {}}
      />
    );
    const { rerender } = render(view([], ''));
    expect(screen.getByText('Зарезервованих замовлень не знайдено')).toBeTruthy();
    rerender(view(orders, 'жодного'));
    expect(screen.getByText('Нічого не знайдено за вашим запитом')).toBeTruthy();
  });
});
