import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Failure } from '../../frame/request';
import type { Rack } from '../wmsRecords';
import { ScanPanel } from './ScanPanel';
import { NO_SCAN, isMissingRoute, locationsByCode, readScan, scanStep, stateAfter, type ScanState } from './scanRules';

const D21: Rack = { Id: 5, Name: 'D-2-1', Barcode: 'RACK-0A1B2C3D', Description: '' };
const E11: Rack = { Id: 6, Name: 'E-1-1', Barcode: 'RACK-000000E1', Description: '' };

describe('reading a scan', () => {
  it.each([
    ['RACK-0A1B2C3D', { kind: 'location', code: 'RACK-0A1B2C3D' }],
    ['  rack-0a1b2c3d\t', { kind: 'location', code: 'RACK-0A1B2C3D' }],
    ['R-000123', { kind: 'roll', code: 'R-000123' }],
    ['r-9223372036854775807', { kind: 'roll', code: 'R-9223372036854775807' }],
    ['RACK-0A1B2C3', { kind: 'other', text: 'RACK-0A1B2C3' }],
    ['RACK-0A1B2C3G', { kind: 'other', text: 'RACK-0A1B2C3G' }],
    ['R-', { kind: 'other', text: 'R-' }],
    ['000123', { kind: 'other', text: '000123' }],
    ['Р-000123', { kind: 'other', text: 'Р-000123' }], // a Cyrillic Р is no roll code
    ['   ', null],
  ])('%j', (typed, scan) => expect(readScan(typed)).toEqual(scan));
});

describe('what a scan does', () => {
  const locations = locationsByCode([D21, E11]);
  /** Runs the scans from no target and answers each step's kind and the state left. */
  const run = (...typed: string[]) => {
    let state: ScanState = NO_SCAN;
    return typed.map((text) => {
      const step = scanStep(state, readScan(text)!, locations);
      state = stateAfter(state, step);
      return { step: step.kind === 'place' ? `place ${step.roll} on ${step.location.Name}` : step.kind, state };
    });
  };

  it('a location becomes the target and every roll after it goes there', () => {
    const steps = run('RACK-0A1B2C3D', 'R-000001', 'R-000002', 'RACK-000000E1', 'R-000003');
    expect(steps.map((s) => s.step)).toEqual([
      'target',
      'place R-000001 on D-2-1',
      'place R-000002 on D-2-1',
      'target',
      'place R-000003 on E-1-1',
    ]);
  });

  it('a roll without a target waits for the next location, which then places only that roll', () => {
    const steps = run('R-000001', 'R-000002', 'RACK-000000E1', 'R-000003');
    expect(steps.map((s) => s.step)).toEqual(['wait', 'wait', 'place R-000002 on E-1-1', 'wait']);
    expect(steps[2].state).toEqual(NO_SCAN);
  });

  it('a mistake keeps the target and the waiting roll as they were', () => {
    for (const mistake of ['RACK-DEADBEEF', 'hello']) {
      const [, , after] = run('RACK-0A1B2C3D', 'R-000001', mistake);
      expect(after).toEqual({ step: mistake === 'hello' ? 'notACode' : 'unknownLocation', state: { target: D21, waitingRoll: null } });
      const [waiting, kept] = run('R-000009', mistake);
      expect(kept.state).toEqual(waiting.state);
    }
  });
});

describe('a back-end without the placement route', () => {
  const refused = (status: number, text: string): Failure => ({ kind: 'refused', status, text });
  it.each([
    [refused(405, 'Метод не підтримується'), true],
    [refused(405, ''), true],
    [refused(501, ''), true],
    [refused(404, 'Ресурс не знайдено'), true],
    [refused(404, ''), true],
    [refused(404, '<!doctype html><title>404</title>'), true],
    [refused(404, '{"title":"Not Found","status":404}'), true],
    [refused(404, 'Рулон зі штрихкодом R-000999 не знайдено'), false],
    [refused(404, 'Локацію з id 7 не знайдено'), false],
    [refused(409, 'Рулон R-000001 має статус «Списано»'), false],
    [{ kind: 'failed', message: 'Failed to fetch' } as Failure, false],
  ])('%j is missing: %s', (failure, missing) => expect(isMissingRoute(failure)).toBe(missing));
});

describe('the scan field', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  /** A stand-in back-end: the locations it lists, and placements answered with the roll on the location sent. */
  function backEnd(freshRacks: Rack[]) {
    const calls: string[] = [];
    vi.stubGlobal(
      'fetch',
      vi.fn(async (url: string, init: RequestInit = {}) => {
        const path = new URL(url).pathname;
        calls.push(`${init.method ?? 'GET'} ${path}${init.body ? ' ' + String(init.body) : ''}`);
        if (path === '/api/Wms/racks') return Response.json(freshRacks);
        const barcode = decodeURIComponent(path.split('/')[4]);
        const rackId = (JSON.parse(String(init.body)) as { RackId: number }).RackId;
        const rack = freshRacks.find((r) => r.Id === rackId)!;
        return Response.json({ Id: 1, Barcode: barcode, Status: 'На складі', RackId: rackId, RackName: rack.Name });
      }),
    );
    return calls;
  }

  it('keeps the focus and the order of quick scans, and finds a location made since the last load', async () => {
    const calls = backEnd([D21, E11]);
    const reload = vi.fn(async () => {});
    const shown: string[] = [];
    // E-1-1 is not among the loaded locations yet.
    render(<ScanPanel racks={[D21]} onLocation={(location) => shown.push(location.Name)} reload={reload} />);
    const field = screen.getByLabelText('Код з етикетки');
    expect(field).toHaveFocus();

    const user = userEvent.setup();
    await user.type(field, 'RACK-000000E1{Enter}r-000007{Enter}');
    await screen.findByText('Розміщено: R-000007 → E-1-1', { selector: '[role="status"] span' });
    expect(calls).toEqual(['GET /api/Wms/racks', 'PUT /api/Wms/rolls/R-000007/location {"RackId":6}']);
    expect(shown).toEqual(['E-1-1', 'E-1-1']);
    expect(reload).toHaveBeenCalled();
    expect(field).toHaveFocus();
    expect(field).toHaveValue('');
    expect(screen.getByText('E-1-1', { selector: 'strong' })).toBeInTheDocument();

    // Escape in an empty field forgets the target: the next roll waits.
    await user.type(field, '{Escape}R-000008{Enter}');
    expect(await screen.findByText('Рулон R-000008: тепер відскануйте локацію', { selector: '[role="status"] span' })).toBeInTheDocument();
    expect(calls).toHaveLength(2);
  });
});
