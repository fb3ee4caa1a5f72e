// A winding scheme drawn small: the roll at the left, the web leaving it over
// the top when the print faces outwards (schemes 1–4) or from underneath when
// it faces inwards (5–8), and three labels whose letter A shows which way the
// label leads. Scheme 9 (any way) shows the letter all four ways round, scheme
// 10 (special) a star instead of the letter.

const TURN: Readonly<Record<number, number>> = { 1: 90, 5: 90, 2: -90, 6: -90, 3: 0, 7: 0, 4: 180, 8: 180 };
const LABEL_X = [30, 42, 54];

function Letter({ x, y, turn, size = 7 }: { x: number; y: number; turn: number; size?: number }) {
  return (
    <text
      x={x}
      y={y}
      fontSize={size}
      fontWeight={700}
      textAnchor="middle"
      dominantBaseline="central"
      transform={`rotate(${turn} ${x} ${y})`}
      fill="currentColor"
    >
      A
    </text>
  );
}

export function WindingPictogram({ scheme }: { scheme: number }) {
  const inside = scheme >= 5 && scheme <= 8;
  const webTop = inside ? 20 : 6;
  const middle = webTop + 7;
  return (
    <svg viewBox="0 0 66 40" width={84} height={51} aria-hidden="true" className="text-slate-300">
      <rect x={14} y={webTop} width={50} height={14} rx={1} className="fill-slate-800 stroke-slate-500" strokeWidth={0.8} />
      {LABEL_X.map((x) => (
        <g key={x}>
          <rect x={x - 5} y={webTop + 2} width={10} height={10} rx={1.5} className="fill-blue-500/25 stroke-blue-500" strokeWidth={0.6} />
          {scheme === 9 ? (
            [0, 90, 180, 270].map((turn, i) => (
              <Letter key={turn} x={x + (i % 2 ? 2.3 : -2.3)} y={middle + (i < 2 ? -2.3 : 2.3)} turn={turn} size={4} />
            ))
          ) : scheme === 10 ? (
            <text x={x} y={middle} fontSize={8} textAnchor="middle" dominantBaseline="central" fill="currentColor">
              ★
            </text>
          ) : (
            <Letter x={x} y={middle} turn={TURN[scheme] ?? 0} />
          )}
        </g>
      ))}
      <circle cx={14} cy={20} r={13} className="fill-slate-700 stroke-slate-500" strokeWidth={0.8} />
      <circle cx={14} cy={20} r={4.5} className="fill-slate-950 stroke-slate-500" strokeWidth={0.8} />
    </svg>
  );
}
