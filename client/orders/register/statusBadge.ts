import { TONE_CLASSES, type Tone } from '../../ui/Badge';

// How an order's status is drawn: its text on a tinted pill; the two
// statuses of a running job pulse. A status the register does not know
// (such as "Архів") is shown as it is, in grey.

export interface StatusLook {
  readonly text: string;
  readonly tone: Tone;
  readonly pulse: boolean;
  /** The pill's colour classes, with the pulse where the status has one. */
  readonly className: string;
}

const TONES: Readonly<Record<string, Tone>> = {
  Новий: 'sky',
  Затверджено: 'indigo',
  'Очікування матеріалів': 'amber',
  'План друку': 'blue',
  'В друці': 'emerald',
  Виконаний: 'teal',
  Відвантажений: 'slate',
  Відхилено: 'rose',
};

const PULSING = new Set(['План друку', 'В друці']);

export function statusBadge(status: string | null): StatusLook {
  const text = status || 'Новий';
  const tone = TONES[text] ?? 'dim';
  const pulse = PULSING.has(text);
  return { text, tone, pulse, className: TONE_CLASSES[tone] + (pulse ? ' animate-pulse' : '') };
}
