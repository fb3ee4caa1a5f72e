// The dashboard's Gantt axis: hours on a scale where 24 is midnight and 30 is
// 06:00 of the next day; the chart spans 16 → 30 in fourteen one-hour columns.

export const AXIS_START_HOUR = 16;
export const AXIS_HOURS = 14;

/** The axis' fixed points, "20.05 16:00" … "21.05 06:00". */
export const AXIS_POINTS: readonly string[] = Array.from({ length: AXIS_HOURS + 1 }, (_, i) => {
  const hour = AXIS_START_HOUR + i;
  const day = hour >= 24 ? '21.05' : '20.05';
  return `${day} ${String(hour % 24).padStart(2, '0')}:00`;
});

/** One label per column: the time part of the column's starting point (the last point has none). */
export const COLUMN_LABELS: readonly string[] = AXIS_POINTS.slice(0, AXIS_HOURS).map((point) => point.split(' ')[1]);

/** The current-time marker stands still at 17:30, where the running order begins. */
export const NOW_MARKER_HOUR = 17.5;

export interface TimelinePlacement {
  /** Fractions of the timeline's width. */
  readonly left: number;
  readonly width: number;
}

export function placeOnTimeline(startHour: number, endHour: number): TimelinePlacement {
  return {
    left: (startHour - AXIS_START_HOUR) / AXIS_HOURS,
    width: (endHour - startHour) / AXIS_HOURS,
  };
}

export const percent = (fraction: number) => `${fraction * 100}%`;
