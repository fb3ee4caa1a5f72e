import { afterEach, describe, expect, it, vi } from 'vitest';
import { decodeCalculatedOrders, type CalculatedOrder } from './calculatedOrder';
import { orderSearchIndex, visibleOrders, type OrderFilter } from './orderFilters';
import { stageButtons } from './orderStages';
import { shortagesOf } from './shortages';
import { statusBadge } from './statusBadge';

const order = (id: number, orderStatus: string | null, fields: Partial<CalculatedOrder> = {}): CalculatedOrder => ({
  id,
  orderNumber: `ЗМ-${id}`,
  orderDate: '2026-05-20T09:30:00',
  clientName: 'Клієнт',
  orderName: 'Етикетка',
  quantity: 1000,
  estimatedPrintMeters: null,
  finalPrice: 0,
  orderStatus,
  isPrepressApproved: false,
  isTechApproved: false,
  isFinApproved: false,
  orderDetailsText: '',
  desiredShipDate: null,
  manager: 'Менеджер',
  printMachine: null,
  ...fields,
});

describe('which orders the register shows', () => {
  const orders = [
    order(1, 'Новий', { clientName: 'ТОВ «Сонячна Ферма»' }),
    order(2, 'Затверджено'),
    order(3, 'Очікування матеріалів'),
    order(4, 'План друку', { orderName: 'Кришка йогурту' }),
    order(5, 'В друці'),
    order(6, 'Виконаний'),
    order(7, 'Відвантажений'),
    order(8, 'Архів'),
    order(9, 'Відхилено'),
    order(10, null, { manager: 'Ірина Савчук' }),
    order(11, ''),
    order(12, 'новий'),
  ];
  const index = orderSearchIndex(orders);

  it.each<[OrderFilter, string, number[]]>([
    ['all', '', [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]],
    // the stored status is compared as it is: none, "" and a lower-case "новий" are under all only
    ['active', '', [1, 2, 3, 4, 5]],
    ['Новий', '', [1]],
    ['План друку', '', [4]],
    ['В друці', '', [5]],
    ['completed', '', [6, 7, 8]],
    // the search covers number, customer, job and manager, in any case
    ['all', 'зм-1', [1, 10, 11, 12]],
    ['all', 'СОНЯЧНА', [1]],
    ['all', 'йогурт', [4]],
    ['all', 'ірина САВЧУК', [10]],
    ['active', 'ірина', []],
    ['all', 'етикетка', [1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12]],
    // fields are not joined: a text spanning customer and job matches nothing
    ['all', 'клієнтетикетка', []],
  ])('filter %s with search %j shows %j', (filter, search, ids) => {
    expect(visibleOrders(orders, index, filter, search).map((shown) => shown.id)).toEqual(ids);
  });
});

describe('workflow buttons by status', () => {
  it.each<[string | null, string[]]>([
    ['Новий', ['Затвердити замовлення', 'Відхилити замовлення']],
    [null, ['Затвердити замовлення', 'Відхилити замовлення']],
    ['Затверджено', ['Відправити у план друку', 'Відхилити замовлення']],
    ['План друку', ['Позначити як Виконаний', 'Відхилити замовлення']],
    ['В друці', ['Позначити як Виконаний', 'Відхилити замовлення']],
    ['Очікування матеріалів', ['Відхилити замовлення']],
    ['Виконаний', ['Відхилити замовлення']],
    ['Відхилено', ['Відхилити замовлення']],
    ['Архів', ['Відхилити замовлення']],
  ])('%j offers %j', (status, labels) => {
    expect(stageButtons(status).map((button) => button.label)).toEqual(labels);
  });

  it('moves to the statuses the buttons name, and sends to the print plan through its own request', () => {
    expect(stageButtons('Новий').map((button) => button.action)).toEqual([
      { kind: 'status', status: 'Затверджено' },
      { kind: 'status', status: 'Відхилено' },
    ]);
    expect(stageButtons('Затверджено')[0]!.action).toEqual({ kind: 'sendToProduction' });
    expect(stageButtons('В друці')[0]!.action).toEqual({ kind: 'status', status: 'Виконаний' });
  });
});

