import { useId, useRef } from 'react';
import { Copy } from 'lucide-react';
import { Banner, type BannerState } from '../../ui/Banner';
import { inputClass, labelClass, primaryButton, secondaryButton } from '../../ui/controls';
import { Dialog, DialogFooter, DialogHeader } from '../../ui/Dialog';
import { dieDescriptionText, type DescribedDie } from './dieDescription';

// The die's fixed-format description, for pasting into mail to the die maker.

export interface DieDescriptionDialogProps {
  readonly die: DescribedDie;
  /** A failed copy is reported inside the dialog, which stays open. */
  readonly banner: BannerState;
  readonly onClose: () => void;
  readonly onCopied: () => void;
  readonly onCopyFailed: (message: string) => void;
}

export function DieDescriptionDialog({ die, banner, onClose, onCopied, onCopyFailed }: DieDescriptionDialogProps) {
  const id = useId();
  const box = useRef<HTMLTextAreaElement>(null);
  const text = dieDescriptionText(die);

  const copy = async () => {
    try {
      await writeClipboard(text, box.current);
      onCopied();
    } catch (error) {
      console.error('Copying the die description failed:', error);
      onCopyFailed(error instanceof Error ? error.message : String(error));
    }
  };

  return (
    <Dialog onClose={onClose} width="xl">
      <DialogHeader title="Опис штанця" onClose={onClose} />
      <div className="flex flex-col gap-3 px-6 py-5">
        <Banner banner={banner} />
        <div>
          <label htmlFor={id} className={labelClass}>
            Повний опис штанця (текст):
          </label>
          <textarea
            ref={box}
            id={id}
            readOnly
            rows={13}
            value={text}
            className={`${inputClass} resize-none font-mono text-xs leading-relaxed`}
          />
        </div>
      </div>
      <DialogFooter>
        <button type="button" className={secondaryButton} onClick={onClose}>
          Закрити
        </button>
        <button type="button" className={primaryButton} onClick={() => void copy()}>
          <Copy size={16} aria-hidden="true" />
          Копіювати опис
        </button>
      </DialogFooter>
    </Dialog>
  );
}

/**
 * The clipboard API exists only on secure pages; on a plain-http page the
 * text box's selection is copied instead. Throws when neither works, so a
 * failed copy is never reported as done.
 */
async function writeClipboard(text: string, box: HTMLTextAreaElement | null): Promise<void> {
  if (navigator.clipboard?.writeText) {
    await navigator.clipboard.writeText(text);
    return;
  }
  box?.select();
  if (!box || !document.execCommand('copy')) throw new Error('Clipboard is not available');
}
