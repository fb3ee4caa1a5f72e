import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useResource, useResourceList, type ListLoad, type Loaded } from './useResourceList';

// Loads whose answers the test hands out in any order.
function heldLoads() {
  const answers: ((outcome: ListLoad<string>) => void)[] = [];
  const signals: AbortSignal[] = [];
  const load = ({ signal }: { signal: AbortSignal }) => {
    signals.push(signal);
    return new Promise<ListLoad<string>>((resolve) => answers.push(resolve));
  };
  const answer = (index: number, outcome: ListLoad<string>) => act(async () => answers[index](outcome));
  return { load, answer, signals };
}

const ok = (...records: string[]): ListLoad<string> => ({ kind: 'ok', status: 200, data: records });

describe('resource list', () => {
  it('shows only the answer of the latest load of the latest list', async () => {
    const first = heldLoads();
    const second = heldLoads();
    const { result, rerender } = renderHook(({ load }) => useResourceList(load), { initialProps: { load: first.load } });
    await first.answer(0, ok('a1'));
    expect(result.current).toMatchObject({ records: ['a1'], loading: false });

    act(() => result.current.reload());
    expect(result.current).toMatchObject({ records: ['a1'], loading: true }); // a reload keeps the rows on screen
    rerender({ load: second.load });
    expect(result.current).toMatchObject({ records: [], loading: true }); // another list never shows the old rows
    expect(first.signals[1].aborted).toBe(true);

    await first.answer(1, ok('stale'));
    expect(result.current).toMatchObject({ records: [], loading: true });
    await second.answer(0, { kind: 'refused', status: 500, text: 'boom' });
    expect(result.current).toMatchObject({ records: [], loading: false, failure: { kind: 'refused', status: 500 } });
  });

  it('keeps the rows of a failed reload, and shows rows whose side load failed with that failure', async () => {
    const loads = heldLoads();
    const { result } = renderHook(() => useResourceList(loads.load));
    const sideFailure = { kind: 'failed', message: 'Failed to fetch' } as const;
    await loads.answer(0, { ...ok('a1'), alsoFailed: sideFailure });
    expect(result.current).toMatchObject({ records: ['a1'], failure: sideFailure });

    act(() => result.current.reload());
    expect(result.current.failure).toBeNull(); // a new load starts without the old failure
    await loads.answer(1, { kind: 'failed', message: 'offline' });
    expect(result.current).toMatchObject({ records: ['a1'], loading: false, failure: { message: 'offline' } });
    act(() => result.current.clearFailure());
    expect(result.current.failure).toBeNull();
  });

  it('shows what a load of several lists has read so far, and nothing more once a newer load began', async () => {
    const shows: ((partial: string) => void)[] = [];
    const answers: ((outcome: Loaded<string>) => void)[] = [];
    const load = (_signal: AbortSignal, _shown: string, show: (partial: string) => void) => {
      shows.push(show);
      return new Promise<Loaded<string>>((resolve) => answers.push(resolve));
    };
    const { result } = renderHook(() => useResource(load, ''));
    act(() => shows[0]('materials'));
    expect(result.current).toMatchObject({ value: 'materials', loading: true });

    act(() => result.current.reload());
    act(() => shows[0]('materials, racks')); // the first load's late part
    await act(async () => answers[0]({ kind: 'ok', data: 'stale' }));
    expect(result.current).toMatchObject({ value: 'materials', loading: true });
    await act(async () => answers[1]({ kind: 'ok', data: 'all' }));
    expect(result.current).toMatchObject({ value: 'all', loading: false });
  });
  it('shows the first rows of a list while the rest is read, and keeps the rows shown over a reload whole', async () => {
    const readings: { onFirstRows?: (rows: string[]) => void }[] = [];
    const answers: ((outcome: ListLoad<string>) => void)[] = [];
    const load = (reading: { onFirstRows?: (rows: string[]) => void }) => {
      readings.push(reading);
      return new Promise<ListLoad<string>>((resolve) => answers.push(resolve));
    };
    const { result } = renderHook(() => useResourceList(load));
    act(() => readings[0].onFirstRows?.(['a1']));
    expect(result.current).toMatchObject({ records: ['a1'], loading: true, partial: true });
    await act(async () => answers[0](ok('a1', 'a2')));
    expect(result.current).toMatchObject({ records: ['a1', 'a2'], loading: false, partial: false });

    act(() => result.current.reload());
    expect(readings[1].onFirstRows).toBeUndefined();
    await act(async () => answers[1]({ kind: 'failed', message: 'Unexpected end of JSON input' }));
    expect(result.current).toMatchObject({ records: ['a1', 'a2'], partial: false, failure: { message: 'Unexpected end of JSON input' } });
  });
});