describe('status badges', () => {
  it.each<[string | null, string, RegExp]>([
    ['Новий', 'Новий', /\bsky-500\b/],
    [null, 'Новий', /\bsky-500\b/],
    ['', 'Новий', /\bsky-500\b/],
    ['Затверджено', 'Затверджено', /\bindigo-500\b/],
    ['Очікування матеріалів', 'Очікування матеріалів', /\bamber-500\b/],
    ['План друку', 'План друку', /\bblue-500\b.*animate-pulse/],
    ['В друці', 'В друці', /\bemerald-500\b.*animate-pulse/],
    ['Виконаний', 'Виконаний', /\bteal-500\b/],
    ['Відвантажений', 'Відвантажений', /\bslate-500\b/],
    ['Відхилено', 'Відхилено', /\brose-500\b/],
    ['Архів', 'Архів', /^border-slate-700 bg-slate-800 text-slate-400$/],
  ])('%j reads %j', (status, text, colour) => {
    const look = statusBadge(status);
    expect(look.text).toBe(text);
    expect(look.className).toMatch(colour);
  });

  it('pulses only for a job on its way to or on the press', () => {
    const pulsing = ['Новий', 'Затверджено', 'План друку', 'В друці', 'Виконаний', 'Відхилено', 'Архів'].filter((status) =>
      statusBadge(status).className.includes('animate-pulse'),
    );
    expect(pulsing).toEqual(['План друку', 'В друці']);
  });
});

describe('reading the order list', () => {
  afterEach(() => vi.restoreAllMocks());

  it('fills what is missing or malformed, keeps flags strict and skips entries without an id', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const [first, second, ...rest] = decodeCalculatedOrders([
      {
        id: 7,
        orderNumber: 'ЗМ-7',
        orderDate: '2026-05-20T09:30:00',
        clientName: 'Клієнт',
        orderName: 'Етикетка',
        quantity: '65000',
        estimatedPrintMeters: 1585.5,
        finalPrice: 12450,
        orderStatus: 'План друку',
        isPrepressApproved: true,
        isTechApproved: 'true',
        isFinApproved: 'yes',
        orderDetailsText: 'Опис\nрядок 2',
        desiredShipDate: '2026-06-01',
        manager: 'Ірина',
        printMachine: 'Orthotec',
        materialsJson: '[]',
      },
      { id: 8, finalPrice: null, estimatedPrintMeters: 'n/a', orderStatus: 5, isTechApproved: 1 },
      { orderNumber: 'no id' },
      null,
    ]);
    expect(rest).toEqual([]);
    expect(first).toMatchObject({
      quantity: 65000,
      estimatedPrintMeters: 1585.5,
      isPrepressApproved: true,
      isTechApproved: true,
      isFinApproved: false,
      orderDetailsText: 'Опис\nрядок 2',
      materialsJson: '[]',
    });
    expect(second).toEqual({
      id: 8,
      orderNumber: '',
      orderDate: '',
      clientName: '',
      orderName: '',
      quantity: 0,
      estimatedPrintMeters: null,
      finalPrice: 0,
      orderStatus: '5',
      isPrepressApproved: false,
      isTechApproved: true,
      isFinApproved: false,
      orderDetailsText: '',
      desiredShipDate: null,
      manager: '',
      printMachine: null,
    });
  });

  it('reads an answer that is not a list as no orders', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(decodeCalculatedOrders({ error: 'x' })).toEqual([]);
  });
});

describe('what an order waiting for materials lacks', () => {
  const request = (Id: number, OrderNumber: string | null, Status: string | null) => ({
    Id,
    CreatedAt: null,
    OrderNumber,
    ClientName: null,
    OrderName: null,
    MaterialName: `Матеріал ${Id}`,
    RequiredQuantity: 12.5,
    Unit: 'м2',
    Status,
    Notes: null,
  });

  it('takes the order’s own requests that are still open', () => {
    const requests = [
      request(1, '2026-00007', 'Нова'),
      request(2, '2026-00007', 'Замовлено'),
      request(3, '2026-00007', 'В роботі'),
      request(4, '2026-00007', null),
      request(5, '2026-00007', 'Отримано'),
      request(6, '2026-00007', 'Виконано (Заміна)'),
      request(7, '2026-00070', 'Нова'),
      request(8, null, 'Нова'),
    ];
    expect(shortagesOf(requests, '2026-00007').map((s) => s.material)).toEqual(['Матеріал 1', 'Матеріал 2', 'Матеріал 3', 'Матеріал 4']);
  });
});
