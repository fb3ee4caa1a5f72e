import { failureText, type ApiOutcome, type RefusalWords } from './request';

// The one way a section sends a change and tells how it went: a failure in
// the section's words on its error banner or message box, and nothing else;
// success with its text on the success banner, then what the change does to
// the screen, then the lists read again (never patched).
//
//   const changes = changeReporter({ ...banner, reload, network: "Помилка зв'язку: " });
//   await changes.send(stockRequests.removeReceipt(id), { refused: 'Помилка видалення: ', done: 'Накладну успішно видалено!' });

/** Where a section tells the outcome of its changes. */
export interface ChangeChannel {
  readonly showError: (text: string) => unknown;
  readonly showSuccess?: (text: string) => unknown;
  /** Reads the section's lists again after a change was made. */
  readonly reload?: () => unknown;
  /** What precedes the error of a request that got no answer, where the section has its own words. */
  readonly network?: string;
}

export interface Change<T> {
  readonly refused: RefusalWords;
  /** This change's own words for a request that got no answer. */
  readonly network?: string;
  /** The success text, or how to make it from the answer. */
  readonly done?: string | ((data: T) => string);
  /** What the made change does to the screen (close a dialog, let go of a removed record). */
  readonly then?: (data: T) => void;
  /** Told when the request leaves and when its outcome has been handled. */
  readonly busy?: (busy: boolean) => void;
}

export interface ChangeReporter {
  /** Sends a change and tells its outcome; resolves true when it was made. */
  send<T>(request: Promise<ApiOutcome<T>>, change: Change<T>): Promise<boolean>;
  /**
   * Like `send`, but a failure is not shown: its text is handed back for the
   * dialog that sent it to show over its form (null when the change was made).
   */
  attempt<T>(request: Promise<ApiOutcome<T>>, change: Change<T>): Promise<string | null>;
}

export function changeReporter(channel: ChangeChannel): ChangeReporter {
  async function attempt<T>(request: Promise<ApiOutcome<T>>, change: Change<T>): Promise<string | null> {
    change.busy?.(true);
    try {
      const outcome = await request;
      if (outcome.kind !== 'ok') return failureText(change.refused, outcome, change.network ?? channel.network);
      const { done } = change;
      if (done !== undefined) channel.showSuccess?.(typeof done === 'string' ? done : done(outcome.data));
      change.then?.(outcome.data);
      await channel.reload?.();
      return null;
    } finally {
      change.busy?.(false);
    }
  }
  return {
    attempt,
    send: async (request, change) => {
      const failure = await attempt(request, change);
      if (failure === null) return true;
      await channel.showError(failure);
      return false;
    },
  };
}
