import { createContext, useCallback, useContext, useId, useMemo, useState, type ReactNode } from 'react';
import { CircleAlert, Info } from 'lucide-react';
import { primaryButton, secondaryButton } from './controls';
import { Dialog, DialogTitle } from './Dialog';

// Modal message boxes and yes/no questions, drawn in the page (not the
// browser's alert/confirm, which the desktop web view may not show). Each call
// returns a promise that settles when the user answers; calls made while a box
// is open wait their turn.
//
//   const { showMessage, askYesNo } = useMessageBox();
//   await showMessage('Збережено');
//   if (await askYesNo('Видалити запис?')) { ... }

export interface MessageBoxApi {
  showMessage(text: string): Promise<void>;
  askYesNo(text: string): Promise<boolean>;
}

interface PendingBox {
  readonly kind: 'message' | 'question';
  readonly text: string;
  readonly answer: (yes: boolean) => void;
}

const MessageBoxContext = createContext<MessageBoxApi | null>(null);

export function MessageBoxProvider({ children }: { children: ReactNode }) {
  const [queue, setQueue] = useState<readonly PendingBox[]>([]);

  const enqueue = useCallback(
    (kind: PendingBox['kind'], text: string) =>
      new Promise<boolean>((resolve) => {
        setQueue((boxes) => [...boxes, { kind, text, answer: resolve }]);
      }),
    [],
  );

  const api = useMemo<MessageBoxApi>(
    () => ({
      showMessage: (text) => enqueue('message', text).then(() => undefined),
      askYesNo: (text) => enqueue('question', text),
    }),
    [enqueue],
  );

  const current = queue[0];
  const answer = (yes: boolean) => {
    current?.answer(yes);
    setQueue((boxes) => boxes.slice(1));
  };

  return (
    <MessageBoxContext.Provider value={api}>
      {children}
      {current && <MessageBoxView box={current} onAnswer={answer} />}
    </MessageBoxContext.Provider>
  );
}

function MessageBoxView({ box, onAnswer }: { box: PendingBox; onAnswer: (yes: boolean) => void }) {
  const question = box.kind === 'question';
  const Icon = question ? CircleAlert : Info;
  // The text names the box and is its description as well, which screen
  // readers read out when the box opens.
  const textId = useId();
  return (
    <Dialog role="alertdialog" width="md" describedBy={textId} onClose={() => onAnswer(false)}>
      <div className="flex gap-4 p-6">
        <div
          className={`flex h-10 w-10 shrink-0 items-center justify-center rounded-xl ${question ? 'bg-amber-500/15 text-amber-500' : 'bg-blue-500/15 text-blue-500'}`}
        >
          <Icon size={20} aria-hidden="true" />
        </div>
        <DialogTitle className="self-center whitespace-pre-wrap break-words text-sm font-medium text-slate-100">
          <span id={textId}>{box.text}</span>
        </DialogTitle>
      </div>
      <div className="flex justify-end gap-2 border-t border-slate-800 px-6 py-4">
        {question ? (
          <>
            <button type="button" className={secondaryButton} onClick={() => onAnswer(false)}>
              Ні
            </button>
            <button type="button" className={primaryButton} onClick={() => onAnswer(true)} autoFocus>
              Так
            </button>
          </>
        ) : (
          <button type="button" className={primaryButton} onClick={() => onAnswer(true)} autoFocus>
            OK
          </button>
        )}
      </div>
    </Dialog>
  );
}

export function useMessageBox(): MessageBoxApi {
  const api = useContext(MessageBoxContext);
  if (!api) throw new Error('useMessageBox needs a <MessageBoxProvider> above it');
  return api;
}
