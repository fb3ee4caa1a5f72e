import { describe, expect, it } from 'vitest';
import { GANTT_ROWS } from './dashboardData';
import { AXIS_POINTS, COLUMN_LABELS, NOW_MARKER_HOUR, placeOnTimeline } from './timeline';

describe('production chart axis', () => {
  it('has fifteen points and fourteen column labels, 16:00 to 05:00', () => {
    expect(AXIS_POINTS).toHaveLength(15);
    expect(AXIS_POINTS[0]).toBe('20.05 16:00');
    expect(AXIS_POINTS[14]).toBe('21.05 06:00');
    expect(COLUMN_LABELS).toEqual([
      '16:00',
      '17:00',
      '18:00',
      '19:00',
      '20:00',
      '21:00',
      '22:00',
      '23:00',
      '00:00',
      '01:00',
      '02:00',
      '03:00',
      '04:00',
      '05:00',
    ]);
  });

  it('places the orders back to back, with the marker at the running order’s start', () => {
    const [running, queued] = GANTT_ROWS.find((row) => row.id === 'orthotec')!.orders;
    const a = placeOnTimeline(running.startHour, running.endHour);
    const b = placeOnTimeline(queued.startHour, queued.endHour);
    expect(a.left).toBeCloseTo(1.5 / 14);
    expect(a.width).toBeCloseTo(2.25 / 14);
    expect(b.left).toBeCloseTo(a.left + a.width);
    expect(b.left + b.width).toBeCloseTo(6 / 14);
    expect(placeOnTimeline(NOW_MARKER_HOUR, NOW_MARKER_HOUR).left).toBe(a.left);
    expect(GANTT_ROWS.map((row) => row.orders.length)).toEqual([0, 2, 0]);
  });
});
