import { describe, expect, it } from 'vitest';
import { forbiddenImport } from './importDirections.js';

// Paths from the client folder without extension, as the rule sees them.
describe('import directions', () => {
  it.each([
    ['warehouse/WarehousePage', 'orders/engine/money', false],
    ['procurement/ProcurementScreen', 'warehouse/wmsRequests', false],
    ['orders/register/OrdersRegister', 'orders/manager/savedList', false],
    ['orders/manager/calculator/NewClientDialog', 'orders/register/statusBadge', false],
    ['frame/Header', 'orders/manager/repeats/repeatOrders', false],
    ['frame/sections', 'warehouse/WarehousePage', false],
    ['frame/MainLayout', 'warehouse/WarehousePage', true],
    ['orders/engine/money', 'frame/request', false],
    ['orders/engine/money', 'ui/cells', false],
    ['ui/DataTable', 'frame/request', false],
    ['records/procurement', 'procurement/requestStatus', false],
  ])('refuses %s -> %s', (from, to, lazy) => {
    expect(forbiddenImport(from, to, lazy)).not.toBeNull();
  });

  it.each([
    ['orders/manager/CalculatorScreen', 'orders/engine/money', false],
    ['orders/register/OrdersRegister', 'orders/register/statusBadge', false],
    ['frame/sections', 'orders/register/OrdersRegister', true],
    ['orders/engine/money', 'records/decimal', false],
    ['orders/engine/money', 'ui/format', false],
    ['warehouse/WarehousePage', 'frame/changes', false],
    ['ui/DataTable', 'records/decode', false],
    ['numberFields.test', 'warehouse/receipts/ReceiptDialog', false],
  ])('allows %s -> %s', (from, to, lazy) => {
    expect(forbiddenImport(from, to, lazy)).toBeNull();
  });
});
