// The scan mode's sounds, made by the Web Audio API: a short high tone when a
// scan did what was asked, two low ones when it did not. A browser without
// the API stays silent.

const TONES = {
  ok: [{ hz: 1320, at: 0 }],
  error: [
    { hz: 220, at: 0 },
    { hz: 220, at: 0.18 },
  ],
} as const;
const LENGTH_S = 0.12;

let context: AudioContext | null = null;

export function beep(kind: keyof typeof TONES): void {
  if (typeof AudioContext === 'undefined') return;
  try {
    play(kind);
  } catch (error) {
    // Sound is a courtesy: the confirmation on screen stands without it.
    console.warn('Scan tone failed:', error);
  }
}

function play(kind: keyof typeof TONES) {
  // Made on the first scan: a page may start sound only after a key or a click.
  context ??= new AudioContext();
  if (context.state === 'suspended') void context.resume();
  const start = context.currentTime;
  for (const { hz, at } of TONES[kind]) {
    const tone = context.createOscillator();
    const volume = context.createGain();
    tone.type = 'square';
    tone.frequency.value = hz;
    volume.gain.setValueAtTime(0.08, start + at);
    volume.gain.exponentialRampToValueAtTime(0.0001, start + at + LENGTH_S);
    tone.connect(volume).connect(context.destination);
    tone.start(start + at);
    tone.stop(start + at + LENGTH_S);
  }
}
