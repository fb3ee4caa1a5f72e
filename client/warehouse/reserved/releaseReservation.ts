import { failureText } from '../../frame/request';
import { stockRequests } from '../stockRequests';

// Releasing what one order holds, after the user agrees. Shared by the
// reserved list and by one material's reservations.

export const RELEASE_QUESTION = 'Ви впевнені, що хочете зняти резерв для цього замовлення?';

export interface ReleaseContext {
  readonly askYesNo: (question: string) => Promise<boolean>;
  readonly showSuccess: (text: string) => void;
  readonly showError: (text: string) => void;
  readonly reload: () => Promise<void>;
}

export async function releaseReservation(orderId: number, context: ReleaseContext): Promise<void> {
  if (!(await context.askYesNo(RELEASE_QUESTION))) return;
  const outcome = await stockRequests.cancelReservation(orderId);
  if (outcome.kind !== 'ok') {
    context.showError(failureText('Помилка: ', outcome, "Помилка зв'язку: "));
    return;
  }
  context.showSuccess('Резерв успішно знято!');
  await context.reload();
}
