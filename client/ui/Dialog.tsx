import { createContext, useContext, useEffect, useId, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { X } from 'lucide-react';
import { iconButton, primaryButton, secondaryButton } from './controls';
import { focusFirstField } from './firstField';
import { IconButton } from './IconButton';

// The one modal dialog of the client. Message boxes, order details and every
// section's forms are drawn in it, so Escape, focus and the veil behave the
// same everywhere.

const TitleIdContext = createContext<string | undefined>(undefined);

// Open dialogs, innermost last: Escape belongs to the topmost one only, so a
// message box over a form closes the box and leaves the form open.
const openDialogs: symbol[] = [];

const WIDTHS = {
  sm: 'max-w-sm',
  md: 'max-w-md',
  lg: 'max-w-lg',
  xl: 'max-w-xl',
  '2xl': 'max-w-2xl',
  '4xl': 'max-w-4xl',
  '7xl': 'max-w-7xl',
} as const;

export interface DialogProps {
  /** Called when the user asks to close (Escape or, when allowed, the veil). */
  readonly onClose: () => void;
  /** Escape closes unless the caller forbids it (e.g. a form that must not lose input). */
  readonly closeOnEscape?: boolean;
  /** A click on the veil closes only when the caller allows it. */
  readonly closeOnVeil?: boolean;
  readonly width?: keyof typeof WIDTHS;
  /**
   * The veil blurs the page beneath by default. A dialog that repaints on
   * every keystroke can do without: without a GPU the blur is redrawn with
   * each of its frames.
   */
  readonly blurVeil?: boolean;
  readonly role?: 'dialog' | 'alertdialog';
  /** The id of the element whose text describes the dialog (a message box's text). */
  readonly describedBy?: string;
  readonly className?: string;
  /** Must contain a <DialogTitle>: it names the dialog for assistive technology. */
  readonly children: ReactNode;
}

export function Dialog({
  onClose,
  closeOnEscape = true,
  closeOnVeil = false,
  width = 'lg',
  blurVeil = true,
  role = 'dialog',
  describedBy,
  className = '',
  children,
}: DialogProps) {
  const titleId = useId();
  const panelRef = useRef<HTMLDivElement>(null);
  const onCloseRef = useRef(onClose);
  onCloseRef.current = onClose;
  // Read while rendering: by the time the effect runs, an autoFocus inside
  // has already moved focus into the dialog.
  const [previouslyFocused] = useState(() => document.activeElement as HTMLElement | null);

  useEffect(() => {
    const token = Symbol('dialog');
    openDialogs.push(token);
    // A field or button inside that took focus on mounting (autoFocus, e.g. a
    // message box's default button) keeps it; otherwise the first field takes
    // it, or the panel when there is none, so the keyboard is inside the dialog.
    const panel = panelRef.current;
    if (panel && !panel.contains(document.activeElement) && !focusFirstField(panel)) panel.focus();

    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || openDialogs[openDialogs.length - 1] !== token) return;
      event.stopPropagation();
      if (closeOnEscape) onCloseRef.current();
    };
    document.addEventListener('keydown', onKeyDown);
    return () => {
      document.removeEventListener('keydown', onKeyDown);
      openDialogs.splice(openDialogs.indexOf(token), 1);
      previouslyFocused?.focus?.();
    };
  }, [closeOnEscape, previouslyFocused]);

  // The veil is dark in both themes. A panel taller than the window scrolls
  // its body: the title bar and the footer stick to its edges (see
  // DialogHeader and DialogFooter), so the title and the buttons stay in view.
  return createPortal(
    <div
      className={`fixed inset-0 z-50 flex items-center justify-center bg-[#020617]/60 p-4 ${blurVeil ? 'backdrop-blur-sm' : ''}`}
      onMouseDown={(event) => {
        if (closeOnVeil && event.target === event.currentTarget) onCloseRef.current();
      }}
    >
      <div
        ref={panelRef}
        role={role}
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={describedBy}
        tabIndex={-1}
        className={`theme-fade relative max-h-[90vh] w-full ${WIDTHS[width]} overflow-y-auto rounded-2xl border border-slate-700 bg-slate-900 [--table-ground:var(--color-slate-900)] text-slate-100 shadow-2xl outline-none ${className}`}
      >
        <TitleIdContext.Provider value={titleId}>{children}</TitleIdContext.Provider>
      </div>
    </div>,
    document.body,
  );
}

/** The element that names its dialog; rendered as a heading unless told otherwise. */
export function DialogTitle({ children, className = '' }: { children: ReactNode; className?: string }) {
  const id = useContext(TitleIdContext);
  return (
    <h2 id={id} className={className}>
      {children}
    </h2>
  );
}

/**
 * The title bar of a dialog: its title, which names it, and the close button.
 * A record's dialog may put a small label above the title (`kicker`), a badge
 * beside it (`aside`), a line below it (`subtitle`), and close with a worded
 * button instead of the cross (`closeWorded`).
 */
export function DialogHeader({
  title,
  onClose,
  kicker,
  aside,
  subtitle,
  closeWorded = false,
}: {
  title: ReactNode;
  onClose: () => void;
  kicker?: ReactNode;
  aside?: ReactNode;
  subtitle?: ReactNode;
  closeWorded?: boolean;
}) {
  const plain = kicker === undefined && aside === undefined && subtitle === undefined;
  return (
    <div
      className={`theme-fade sticky top-0 z-30 flex justify-between gap-4 border-b border-slate-800 bg-slate-900 px-6 ${plain ? 'items-center py-4' : 'items-start py-5'}`}
    >
      <div className="min-w-0">
        {kicker}
        <div className="flex flex-wrap items-center gap-3">
          <DialogTitle className={plain ? 'text-lg font-bold text-slate-50' : 'font-mono text-xl font-bold text-slate-50'}>
            {title}
          </DialogTitle>
          {aside}
        </div>
        {subtitle !== undefined && <p className="mt-1 text-sm text-slate-400">{subtitle}</p>}
      </div>
      {closeWorded ? (
        <button type="button" onClick={onClose} className={secondaryButton}>
          Закрити
        </button>
      ) : (
        <IconButton label="Закрити" className={iconButton} onClick={onClose}>
          <X size={18} aria-hidden="true" />
        </IconButton>
      )}
    </div>
  );
}

/** The row of buttons at the bottom of a dialog, the main one last. */
export function DialogFooter({ children }: { children: ReactNode }) {
  return (
    <div className="theme-fade sticky bottom-0 z-30 flex flex-wrap justify-end gap-2 border-t border-slate-800 bg-slate-900 px-6 py-4">
      {children}
    </div>
  );
}

/**
 * The footer of a form dialog: "Скасувати" and the form's submit button, whose
 * content is `children`; the submit button is disabled while `busy`.
 */
export function FormFooter({ onCancel, busy, children }: { onCancel: () => void; busy: boolean; children: ReactNode }) {
  return (
    <DialogFooter>
      <button type="button" className={secondaryButton} onClick={onCancel}>
        Скасувати
      </button>
      <button type="submit" className={primaryButton} disabled={busy}>
        {children}
      </button>
    </DialogFooter>
  );
}
