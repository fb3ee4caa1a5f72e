import { useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { DRAWING_IN_LIST } from '../../records/reference';
import { Spinner } from '../../ui/Spinner';
import { readDie, type Die } from '../../frame/resources/dies';
import { drawingDataUrl, isPdfDataUrl, openDrawing } from './drawing';

// The drawing column of a working die. Lists carry only a marker for a
// drawing; the drawing itself is read when the pointer first rests on the
// badge or it is clicked, once per shown row, and kept while the row is shown.

const PREVIEW_WIDTH = 224;
const PREVIEW_HEIGHT = 208;
const PREVIEW_MARGIN = 8;

export function DieDrawingCell({ die }: { die: Die }) {
  const [loaded, setLoaded] = useState<string | null>(null);
  const [loading, setLoading] = useState(false);
  const [anchor, setAnchor] = useState<DOMRect | null>(null);
  const pending = useRef<Promise<string | null> | null>(null);

  if (!die.imageBase64) return <span className="text-slate-500">Немає</span>;

  // A back-end that lists the whole drawing saves us the read.
  const atHand = loaded ?? (die.imageBase64 !== DRAWING_IN_LIST ? die.imageBase64 : null);

  const load = (): Promise<string | null> => {
    if (atHand) return Promise.resolve(atHand);
    if (pending.current) return pending.current;
    setLoading(true);
    pending.current = readDie('working', die.id).then((whole) => {
      pending.current = null;
      setLoading(false);
      const drawing = whole?.imageBase64 && whole.imageBase64 !== DRAWING_IN_LIST ? whole.imageBase64 : null;
      if (drawing) setLoaded(drawing);
      else console.warn(`Die ${die.id}: no drawing could be read`);
      return drawing;
    });
    return pending.current;
  };

  const open = async () => {
    const drawing = await load();
    if (drawing) await openDrawing(drawing, die.name);
  };

  return (
    <span
      className="inline-block"
      onMouseEnter={(event) => {
        setAnchor(event.currentTarget.getBoundingClientRect());
        void load();
      }}
      onMouseLeave={() => setAnchor(null)}
    >
      <button
        type="button"
        title="Клацніть, щоб відкрити креслення"
        className="rounded-full border border-emerald-500/30 bg-emerald-500/15 px-3 py-0.5 text-xs font-bold text-emerald-500 hover:bg-emerald-500/25"
        onClick={(event) => {
          event.stopPropagation();
          void open();
        }}
      >
        Є
      </button>
      {anchor && createPortal(<DrawingPreview anchor={anchor} drawing={atHand} loading={loading} name={die.name} />, document.body)}
    </span>
  );
}

function DrawingPreview({ anchor, drawing, loading, name }: { anchor: DOMRect; drawing: string | null; loading: boolean; name: string }) {
  // Above the badge when there is room, below it otherwise; never off the left or right edge.
  const above = anchor.top - PREVIEW_HEIGHT - PREVIEW_MARGIN >= 0;
  const top = above ? anchor.top - PREVIEW_HEIGHT - PREVIEW_MARGIN : anchor.bottom + PREVIEW_MARGIN;
  const left = Math.max(
    PREVIEW_MARGIN,
    Math.min(anchor.left + anchor.width / 2 - PREVIEW_WIDTH / 2, window.innerWidth - PREVIEW_WIDTH - PREVIEW_MARGIN),
  );
  const dataUrl = drawingDataUrl(drawing);
  return (
    <div
      role="tooltip"
      aria-label="Попередній перегляд креслення"
      className="theme-fade pointer-events-none fixed z-40 flex flex-col items-center justify-center gap-1 overflow-hidden rounded-xl border border-slate-700 bg-slate-900 p-2 text-center text-xs text-slate-300 shadow-2xl"
      style={{ top, left, width: PREVIEW_WIDTH, height: PREVIEW_HEIGHT }}
    >
      {loading ? (
        <Spinner size={28} className="text-blue-500" />
      ) : !dataUrl ? (
        <span>Завантаження...</span>
      ) : isPdfDataUrl(dataUrl) ? (
        <>
          <span className="text-4xl" aria-hidden="true">
            📄
          </span>
          <span className="font-semibold text-slate-100">Креслення PDF</span>
          <span className="max-w-full truncate text-slate-400">{name}</span>
          <span className="text-blue-500">Клацніть, щоб відкрити</span>
        </>
      ) : (
        <img src={dataUrl} alt={`Креслення ${name}`} className="max-h-full max-w-full object-contain" />
      )}
    </div>
  );
}
