import { useRef } from 'react';
import { FileUp, Trash2 } from 'lucide-react';
import { DRAWING_IN_LIST } from '../../records/reference';
import { IconButton } from '../../ui/IconButton';
import { secondaryButton } from '../../ui/controls';
import type { DieKind } from '../../frame/resources/dies';
import { drawingDataUrl, isPdfDataUrl, openDrawing } from './drawing';

// The right column of the die form: the drawing of a working die, which the
// user can replace by a file (read whole as a data URL) or remove. The change
// reaches the back-end only when the die is saved.

export interface DieDrawingPanelProps {
  readonly kind: DieKind;
  readonly drawing: string;
  readonly name: string;
  readonly onChange: (drawing: string) => void;
}

export function DieDrawingPanel({ kind, drawing, name, onChange }: DieDrawingPanelProps) {
  const fileInput = useRef<HTMLInputElement>(null);

  if (kind === 'calculated') {
    return (
      <div>
        <h3 className="mb-3 text-sm font-bold text-slate-300">Креслення / Фото</h3>
        <div className="theme-fade flex flex-col items-center justify-center gap-2 rounded-xl border border-dashed border-slate-700 p-8 text-center">
          <p className="font-semibold text-slate-300">Графічні схеми не підтримуються</p>
          <p className="text-sm text-slate-500">Завантаження креслень та фото доступне тільки для Робочих штанців у наявності.</p>
        </div>
      </div>
    );
  }

  // Only the list's marker is at hand when the die could not be read whole; the stored drawing stays.
  const markerOnly = drawing === DRAWING_IN_LIST;
  const dataUrl = markerOnly ? null : drawingDataUrl(drawing);

  const readFile = (file: File) => {
    const reader = new FileReader();
    reader.onload = () => {
      if (typeof reader.result === 'string') onChange(reader.result);
    };
    reader.onerror = () => console.error('Could not read the chosen drawing file:', reader.error);
    reader.readAsDataURL(file);
  };

  return (
    <div>
      <h3 className="mb-3 text-sm font-bold text-slate-300">Креслення / Фото</h3>
      <div className="theme-fade relative flex h-64 items-center justify-center overflow-hidden rounded-xl border border-slate-700 bg-slate-950 p-3 text-center">
        {markerOnly ? (
          <p className="text-sm text-slate-400">Креслення збережено, але його не вдалося завантажити</p>
        ) : !dataUrl ? (
          <p className="text-sm text-slate-500">Зображення відсутнє</p>
        ) : isPdfDataUrl(dataUrl) ? (
          <div className="flex flex-col items-center gap-2">
            <span className="text-5xl" aria-hidden="true">
              📄
            </span>
            <span className="font-semibold text-slate-200">Креслення PDF</span>
            <button
              type="button"
              className="text-sm font-semibold text-blue-500 hover:underline"
              onClick={() => void openDrawing(drawing, name || 'drawing')}
            >
              Відкрити PDF в новій вкладці
            </button>
          </div>
        ) : (
          <img src={dataUrl} alt={`Креслення ${name}`} className="max-h-full max-w-full object-contain" />
        )}
        {drawing && (
          <IconButton
            label="Видалити зображення"
            className="absolute top-2 right-2 inline-flex h-8 w-8 items-center justify-center rounded-lg bg-rose-600 text-white shadow hover:bg-rose-500"
            onClick={() => onChange('')}
          >
            <Trash2 size={16} aria-hidden="true" />
          </IconButton>
        )}
      </div>
      <input
        ref={fileInput}
        type="file"
        accept="image/*,application/pdf"
        className="hidden"
        aria-label="Файл креслення"
        onChange={(event) => {
          const file = event.target.files?.[0];
          if (file) readFile(file);
          event.target.value = '';
        }}
      />
      <button type="button" className={`${secondaryButton} mt-3 w-full`} onClick={() => fileInput.current?.click()}>
        <FileUp size={16} aria-hidden="true" />
        Завантажити креслення
      </button>
    </div>
  );
}
