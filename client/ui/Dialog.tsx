import { createContext, useContext, useEffect, useId, useRef, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { X } from 'lucide-react';
import { iconButton } from './controls';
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
} as const;

export interface DialogProps {
  /** Called when the user asks to close (Escape or, when allowed, the veil). */
  readonly onClose: () => void;
  /** Escape closes unless the caller forbids it (e.g. a form that must not lose input). */
  readonly closeOnEscape?: boolean;
  /** A click on the veil closes only when the caller allows it. */
  readonly closeOnVeil?: boolean;
  readonly width?: keyof typeof WIDTHS;
  readonly role?: 'dialog' | 'alertdialog';
  readonly className?: string;
  /** Must contain a <DialogTitle>: it names the dialog for assistive technology. */
  readonly children: ReactNode;
}

export function Dialog({
  onClose,
  closeOnEscape = true,
  closeOnVeil = false,
  width = 'lg',
  role = 'dialog',
  className = '',
  children,
}: DialogProps) {
  const titleId = useId();
  const panelRef = useRef<HTMLDivElement>(null);
  const onCloseRef = useRef(onClose);
  onCloseRef.current = onClose;

  useEffect(() => {
    const token = Symbol('dialog');
    openDialogs.push(token);
    const previouslyFocused = document.activeElement as HTMLElement | null;
    panelRef.current?.focus();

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
  }, [closeOnEscape]);

  // The veil is dark in both themes.
  return createPortal(
    <div
      className="fixed inset-0 z-50 flex items-center justify-center bg-[#020617]/60 p-4 backdrop-blur-sm"
      onMouseDown={(event) => {
        if (closeOnVeil && event.target === event.currentTarget) onCloseRef.current();
      }}
    >
      <div
        ref={panelRef}
        role={role}
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        className={`theme-fade relative max-h-[90vh] w-full ${WIDTHS[width]} overflow-y-auto rounded-2xl border border-slate-700 bg-slate-900 text-slate-100 shadow-2xl outline-none ${className}`}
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

/** The title bar of a dialog: its title, which names it, and the close button. */
export function DialogHeader({ title, onClose }: { title: ReactNode; onClose: () => void }) {
  return (
    <div className="flex items-center justify-between border-b border-slate-800 px-6 py-4">
      <DialogTitle className="text-lg font-bold text-slate-50">{title}</DialogTitle>
      <IconButton label="Закрити" className={iconButton} onClick={onClose}>
        <X size={18} aria-hidden="true" />
      </IconButton>
    </div>
  );
}

/** The row of buttons at the bottom of a dialog, the main one last. */
export function DialogFooter({ children }: { children: ReactNode }) {
  return <div className="flex flex-wrap justify-end gap-2 border-t border-slate-800 px-6 py-4">{children}</div>;
}
