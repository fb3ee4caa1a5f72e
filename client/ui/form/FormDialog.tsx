import type { ReactNode } from 'react';
import { Dialog, DialogHeader, FormFooter, type DialogProps } from '../Dialog';

// The frame of every form dialog: the title bar, the form's body and the
// footer with "Скасувати" and the form's submit button. Sending goes through
// the form, so the browser's checks of its fields (required, a number refused
// at its field) keep a refused form from being sent.

export interface FormDialogProps {
  readonly title: string;
  readonly width?: DialogProps['width'];
  readonly blurVeil?: boolean;
  /** The form checks its fields itself and tells each problem at its field. */
  readonly noValidate?: boolean;
  /** Classes of the body that holds the fields. */
  readonly bodyClassName?: string;
  readonly busy: boolean;
  /** The submit button's content. */
  readonly submitLabel: ReactNode;
  readonly onSubmit: () => void;
  readonly onClose: () => void;
  readonly children: ReactNode;
}

export function FormDialog(props: FormDialogProps) {
  const { title, width = 'md', blurVeil, noValidate, bodyClassName = 'space-y-4 px-6 py-5', busy, submitLabel, onSubmit, onClose } = props;
  return (
    <Dialog onClose={onClose} width={width} blurVeil={blurVeil}>
      <DialogHeader title={title} onClose={onClose} />
      <form
        noValidate={noValidate}
        onSubmit={(event) => {
          event.preventDefault();
          onSubmit();
        }}
      >
        <div className={bodyClassName}>{props.children}</div>
        <FormFooter onCancel={onClose} busy={busy}>
          {submitLabel}
        </FormFooter>
      </form>
    </Dialog>
  );
}
