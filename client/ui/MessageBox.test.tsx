import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { Dialog, DialogTitle } from './Dialog';
import { MessageBoxProvider, useMessageBox, type MessageBoxApi } from './MessageBox';

// A form dialog with a message box over it: Escape must reach the topmost one only.
function Harness({ onApi, closeOnEscape = true }: { onApi: (api: MessageBoxApi) => void; closeOnEscape?: boolean }) {
  const [open, setOpen] = useState(true);
  onApi(useMessageBox());
  return open ? (
    <Dialog onClose={() => setOpen(false)} closeOnEscape={closeOnEscape}>
      <DialogTitle>Форма</DialogTitle>
    </Dialog>
  ) : null;
}

function setup(closeOnEscape?: boolean) {
  let api!: MessageBoxApi;
  render(
    <MessageBoxProvider>
      <Harness onApi={(a) => (api = a)} closeOnEscape={closeOnEscape} />
    </MessageBoxProvider>,
  );
  return { api: () => api, user: userEvent.setup() };
}

describe('dialog and message boxes', () => {
  it('names the dialog by its title; Escape closes it, a veil click does not', async () => {
    const { user } = setup();
    const dialog = screen.getByRole('dialog', { name: 'Форма' });
    await user.click(dialog.parentElement!);
    expect(screen.getByRole('dialog', { name: 'Форма' })).toBeInTheDocument();
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it('keeps a dialog whose caller forbids Escape', async () => {
    const { user } = setup(false);
    await user.keyboard('{Escape}');
    expect(screen.getByRole('dialog', { name: 'Форма' })).toBeInTheDocument();
  });

  it('answers yes/no questions one at a time; Escape answers the top box only', async () => {
    const { api, user } = setup();
    let first: boolean | undefined;
    let second: boolean | undefined;
    act(() => {
      void api()
        .askYesNo('Видалити запис?')
        .then((yes) => (first = yes));
      void api()
        .askYesNo('Точно?')
        .then((yes) => (second = yes));
    });
    await user.click(await screen.findByRole('button', { name: 'Так' }));
    expect(first).toBe(true);
    expect(await screen.findByRole('alertdialog', { name: 'Точно?' })).toBeInTheDocument();
    await user.keyboard('{Escape}');
    await act(async () => {});
    expect(second).toBe(false);
    expect(screen.queryByRole('alertdialog')).not.toBeInTheDocument();
    expect(screen.getByRole('dialog', { name: 'Форма' })).toBeInTheDocument();
  });

  it.each([
    { kind: 'a message', open: (box: MessageBoxApi) => box.showMessage('Збережено'), button: 'OK', result: undefined },
    { kind: 'a question', open: (box: MessageBoxApi) => box.askYesNo('Видалити запис?'), button: 'Так', result: true },
  ])('$kind keeps the keyboard on its default button: Enter presses "$button", then focus goes back', async ({ open, button, result }) => {
    const { api, user } = setup();
    let settled: { value: boolean | void } | undefined;
    act(() => void open(api()).then((value) => (settled = { value })));
    expect(await screen.findByRole('button', { name: button })).toHaveFocus();
    await user.keyboard('{Enter}');
    await act(async () => {});
    expect(settled).toEqual({ value: result });
    expect(screen.queryByRole('alertdialog')).not.toBeInTheDocument();
    expect(screen.getByRole('dialog', { name: 'Форма' })).toHaveFocus();
  });

  it('shows a message as text, described by it, and settles when acknowledged', async () => {
    const { api, user } = setup();
    let done = false;
    act(
      () =>
        void api()
          .showMessage('<b>Збережено</b>')
          .then(() => (done = true)),
    );
    const box = await screen.findByRole('alertdialog', { name: '<b>Збережено</b>' });
    expect(box).toHaveAccessibleDescription('<b>Збережено</b>');
    await user.click(screen.getByRole('button', { name: 'OK' }));
    await act(async () => {});
    expect(done).toBe(true);
  });
});
